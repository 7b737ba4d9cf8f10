/*
 * Implements the locks and the guards that take them in the constructor and release them in the
 * destructor. The read/write lock keeps its counts under guardSection and uses the two events only
 * for waiting; after a wait the counts are tested again, since another thread may have got in
 * between. A guard whose held flag is false releases nothing, which covers a null mutex, an
 * unknown mode and a nested spin guard.
 */
#include "core/templates/locks.h"

namespace brix { namespace templates { namespace platform {

// ---- CriticalSection ----

void CriticalSection::lock() { section.enter(); }
bool CriticalSection::tryLock(std::int32_t) { return section.tryEnter(); }
void CriticalSection::unlock() { section.leave(); }

// ---- RecursiveMutex ----

void RecursiveMutex::lock() {
    mutex.lock();
    ++count;
}

void RecursiveMutex::unlock() {
    // Lowered while still held, so the count never changes outside the lock.
    --count;
    mutex.unlock();
}

// ---- ReadWriteLock ----

ReadWriteLock::ReadWriteLock() : noReadersEvent(true), noWriterEvent(true) {}

void ReadWriteLock::lockRead() {
    for (;;) {
        noWriterEvent.wait(-1);
        guardSection.enter();
        if (!writerActive && waitingWriters == 0) {
            ++readers;
            noReadersEvent.reset();
            guardSection.leave();
            return;
        }
        guardSection.leave();
        // A writer waits for the readers to leave; let it in first.
        yieldThread();
    }
}

void ReadWriteLock::lockWrite() {
    guardSection.enter();
    // Counted before the first wait, so that readers arriving from now on are turned away and the
    // reader count can fall to zero.
    ++waitingWriters;
    guardSection.leave();
    for (;;) {
        noReadersEvent.wait(-1);
        noWriterEvent.wait(-1);
        guardSection.enter();
        if (readers == 0 && !writerActive) {
            --waitingWriters;
            writerActive = true;
            noWriterEvent.reset();
            guardSection.leave();
            return;
        }
        guardSection.leave();
    }
}

void ReadWriteLock::unlock() {
    guardSection.enter();
    // Read and write holds exclude each other, so while a writer is active the release must be its
    // own. Otherwise the last reader, taking the count from 1 to 0, lets waiting writers go on.
    if (writerActive) {
        writerActive = false;
        noWriterEvent.set();
    } else if (readers > 0) {  // an unmatched release must not wrap the count
        if (--readers == 0) noReadersEvent.set();
    }
    guardSection.leave();
}

// ---- guards ----

RecursiveMutexGuard::RecursiveMutexGuard(RecursiveMutex* mutex) : patterns::Guard<RecursiveMutex*>(mutex) {
    if (lock == nullptr) {
        held = false;
        return;
    }
    lock->lock();
}

RecursiveMutexGuard::~RecursiveMutexGuard() noexcept(false) {
    if (held) lock->unlock();
}

ReadWriteLockGuard::ReadWriteLockGuard(ReadWriteLock* readWriteLock, std::int32_t lockMode)
    : patterns::Guard<ReadWriteLock*>(readWriteLock), mode(lockMode) {
    if (lock == nullptr || (mode != Read && mode != Write)) {
        held = false;
        return;
    }
    if (mode == Read)
        lock->lockRead();
    else
        lock->lockWrite();
}

ReadWriteLockGuard::~ReadWriteLockGuard() noexcept(false) {
    if (held) lock->unlock();
}

SpinLockVariableGuard::SpinLockVariableGuard(volatile std::int32_t* spin, volatile std::int32_t* owner)
    : spinVariable(spin), ownerThread(owner), held(false) {
    const std::int32_t self = static_cast<std::int32_t>(currentThreadId());
    // Exchanging 0 for 0 reads the owner word atomically without changing it. Only this thread
    // stores its own id, so a match cannot go stale.
    if (ownerThread != nullptr && interlockedCompareExchange(ownerThread, 0, 0) == self) {
        return;  // this thread owns the lock already
    }
    while (interlockedCompareExchange(spinVariable, 1, 0) != 0) cpuRelax();
    if (ownerThread != nullptr) interlockedExchange(ownerThread, self);
    held = true;
}

SpinLockVariableGuard::~SpinLockVariableGuard() {
    if (!held) return;
    // The owner word goes first: cleared after the spin word, it could wipe the id the next holder
    // has just stored.
    if (ownerThread != nullptr) interlockedExchange(ownerThread, 0);
    interlockedExchange(spinVariable, 0);
}

}}}  // namespace brix::templates::platform
