// The lock classes of the applet libraries and their scope guards.
// Locks are taken only through the guards; a guard's lifetime is the locked region.
#pragma once

#include <cstdint>

#include "core/platform/platform.h"
#include "core/templates/generic_lock.h"

namespace brix { namespace templates { namespace platform {

// Critical section used as a GenericLock. Through enter() it is not re-entrant:
// a second enter() by its holder throws and leaves the lock held once.
class CriticalSection : public patterns::GenericLock {
public:
    CriticalSection() = default;
    // The section is deleted first; a held lock then throws from the base destructor.
    ~CriticalSection() noexcept(false) override {}

    void lock() override;
    bool tryLock(std::int32_t timeout) override;  // the argument is not used
    void unlock() override;

private:
    NativeCriticalSection section;
};

// Mutex that admits its holder again; every lock() needs its unlock().
class RecursiveMutex {
public:
    RecursiveMutex() = default;
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;
    virtual ~RecursiveMutex() {}

    void lock();
    void unlock();
    // Holds of the current holder (diagnostics only).
    std::int32_t recursionCount() const { return count; }

private:
    NativeMutex mutex;
    std::int32_t count = 0;
};

// Many readers or one writer; a waiting writer keeps new readers out.
// Not re-entrant in either mode.
class ReadWriteLock {
public:
    ReadWriteLock();
    ReadWriteLock(const ReadWriteLock&) = delete;
    ReadWriteLock& operator=(const ReadWriteLock&) = delete;
    virtual ~ReadWriteLock() {}

    void lockRead();
    void lockWrite();
    // Releases a read or a write hold.
    void unlock();

private:
    std::uint32_t readers = 0;
    std::uint32_t waitingWriters = 0;
    bool writerActive = false;
    NativeEvent noReadersEvent;
    NativeEvent noWriterEvent;
    NativeCriticalSection guardSection;
};

class RecursiveMutexGuard : public patterns::Guard<RecursiveMutex*> {
public:
    explicit RecursiveMutexGuard(RecursiveMutex* mutex);
    ~RecursiveMutexGuard() noexcept(false) override;
};

class CriticalSectionGuard : public patterns::GenericLockGuard {
public:
    explicit CriticalSectionGuard(CriticalSection* section) : patterns::GenericLockGuard(section, false) {}
};

class ReadWriteLockGuard : public patterns::Guard<ReadWriteLock*> {
public:
    enum : std::int32_t { Read = 1, Write = 2 };
    // Mode 1 takes the lock for reading, 2 for writing; any other mode takes nothing.
    ReadWriteLockGuard(ReadWriteLock* readWriteLock, std::int32_t mode);
    ~ReadWriteLockGuard() noexcept(false) override;

private:
    std::int32_t mode;
};

// Spin lock on a plain 32-bit word (0 free, 1 taken). With an owner word it is
// re-entrant: a nested guard of the owning thread takes and frees nothing.
// Without one, a thread must not nest two guards on the same word.
// Both words belong to the user: static integers, zero at load.
struct SpinLockVariableGuard {
    SpinLockVariableGuard(volatile std::int32_t* spinVariable, volatile std::int32_t* ownerThread);
    virtual ~SpinLockVariableGuard();
    SpinLockVariableGuard(const SpinLockVariableGuard&) = delete;
    SpinLockVariableGuard& operator=(const SpinLockVariableGuard&) = delete;

    volatile std::int32_t* spinVariable;
    volatile std::int32_t* ownerThread;
    bool held;
};

}}}  // namespace brix::templates::platform
