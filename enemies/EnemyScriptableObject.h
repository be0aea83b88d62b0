#pragma once
// What an enemy kind is: health, damage, speed, reward and navigation agent settings. Spawners never
// change the shared asset: they clone it with Create, scale the clone with UpdateStatsFromDifficulty
// and copy the clone into the enemy (Enemy::SetupFromScriptableObject).

#include <memory>
#include <string>

#include "engine/base/FieldTable.h"

namespace QuarnSoftware::Dunmarch::Model {
class DifficultyMultiplier;
}

namespace QuarnSoftware::Dunmarch::AI {

class EnemyScriptableObject {
public:
    // Seconds; the shortest attack interval or cool-down that scaling may produce. Without a floor a
    // high round scales intervals to zero or below and attacks would repeat every frame.
    static constexpr float MIN_SCALED_DURATION = 0.01f;

    EnemyScriptableObject() = default;
    EnemyScriptableObject(const EnemyScriptableObject&) = default;
    EnemyScriptableObject& operator=(const EnemyScriptableObject&) = default;
    virtual ~EnemyScriptableObject() = default;

    std::string Name = "Enemy";
    // Template path of the kind's pool objects.
    std::string ModelPrefab;
    int StartSpawningAtLevel = 1;
    int Health = 100;
    int Damage = 5;
    // Seconds between attacks.
    float AttackRate = 0.5f;
    float Speed = 0.1f;
    int PointValue = 10;
    int Experience = 2;
    bool IsRanged = false;
    float RangeDistance = 7;
    float TargetDistance = 7;
    int NumberOfAttackVariants = 1;
    std::string EnemyDataType;
    // Seconds between chaser updates.
    float AiUpdateInterval = 0.1f;
    // Index of the agent type in the navigation settings.
    int AiType = 0;
    float StoppingDistance = 1;
    float Acceleration = 8;
    // Degrees per second.
    float AngularSpeed = 120;
    float BaseOffset = 1;
    bool AutoTraverseOffMeshlink = true;
    bool AutoRepath = true;
    bool AutoBraking = true;

    // A copy filled by CopyBaseValues; NumberOfAttackVariants keeps its default of 1.
    std::shared_ptr<EnemyScriptableObject> Create() const;

    // Copies the base fields (all but NumberOfAttackVariants) into Instance and answers it.
    template <class T>
    std::shared_ptr<T> CopyBaseValues(std::shared_ptr<T> Instance) const {
        CopyBaseFieldsTo(*Instance);
        return Instance;
    }

    // Scales this clone in place for the round; round 1 is scaled as round 0.
    virtual void UpdateStatsFromDifficulty(const Model::DifficultyMultiplier& BaseDifficultyMultiplier,
                                           int Level);

    // The multiplier a round scales with: Level above 1 as is, otherwise round 0.
    static std::shared_ptr<Model::DifficultyMultiplier> MultiplierForLevel(
        const Model::DifficultyMultiplier& BaseDifficultyMultiplier, int Level);
    // ceil(value + value x factor) in single precision.
    static int ScaleUp(int value, float factor);
    // value - value x factor, never below MIN_SCALED_DURATION.
    static float ScaleDurationDown(float value, float factor);

    static const engine::TypeInfo& StaticType();

private:
    void CopyBaseFieldsTo(EnemyScriptableObject& target) const;
};

}  // namespace QuarnSoftware::Dunmarch::AI
