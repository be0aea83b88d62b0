/*
 * Evaluates keyed curves. Evaluate hands keys in time order to EvaluateSorted, which clamps at the
 * ends and passes inner times to Hermite; unsorted keys are sorted in a copy on each call, so the
 * stored order stays unchanged.
 */
#include "core/Curve.h"

#include <algorithm>

namespace QuarnSoftware::Dunmarch::Model {

namespace {

float Hermite(const Curve::Key& a, const Curve::Key& b, float time) {
    float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // Tangents are slopes per unit of time, hence the factor span. With flat keys (0, 0) and (2,
    // 10), time 0.5 gives s = 0.25 and the value 1.5625.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

float EvaluateSorted(const std::vector<Curve::Key>& keys, float time) {
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Finds the first key later than time, so among equal times the segment starts at the last
    // one.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Curve::Key& key) { return t < key.time; });
    return Hermite(*(next - 1), *next, time);
}

bool ByTime(const Curve::Key& a, const Curve::Key& b) {
    return a.time < b.time;
}

}  // namespace

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0.0f;
    if (std::is_sorted(keys.begin(), keys.end(), ByTime))
        return EvaluateSorted(keys, time);
    std::vector<Key> sorted = keys;
    // Stable, so keys with equal times keep their stored order.
    std::stable_sort(sorted.begin(), sorted.end(), ByTime);
    return EvaluateSorted(sorted, time);
}

// Only time and value travel in data; tangents stay 0.
const engine::TypeInfo& Curve::Key::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<Key>(
        "Keyframe", [](auto& t) { t.Field("time", &Key::time).Field("value", &Key::value); });
    return type;
}

const engine::TypeInfo& Curve::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<Curve>("Curve", [](auto& t) { t.Field("keys", &Curve::keys); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Model
