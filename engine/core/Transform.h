#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// Every game object owns exactly one; world values are computed through the parent chain.
//
// The world position, rotation and lossy scale are kept once computed: every local change and every
// reparenting marks the transform and its whole subtree stale, and the next read recomputes them the
// same way as before (so the values are exactly those of a walk up the chain). A stale transform has
// only stale descendants, so marking stops at the first one already stale.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_Owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return m_Owner; }

    Vec3 LocalPosition() const { return m_LocalPosition; }
    Quat LocalRotation() const { return m_LocalRotation; }
    Vec3 LocalScale() const { return m_LocalScale; }
    Vec3 LocalEulerAngles() const { return math::ToEuler(m_LocalRotation); }
    void SetLocalPosition(const Vec3& position) { WriteLocal(m_LocalPosition, position); }
    void SetLocalRotation(const Quat& rotation) { WriteLocal(m_LocalRotation, glm::normalize(rotation)); }
    void SetLocalScale(const Vec3& scale) { WriteLocal(m_LocalScale, scale); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    Vec3 Position() const {
        RefreshWorldPose();
        return m_WorldPosition;
    }
    Quat Rotation() const {
        RefreshWorldPose();
        return m_WorldRotation;
    }
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    // Product of the scales up the chain (no shear).
    Vec3 LossyScale() const {
        RefreshWorldPose();
        return m_LossyScale;
    }
    // Changes whenever the world pose may have changed since it was last read: a local change of
    // this transform or an ancestor, or a new parent. Equal numbers mean the same world pose, so a
    // reader that keeps the number with the pose it read can skip unmoved objects.
    std::uint64_t WorldPoseVersion() const { return m_WorldPoseVersion; }
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }

    Vec3 Forward() const { return Rotation() * math::kForward; }
    Vec3 Right() const { return Rotation() * math::kRight; }
    Vec3 Up() const { return Rotation() * math::kUp; }
    void SetForward(const Vec3& forward) { SetRotation(math::LookRotation(forward)); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    // Rotates about the object's own axes by Euler degrees.
    void Rotate(const Vec3& degrees) { SetLocalRotation(m_LocalRotation * math::Euler(degrees)); }
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = math::kUp);

    // Hierarchy. A null parent makes the object a root of its scene.
    Transform* Parent() const { return m_Parent; }
    Transform& Root();
    // Keeps the world position, rotation and scale when worldPositionStays is true. Refuses (with an
    // error log) a parent that is the object itself or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return m_Children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    void MarkWorldPoseStale();
    // Writing the value a field already holds (bit for bit) changes nothing, so it keeps the pose.
    template <class V>
    void WriteLocal(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0)
            return;
        field = value;
        MarkWorldPoseStale();
    }
    void RefreshWorldPose() const {
        if (m_WorldPoseStale)
            ComputeWorldPose();
    }
    void ComputeWorldPose() const;

    GameObject& m_Owner;
    Vec3 m_LocalPosition{0};
    Quat m_LocalRotation = math::kIdentity;
    Vec3 m_LocalScale{1};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    // The world pose as last computed; valid while m_WorldPoseStale is false.
    mutable Vec3 m_WorldPosition{0};
    mutable Quat m_WorldRotation = math::kIdentity;
    mutable Vec3 m_LossyScale{1};
    mutable bool m_WorldPoseStale = true;
    std::uint64_t m_WorldPoseVersion = 0;
};

}  // namespace engine
