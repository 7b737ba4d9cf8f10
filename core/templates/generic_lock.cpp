#include "core/templates/generic_lock.h"

#include <stdexcept>

namespace brix { namespace templates { namespace patterns {

GenericLock::~GenericLock() noexcept(false) {
    if (held) throw std::logic_error("GenericLock object destroyed with lock still held");
}

void GenericLock::enter() {
    lock();
    if (held) {
        // The holder came in again: undo this second acquisition only.
        unlock();
        throw std::logic_error("GenericLock object got lock but is already marked as locked");
    }
    held = true;
}

void GenericLock::leave() {
    if (!held) throw std::logic_error("GenericLock::leave() called with lock not held");
    // Cleared before the release, so the next holder finds it clear.
    held = false;
    unlock();
}

GenericLockGuard::GenericLockGuard(GenericLock* genericLock, bool deleteLockAtEnd)
    : Guard<GenericLock*>(genericLock), deleteLock(deleteLockAtEnd) {
    if (lock == nullptr) {
        held = false;
        return;
    }
    lock->enter();
}

GenericLockGuard::~GenericLockGuard() noexcept(false) {
    if (held && lock != nullptr) {
        held = false;
        lock->leave();
    }
    if (deleteLock && lock != nullptr) delete lock;
}

}}}  // namespace brix::templates::patterns
