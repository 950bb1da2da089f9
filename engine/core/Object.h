#pragma once
#include <memory>
#include <string>

namespace engine {

// Base of everything that lives in a scene (game objects and components).
// Each object has a unique instance id and a name. Its lifetime is observable
// through Ref<T>, which reads as empty once the object has been destroyed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return mInstanceId; }

    const std::string& Name() const { return mName; }
    virtual void SetName(std::string name) { mName = std::move(name); }

    // Shared flag that stays true while the object exists; Ref<T> keeps a copy.
    std::shared_ptr<const bool> AliveToken() const { return mAlive; }

protected:
    // Called by the owner when destruction starts, so that refs read empty
    // even while OnDestroy handlers of other components still run.
    void MarkDead();

private:
    int mInstanceId;
    std::string mName;
    std::shared_ptr<bool> mAlive;
};

} // namespace engine
