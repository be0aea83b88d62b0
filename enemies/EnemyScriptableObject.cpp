/*
 * Clones an enemy configuration and scales the clone for a round. Create fills a fresh object
 * through CopyBaseFieldsTo, so later scaling leaves the source untouched.
 * UpdateStatsFromDifficulty then asks MultiplierForLevel for the round's factors and applies them
 * with ScaleUp for whole numbers and ScaleDurationDown for the attack interval. Scaling works on
 * the current values, so it belongs once on each fresh clone.
 */
#include "enemies/EnemyScriptableObject.h"

#include <algorithm>
#include <cmath>

#include "core/DifficultyMultiplier.h"

namespace QuarnSoftware::Dunmarch::AI {

// Create is not virtual and builds the base type, so calling it on a derived configuration yields
// a plain EnemyScriptableObject without the derived fields.
std::shared_ptr<EnemyScriptableObject> EnemyScriptableObject::Create() const {
    return CopyBaseValues(std::make_shared<EnemyScriptableObject>());
}

// Copies field by field, so a field added to the class must be added here too, or clones silently
// keep its default.
void EnemyScriptableObject::CopyBaseFieldsTo(EnemyScriptableObject& target) const {
    target.Name = Name;
    target.ModelPrefab = ModelPrefab;
    target.Health = Health;
    target.Damage = Damage;
    target.AttackRate = AttackRate;
    target.Speed = Speed;
    target.PointValue = PointValue;
    target.AiUpdateInterval = AiUpdateInterval;
    target.AiType = AiType;
    target.StoppingDistance = StoppingDistance;
    target.Acceleration = Acceleration;
    target.AngularSpeed = AngularSpeed;
    target.BaseOffset = BaseOffset;
    target.AutoTraverseOffMeshlink = AutoTraverseOffMeshlink;
    target.AutoRepath = AutoRepath;
    target.AutoBraking = AutoBraking;
    target.StartSpawningAtLevel = StartSpawningAtLevel;
    target.IsRanged = IsRanged;
    target.Experience = Experience;
    target.RangeDistance = RangeDistance;
    target.TargetDistance = TargetDistance;
    target.EnemyDataType = EnemyDataType;
}

std::shared_ptr<Model::DifficultyMultiplier> EnemyScriptableObject::MultiplierForLevel(
    const Model::DifficultyMultiplier& BaseDifficultyMultiplier, int Level) {
    // Levels 1, 0 and below all become 0, while 2 stays 2.
    return BaseDifficultyMultiplier.MultiplyByLevel(Level > 1 ? Level : 0);
}

int EnemyScriptableObject::ScaleUp(int value, float factor) {
    const float base = static_cast<float>(value);
    return static_cast<int>(std::ceil(base + factor * base));
}

// An interval of 0.5 with factor 0.4 becomes 0.3; with factor 1 it would reach 0 and is held at
// 0.01.
float EnemyScriptableObject::ScaleDurationDown(float value, float factor) {
    return std::max(MIN_SCALED_DURATION, value - value * factor);
}

void EnemyScriptableObject::UpdateStatsFromDifficulty(
    const Model::DifficultyMultiplier& BaseDifficultyMultiplier, int Level) {
    const std::shared_ptr<Model::DifficultyMultiplier> m =
        MultiplierForLevel(BaseDifficultyMultiplier, Level);
    // Without a multiplier the clone keeps its unscaled stats.
    if (!m)
        return;
    // Each result overwrites its input, so a second call compounds: 100 health with factor 0.5
    // becomes 150, then 225.
    Health = ScaleUp(Health, m->HealthMultiplier);
    Damage = ScaleUp(Damage, m->DamageMultiplier);
    Speed = Speed + Speed * m->SpeedMultiplier;
    // AttackRate is an interval, so a larger multiplier shortens it and the enemy attacks more
    // often.
    AttackRate = ScaleDurationDown(AttackRate, m->AttackSpeedMultiplier);
    Experience = ScaleUp(Experience, m->ExperienceMultiplier);
    PointValue = ScaleUp(PointValue, m->PointMultiplier);
}

const engine::TypeInfo& EnemyScriptableObject::StaticType() {
    // The local static is built on the first call and shared by later ones. The strings are the
    // names under which the fields are registered, so changing one affects data that refers to it.
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<EnemyScriptableObject>("EnemyScriptableObject", [](auto& t) {
            t.Field("Name", &EnemyScriptableObject::Name);
            t.Field("ModelPrefab", &EnemyScriptableObject::ModelPrefab);
            t.Field("StartSpawningAtLevel", &EnemyScriptableObject::StartSpawningAtLevel);
            t.Field("Health", &EnemyScriptableObject::Health);
            t.Field("Damage", &EnemyScriptableObject::Damage);
            t.Field("AttackRate", &EnemyScriptableObject::AttackRate);
            t.Field("Speed", &EnemyScriptableObject::Speed);
            t.Field("PointValue", &EnemyScriptableObject::PointValue);
            t.Field("Experience", &EnemyScriptableObject::Experience);
            t.Field("IsRanged", &EnemyScriptableObject::IsRanged);
            t.Field("RangeDistance", &EnemyScriptableObject::RangeDistance);
            t.Field("TargetDistance", &EnemyScriptableObject::TargetDistance);
            t.Field("NumberOfAttackVariants", &EnemyScriptableObject::NumberOfAttackVariants);
            t.Field("EnemyDataType", &EnemyScriptableObject::EnemyDataType);
            t.Field("AiUpdateInterval", &EnemyScriptableObject::AiUpdateInterval);
            t.Field("AiType", &EnemyScriptableObject::AiType);
            t.Field("StoppingDistance", &EnemyScriptableObject::StoppingDistance);
            t.Field("Acceleration", &EnemyScriptableObject::Acceleration);
            t.Field("AngularSpeed", &EnemyScriptableObject::AngularSpeed);
            t.Field("BaseOffset", &EnemyScriptableObject::BaseOffset);
            t.Field("AutoTraverseOffMeshlink", &EnemyScriptableObject::AutoTraverseOffMeshlink);
            t.Field("AutoRepath", &EnemyScriptableObject::AutoRepath);
            t.Field("AutoBraking", &EnemyScriptableObject::AutoBraking);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
