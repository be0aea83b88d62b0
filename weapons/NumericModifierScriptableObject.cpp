/*
 * Changes one field of a gun's configuration, found by its name in the GunScriptableObject type
 * table. Apply picks the offset or the multiplier path from Type; both write straight into the
 * object they are given. Whole-number results go through CeilToInt, and a field whose type does
 * not fit keeps its value.
 */
#include "weapons/NumericModifierScriptableObject.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "weapons/GunScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Guns::Modifiers {

namespace {

// Rounded up, held within int so that extreme designer values cannot overflow.
int CeilToInt(double value) {
    // Converting NaN or an out-of-range double to int is undefined in C++, so NaN becomes 0 and
    // the limits are tested before the cast.
    if (std::isnan(value))
        return 0;
    double ceiled = std::ceil(value);
    if (ceiled >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (ceiled <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(ceiled);
}

void LogNoFittingType(const std::string& attribute) {
    engine::Log::Info("No appropraite type found for attribute " + attribute + " on GunScriptableObject");
}

}  // namespace

// Every Type other than STATIC is treated as a multiplier.
void NumericModifierScriptableObject::Apply(GunScriptableObject& Gun) const {
    if (Type == ModificationType::STATIC) {
        ApplyStaticOffset(Gun);
    } else {
        ApplyMultiplier(Gun);
    }
}

void NumericModifierScriptableObject::ApplyStaticOffset(GunScriptableObject& Gun) const {
    engine::FieldRef field = GunScriptableObject::StaticType().Find(&Gun, Attribute);
    if (!field) {
        engine::Log::Error("\"" + Attribute + "\" is not present on Gun! The modifier \"" + ObjectName +
                           "\" will not be applied!");
        return;
    }
    if (RoundToInt) {
        // An int of 30 with an Offset of 2.5 becomes 32.5 and so 33; with -2.5 it becomes 27.5 and
        // so 28. A float field does not match here and stays as it is.
        if (int* value = field.As<int>()) {
            *value = CeilToInt(static_cast<double>(*value) + Offset);
        } else {
            LogNoFittingType(Attribute);
        }
    } else if (float* value = field.As<float>()) {
        *value += Offset;
    }
}

void NumericModifierScriptableObject::ApplyMultiplier(GunScriptableObject& Gun) const {
    engine::FieldRef field = GunScriptableObject::StaticType().Find(&Gun, Attribute);
    if (!field)
        return;
    // Float is tried first, so RoundToInt has no effect on float fields. An int of 30 with a
    // Multiplier of 1.25 becomes 37.5 and so 38; without RoundToInt it is left alone, and nothing
    // is logged.
    if (float* value = field.As<float>()) {
        *value *= Multiplier;
    } else if (int* number = RoundToInt ? field.As<int>() : nullptr) {
        *number = CeilToInt(static_cast<double>(Multiplier) * *number);
    } else if (RoundToInt) {
        LogNoFittingType(Attribute);
    }
}

const engine::TypeInfo& NumericModifierScriptableObject::StaticType() {
    using M = NumericModifierScriptableObject;
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<M, GunModifierScriptableObject>(
        "NumericModifierScriptableObject", [](auto& t) {
            t.Field("Type", &M::Type)
                .Field("Offset", &M::Offset)
                .Field("Multiplier", &M::Multiplier)
                .Field("RoundToInt", &M::RoundToInt);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Guns::Modifiers
