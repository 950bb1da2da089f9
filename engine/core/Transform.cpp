/*
 * Stores a local position, rotation and scale, and derives the world matrix from the parent chain
 * when it is asked for. Setters write local values and call MarkDirty, which flags the subtree;
 * LocalToWorldMatrix rebuilds and caches the matrix at the next read. World-space setters convert
 * into the parent's space and then use the local ones. Rotation and LossyScale skip the cache and
 * multiply along the parents.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace engine {

// The early return relies on a rule: when mChangeUnseen is set on a transform, it is set on its
// whole subtree. Readers keep the rule by clearing the flag on the ancestors as well.
void Transform::MarkDirty() {
    // A subtree already marked and not read since needs nothing more: its matrices are
    // stale already and nobody has seen its counts, so one increase covers both changes.
    // This keeps a walker's position and turn, or an animator's pose of many bones, from
    // walking the whole rig once per write.
    if (mChangeUnseen) return;
    mWorldDirty = true;
    mChangeUnseen = true;
    // Two writes followed by a read raise the count by 1; with another read between the writes it
    // rises by 2.
    ++mChangeCount;
    for (Transform* c : mChildren) c->MarkDirty();
}

// The walk can stop at the first clear flag, because the ancestors above it are clear too.
std::uint64_t Transform::ChangeCount() const {
    // Whoever reads the count may compare it later; the next change must increase it
    // here and, as the parent chain moves this transform too, in every ancestor's walk.
    for (const Transform* t = this; t && t->mChangeUnseen; t = t->mParent) t->mChangeUnseen = false;
    return mChangeCount;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    mLocalPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
    // The matrix and the inverses built from this rotation expect unit length.
    mLocalRotation = glm::normalize(r);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    mLocalScale = s;
    MarkDirty();
}
glm::vec3 Transform::LocalEulerAngles() const { return EulerFromQuat(mLocalRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(QuatFromEuler(d)); }

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (mWorldDirty) {
        // Reading the matrix counts as seeing the change. If the flag stayed set, the next write
        // would return early and the cached matrix would go stale.
        mChangeUnseen = false;
        // Scale applies first, then rotation, then translation: with scale 2 and position (5, 0,
        // 0), the unrotated point (1, 0, 0) lands on (7, 0, 0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
                          glm::scale(glm::mat4(1.0f), mLocalScale);
        mWorld = mParent ? mParent->LocalToWorldMatrix() * local : local;
        mWorldDirty = false;
    }
    return mWorld;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

glm::quat Transform::Rotation() const {
    glm::quat r = mLocalRotation;
    // Each parent multiplies from the left, so the outermost rotation is applied last.
    for (const Transform* p = mParent; p; p = p->mParent) r = p->mLocalRotation * r;
    return glm::normalize(r);
}

// A plain product per axis that ignores rotation: (2, 1, 1) above (3, 1, 1) gives (6, 1, 1). Under
// a turned child with an unevenly scaled parent it only approximates the matrix.
glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = mLocalScale;
    for (const Transform* p = mParent; p; p = p->mParent) s *= p->mLocalScale;
    return s;
}

void Transform::SetPosition(const glm::vec3& p) {
    if (!mParent) {
        SetLocalPosition(p);
        return;
    }
    SetLocalPosition(glm::vec3(mParent->WorldToLocalMatrix() * glm::vec4(p, 1.0f)));
}

void Transform::SetRotation(const glm::quat& r) {
    if (!mParent) {
        SetLocalRotation(r);
        return;
    }
    // World rotation is parent times local, so the local one is the parent's inverse times world.
    SetLocalRotation(glm::inverse(mParent->Rotation()) * r);
}

glm::vec3 Transform::EulerAngles() const { return EulerFromQuat(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEuler(d)); }

// The order does not matter, as both conversions depend on the parent alone.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Directions are only rotated, so they keep their length whatever the scale.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(Rotation()) * d; }

void Transform::Translate(const glm::vec3& delta, bool local) {
    SetPosition(Position() + (local ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& e, bool local) {
    const glm::quat q = QuatFromEuler(e);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (local)
        SetLocalRotation(mLocalRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 d = target - Position();
    // A target at the transform's own position gives no direction, so the rotation is kept.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(LookRotation(d, up));
}

void Transform::DetachFromParent() {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mParent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    if (parent == mParent) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    for (Transform* p = parent; p; p = p->mParent)
        if (p == this) return;

    // The world pose and active state must be read before the links change, since they depend on
    // the old parent.
    const bool wasActive = GetGameObject().ActiveInHierarchy();
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();

    DetachFromParent();
    mParent = parent;
    if (parent) parent->mChildren.push_back(this);

    if (keepWorldPosition) {
        if (parent) {
            const glm::vec3 ps = parent->LossyScale();
            mLocalPosition = glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(worldPos, 1.0f));
            mLocalRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
            // Each axis divides out the parent's scale, so world 6 under parent 2 becomes local 3.
            // An axis the parent scales to 0 gets 0 instead of a division by zero.
            mLocalScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f, ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                ps.z != 0 ? worldScale.z / ps.z : 0.0f);
        } else {
            mLocalPosition = worldPos;
            mLocalRotation = worldRot;
            mLocalScale = worldScale;
        }
    }
    // Needed even when the world pose is kept: the fields were written directly, and the cached
    // matrices below came from the old chain.
    MarkDirty();
    GetGameObject().RefreshActiveInHierarchy();
    GetGameObject().OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < mChildren.size() ? mChildren[index] : nullptr;
}

// For "Arm/Hand" the first pass picks the child Arm and leaves "Hand", and the second finds Hand
// below it. The first sibling with a matching name is taken without going back to try another. An
// empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->mChildren) {
            if (c->GetGameObject().Name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// Depth-first: a match deep under the first child comes before a direct second child of that name.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : mChildren) {
        if (c->GetGameObject().Name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->mParent) t = t->mParent;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!mParent) return 0;
    const auto& s = mParent->mChildren;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!mParent) return;
    auto& s = mParent->mChildren;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal: of four siblings three remain, so 0 to 3 are valid and 3 means
    // last. SetAsLastSibling passes 4 and relies on this.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(mParent ? mParent->mChildren.size() : 0)); }

} // namespace engine
