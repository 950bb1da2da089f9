#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/RecycledAllocator.h"

namespace engine {

// Position, rotation and scale of a game object, and its place in the hierarchy.
// Every game object has exactly one, created with it. World values are derived from
// the local ones and the parent chain, cached until something in the chain moves.
class Transform : public Component {
public:
    // --- local space
    const glm::vec3& LocalPosition() const { return mLocalPosition; }
    const glm::quat& LocalRotation() const { return mLocalRotation; }
    const glm::vec3& LocalScale() const { return mLocalScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // --- world space
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    // Moves by `delta` in world space (or local axes when `local`).
    void Translate(const glm::vec3& delta, bool local = false);
    // Turns by Euler degrees about the local axes (or world axes when not `local`).
    void Rotate(const glm::vec3& eulerDegrees, bool local = true);
    // Turns so that forward points at `target`.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    // --- hierarchy
    Transform* Parent() const { return mParent; }
    // Re-parents (nullptr: to the scene root). With keepWorldPosition the object stays
    // where it is in the world; otherwise its local values are kept as they are.
    void SetParent(Transform* parent, bool keepWorldPosition = true);
    std::size_t ChildCount() const { return mChildren.size(); }
    Transform* GetChild(std::size_t index) const;
    const RecycledVector<Transform*>& Children() const { return mChildren; }
    // Direct child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    // Any descendant by name (depth first).
    Transform* FindDeep(std::string_view name) const;
    Transform* Root();
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // Increases whenever the world pose of this transform changes (also through a parent):
    // a change between two reads always shows as a different count (several changes in a
    // row with no read between may count once).
    std::uint64_t ChangeCount() const;

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void DetachFromParent();

    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
    Transform* mParent = nullptr;
    RecycledVector<Transform*> mChildren; // from the recycler: objects moved between parents in play (pooled ones) do not go to the heap
    mutable glm::mat4 mWorld{1.0f};
    mutable bool mWorldDirty = true;
    // Marked dirty, and neither the world values nor the change count of this transform
    // or of any descendant were read since. Then every descendant is in the same state.
    mutable bool mChangeUnseen = false;
    std::uint64_t mChangeCount = 0;
};

} // namespace engine
