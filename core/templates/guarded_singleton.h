// Process-wide singleton created on first use under a re-entrant spin lock.
#pragma once

#include <cstdint>

#include "core/templates/locks.h"

namespace brix { namespace templates { namespace patterns {

// T derives from GuardedSingleton<T> and has a default constructor reachable
// from here (a friend declaration is enough). getInstance() takes the spin lock
// on every call; the first call creates the instance, publishes it and then
// calls afterCreate() while still holding the lock, so code called back from
// afterCreate() on the same thread finds the instance. Nothing destroys it.
//
// The instance and lock words are per linked module as long as the module is
// built with hidden visibility (as every library of this project is).
template <class T>
class GuardedSingleton {
public:
    static T* getInstance() {
        platform::SpinLockVariableGuard guard(&spinWord, &ownerWord);
        if (instance == nullptr) {
            instance = new T;
            static_cast<GuardedSingleton*>(instance)->afterCreate();
        }
        return instance;
    }

    GuardedSingleton(const GuardedSingleton&) = delete;
    GuardedSingleton& operator=(const GuardedSingleton&) = delete;
    virtual ~GuardedSingleton() {}

protected:
    GuardedSingleton() = default;
    virtual void afterCreate() {}

private:
    static inline T* instance = nullptr;
    static inline volatile std::int32_t spinWord = 0;
    static inline volatile std::int32_t ownerWord = 0;
};

}}}  // namespace brix::templates::patterns
