// Abstract lock with a held flag, and the scope guards built on it.
#pragma once

#include <cstdint>

namespace brix { namespace templates { namespace patterns {

// A lock that knows whether it is held. enter() and leave() take and release it
// through the virtual operations and report misuse with std::logic_error:
//   a second enter() by the holder, leave() without enter(), destruction while held.
class GenericLock {
public:
    GenericLock() = default;
    GenericLock(const GenericLock&) = delete;
    GenericLock& operator=(const GenericLock&) = delete;
    // Throws std::logic_error when the lock is still held.
    virtual ~GenericLock() noexcept(false);

    virtual void lock() = 0;
    virtual bool tryLock(std::int32_t timeout) = 0;
    virtual void unlock() = 0;

    void enter();
    void leave();
    bool isHeld() const { return held; }

private:
    bool held = false;
};

// Base of every scope guard: the lock pointer and whether the guard must release it.
// Taking and releasing belong to the derived guards.
template <class LockPointer>
class Guard {
public:
    explicit Guard(LockPointer lockPointer) : lock(lockPointer), held(true) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    virtual ~Guard() noexcept(false) {}

protected:
    LockPointer lock;
    bool held;
};

// Holds a GenericLock for its lifetime (enter() in the constructor, leave() in the
// destructor). When enter() throws, the guard never exists and releases nothing.
class GenericLockGuard : public Guard<GenericLock*> {
public:
    GenericLockGuard(GenericLock* genericLock, bool deleteLock);
    ~GenericLockGuard() noexcept(false) override;

private:
    bool deleteLock;
};

}}}  // namespace brix::templates::patterns
