/*
 * Keeps each object's pose relative to its parent and derives the world pose from it on demand.
 * World setters convert their value into the parent's space and store it through WriteLocal, which
 * marks the subtree stale; the next world read runs ComputeWorldPose, which refreshes the
 * ancestors too. Hierarchy changes edit the parent's child list and m_Parent together. Code that
 * writes a local field directly must call MarkWorldPoseStale itself.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {

void Transform::ComputeWorldPose() const {
    if (m_Parent) {
        m_WorldPosition = m_Parent->TransformPoint(m_LocalPosition);
        // Reading the parent's rotation refreshes the parent's own cache first. A transform with a
        // fresh pose thus has fresh ancestors, which is what lets MarkWorldPoseStale stop at a
        // stale one.
        m_WorldRotation = glm::normalize(m_Parent->Rotation() * m_LocalRotation);
        m_LossyScale = m_Parent->LossyScale() * m_LocalScale;
    } else {
        m_WorldPosition = m_LocalPosition;
        m_WorldRotation = m_LocalRotation;
        m_LossyScale = m_LocalScale;
    }
    m_WorldPoseStale = false;
}

void Transform::MarkWorldPoseStale() {
    // Every change gets a new number, even of a transform nobody has read since its last change:
    // a reader may have kept the number without reading the pose.
    ++m_WorldPoseVersion;
    if (m_WorldPoseStale)
        return;
    m_WorldPoseStale = true;
    for (Transform* child : m_Children)
        child->MarkWorldPoseStale();
}

void Transform::SetPosition(const Vec3& position) {
    // The local position depends on the parent only, so this object's own rotation and scale play
    // no part.
    WriteLocal(m_LocalPosition, m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    Quat world = glm::normalize(rotation);
    WriteLocal(m_LocalRotation,
               m_Parent ? glm::normalize(glm::inverse(m_Parent->Rotation()) * world) : world);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    // Scale first, then rotation, then offset. With position 1, scale 2 and no rotation, x = 3
    // becomes 1 + 2 * 3 = 7, which the parent then maps in turn.
    Vec3 own = m_LocalPosition + m_LocalRotation * (m_LocalScale * local);
    return m_Parent ? m_Parent->TransformPoint(own) : own;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Undoes TransformPoint in reverse, outermost ancestor first: x = 7 becomes (7 - 1) / 2 = 3
    // with the same values.
    Vec3 inParent = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    Vec3 unrotated = glm::inverse(m_LocalRotation) * (inParent - m_LocalPosition);
    // A scale of zero flattens the axis and cannot be undone, so that coordinate becomes 0 instead
    // of infinity or NaN.
    auto safeDivide = [](float v, float s) { return std::abs(s) > 1e-12f ? v / s : 0.0f; };
    return Vec3(safeDivide(unrotated.x, m_LocalScale.x), safeDivide(unrotated.y, m_LocalScale.y),
                safeDivide(unrotated.z, m_LocalScale.z));
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat turn = math::AngleAxis(degrees, axis);
    // Turns the offset from the point, then the object by the same amount. Half a turn about the y
    // axis through the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 direction = target - Position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (math::Magnitude(direction) < math::kEpsilon)
        return;
    SetRotation(math::LookRotation(direction, up));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent)
        return true;
    // IsChildOf is true for the object itself, so this one test covers both cases. A cycle would
    // make the walks up the chain endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent " + m_Owner.Name() + " under itself or one of its children");
        return false;
    }
    // Read before detaching, because these values depend on the old parent.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();
    DetachFromParent();
    m_Parent = parent;
    if (parent)
        parent->m_Children.push_back(this);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 3 gives local scale 2. Under a zero parent scale
        // the world value is kept as local scale.
        auto safeDivide = [](float v, float s) { return std::abs(s) > 1e-12f ? v / s : v; };
        m_LocalScale = Vec3(safeDivide(scale.x, parentScale.x), safeDivide(scale.y, parentScale.y),
                            safeDivide(scale.z, parentScale.z));
    }
    // Needed even after the setters: m_LocalScale is written directly, and a former root was
    // refreshed by the reads above, so it could otherwise stay fresh with an outdated pose.
    MarkWorldPoseStale();
    GameObject& object = m_Owner;
    // A child takes its parent's scene; an object that becomes a root stays in the one it has.
    object.SetSceneRecursive(parent ? parent->m_Owner.GetScene() : object.GetScene());
    object.RefreshHierarchyActive();
    return true;
}

void Transform::DetachFromParent() {
    if (!m_Parent)
        return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Parent = nullptr;
    MarkWorldPoseStale();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("Transform child index out of bounds: " + std::to_string(index));
        return nullptr;
    }
    return m_Children[index];
}

int Transform::SiblingIndex() const {
    if (!m_Parent)
        return 0;
    const auto& siblings = m_Parent->m_Children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent)
        return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts the siblings without this one. Moving A to 2 in A, B, C, D gives B, C, A,
    // D, and anything above 3 puts it last, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (m_Parent)
        SetSiblingIndex(static_cast<int>(m_Parent->m_Children.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (current && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children) {
            if (child->m_Owner.Name() == name) {
                // The first child with the name is taken and there is no backtracking: a second
                // child of the same name is not searched for the rest of the path.
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null. A trailing slash is harmless: "a/"
    // finds the same child as "a".
    return const_cast<Transform*>(current == this ? nullptr : current);
}

}  // namespace engine
