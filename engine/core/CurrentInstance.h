#pragma once

namespace engine {

// Base of something a program makes one of for its run (the library of its fonts, of its
// shapes): while one lives it is the current one, and they nest: the one made last is
// current until it goes, then the one before it is again. A program that makes none gets
// one of the process, made on first use and never destroyed (it may still be asked for
// while the process ends).
template <class T>
class CurrentInstance {
public:
    static T& Current() {
        if (sCurrent) return *sCurrent;
        static T* const process = new T();
        return *process;
    }

    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

protected:
    CurrentInstance() : mPrevious(sCurrent) { sCurrent = Self(); }
    ~CurrentInstance() {
        if (sCurrent == Self()) sCurrent = mPrevious;
    }

private:
    T* Self() { return static_cast<T*>(this); }

    static inline T* sCurrent = nullptr;
    T* mPrevious = nullptr;
};

} // namespace engine
