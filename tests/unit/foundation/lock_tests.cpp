/*
 * Exercises the lock classes and their guards, both within one thread and between several. The
 * non-recursive lock reports misuse by throwing std::logic_error, the recursive mutex counts its
 * holds, and the read-write lock and spin lock are judged by what other threads see while a guard
 * lives. Threads publish what they saw through atomics, and the tests join them before the final
 * checks. Where a thread is expected to block, it is joined after the blocking guard has ended, as
 * an earlier join would never return.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/templates/locks.h"

using namespace brix::templates;
using platform::CriticalSection;
using platform::CriticalSectionGuard;
using platform::ReadWriteLock;
using platform::ReadWriteLockGuard;
using platform::RecursiveMutex;
using platform::RecursiveMutexGuard;
using platform::SpinLockVariableGuard;

namespace {

// Turns the expected exception into its text, so one comparison checks both that it was thrown and
// why. Exceptions of other types pass through and fail the test.
std::string logicErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "<no exception>";
}

// Waits (without any time limit) until the flag becomes true.
void waitFor(const std::atomic<bool>& flag) {
    while (!flag.load()) std::this_thread::yield();
}

// True when another thread can take the lock right now.
bool freeForOtherThread(CriticalSection& lock) {
    bool got = false;
    // The attempt needs its own thread, since the calling thread may be the holder. A successful
    // try is undone in that same thread, and the join makes the result visible before it is read.
    std::thread([&] {
        got = lock.tryLock(0);
        if (got) lock.unlock();
    }).join();
    return got;
}

}  // namespace

TEST(GenericLock, SecondEnterByHolderThrowsAndKeepsOneHold) {
    CriticalSection lock;
    lock.enter();
    // The second enter gets through before the misuse is noticed, so the lock must give back that
    // extra hold before it throws.
    EXPECT_EQ("GenericLock object got lock but is already marked as locked", logicErrorText([&] { lock.enter(); }));
    EXPECT_TRUE(lock.isHeld());
    EXPECT_FALSE(freeForOtherThread(lock));
    lock.leave();  // one leave undoes the single remaining hold
    EXPECT_FALSE(lock.isHeld());
    EXPECT_TRUE(freeForOtherThread(lock));
}

TEST(GenericLock, LeaveWithoutEnterThrows) {
    CriticalSection lock;
    EXPECT_EQ("GenericLock::leave() called with lock not held", logicErrorText([&] { lock.leave(); }));
}

TEST(GenericLock, DestroyingHeldLockThrows) {
    // Created on the heap so that the throwing destructor runs inside the checked action and not
    // at the end of the test.
    auto* lock = new CriticalSection;
    lock->enter();
    EXPECT_EQ("GenericLock object destroyed with lock still held", logicErrorText([&] { delete lock; }));
}

// The inner constructor throws, so its destructor never runs and the outer guard's hold must
// remain.
TEST(GenericLock, GuardThatFailsToEnterReleasesNothing) {
    CriticalSection lock;
    CriticalSectionGuard outer(&lock);
    EXPECT_EQ("GenericLock object got lock but is already marked as locked",
              logicErrorText([&] { CriticalSectionGuard inner(&lock); }));
    EXPECT_TRUE(lock.isHeld());
    EXPECT_FALSE(freeForOtherThread(lock));
}

TEST(GenericLock, GuardWithDeleteLockLeavesThenDeletes) {
    // Deleting a held lock would throw; a clean guard end proves leave came first.
    auto* lock = new CriticalSection;
    // The braces end the guard inside the macro, so its destructor is covered by the check too.
    EXPECT_NO_THROW({ patterns::GenericLockGuard guard(lock, true); });
}

TEST(GenericLock, GuardExcludesOtherThreadsUntilItEnds) {
    CriticalSection lock;
    {
        CriticalSectionGuard guard(&lock);
        EXPECT_FALSE(freeForOtherThread(lock));
    }
    EXPECT_FALSE(lock.isHeld());
    EXPECT_TRUE(freeForOtherThread(lock));
}

TEST(RecursiveMutex, HolderEntersAgain) {
    RecursiveMutex mutex;
    {
        RecursiveMutexGuard outer(&mutex);
        EXPECT_EQ(1, mutex.recursionCount());
        {
            RecursiveMutexGuard inner(&mutex);
            EXPECT_EQ(2, mutex.recursionCount());
        }
        EXPECT_EQ(1, mutex.recursionCount());
    }
    EXPECT_EQ(0, mutex.recursionCount());
}

TEST(RecursiveMutex, ExcludesOtherThreads) {
    RecursiveMutex mutex;
    std::atomic<bool> otherIn{false};
    // Declared outside the block so that it can be joined once the guard has released the mutex.
    std::thread other;
    {
        RecursiveMutexGuard guard(&mutex);
        other = std::thread([&] {
            RecursiveMutexGuard g(&mutex);
            otherIn = true;
        });
        // Gives the other thread time to reach the mutex. If it is slow to start, the check below
        // still passes, so the pause cannot cause a false failure.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(otherIn.load());
    }
    other.join();
    EXPECT_TRUE(otherIn.load());
}

TEST(ReadWriteLock, ReadersShareAndWriterWaitsForThem) {
    ReadWriteLock lock;
    std::atomic<bool> writerIn{false};
    std::atomic<bool> lateReaderIn{false};
    std::atomic<bool> writerSawLateReader{false};
    std::thread writer;
    std::thread lateReader;
    {
        ReadWriteLockGuard first(&lock, ReadWriteLockGuard::Read);
        std::atomic<bool> secondIn{false};
        std::thread second([&] {
            ReadWriteLockGuard g(&lock, ReadWriteLockGuard::Read);
            secondIn = true;
        });
        // Joining while the first reader still holds would hang if readers excluded each other.
        second.join();  // a second reader gets in while the first holds
        EXPECT_TRUE(secondIn.load());

        writer = std::thread([&] {
            ReadWriteLockGuard g(&lock, ReadWriteLockGuard::Write);
            writerIn = true;
            // Keeps the write hold long enough for a reader that wrongly slips in to be seen by
            // the next line.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            writerSawLateReader = lateReaderIn.load();
        });
        // The writer must be waiting before the late reader starts, or that reader could enter at
        // once; this pause allows for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(writerIn.load());  // blocked while a reader holds the lock

        lateReader = std::thread([&] {
            ReadWriteLockGuard g(&lock, ReadWriteLockGuard::Read);
            lateReaderIn = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_FALSE(lateReaderIn.load());  // a waiting writer keeps new readers out
        EXPECT_FALSE(writerIn.load());
    }
    writer.join();
    lateReader.join();
    EXPECT_TRUE(writerIn.load());
    // Sampled by the writer during its hold, so it shows the late reader was still outside then.
    EXPECT_FALSE(writerSawLateReader.load());
    EXPECT_TRUE(lateReaderIn.load());
}

TEST(ReadWriteLock, WriterExcludesWriterAndReader) {
    ReadWriteLock lock;
    // Counts the threads currently holding the lock in either mode.
    std::atomic<int> inside{0};
    std::atomic<int> sharedWriteHolds{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    // Threads 0 and 2 write, 1 and 3 read.
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&, i] {
            // Holds the threads back until all are created, so that they compete from the first
            // round.
            waitFor(go);
            for (int n = 0; n < 200; ++n) {
                ReadWriteLockGuard g(&lock, i % 2 == 0 ? ReadWriteLockGuard::Write : ReadWriteLockGuard::Read);
                const int now = ++inside;
                // A writer must find itself alone, so a count other than 1 is a violation. Readers
                // may share, so theirs is not judged.
                if (i % 2 == 0 && now != 1) ++sharedWriteHolds;
                --inside;
            }
        });
    }
    go = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(0, sharedWriteHolds.load());
}

TEST(ReadWriteLock, GuardWithUnknownModeTakesNothing) {
    // The odd guard ends before the writer asks, so neither its start nor its end may leave a
    // hold.
    ReadWriteLock lock;
    { ReadWriteLockGuard odd(&lock, 3); }
    ReadWriteLockGuard writer(&lock, ReadWriteLockGuard::Write);  // would wait forever if held
}

TEST(SpinLockVariableGuard, NestedGuardOfOwnerTakesNothing) {
    static volatile std::int32_t spin = 0;
    static volatile std::int32_t owner = 0;
    {
        SpinLockVariableGuard outer(&spin, &owner);
        EXPECT_TRUE(outer.held);
        EXPECT_EQ(1, spin);
        EXPECT_EQ(static_cast<std::int32_t>(platform::currentThreadId()), owner);
        {
            // The owner variable already holds this thread's id, so the inner guard enters without
            // spinning on a lock it could never get. Its end must leave both variables alone,
            // which the check after the block confirms for the spin variable.
            SpinLockVariableGuard inner(&spin, &owner);
            EXPECT_FALSE(inner.held);
        }
        EXPECT_EQ(1, spin);
    }
    EXPECT_EQ(0, spin);
    EXPECT_EQ(0, owner);
}

TEST(SpinLockVariableGuard, ExcludesOtherThreads) {
    static volatile std::int32_t spin = 0;
    // Deliberately not atomic: lost updates would leave the sum below 4 * 10000 = 40000 if two
    // threads were ever inside together.
    long counter = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int n = 0; n < 10000; ++n) {
                // Without an owner variable the guard cannot recognise its own thread, so this
                // form must not be nested.
                SpinLockVariableGuard g(&spin, nullptr);
                counter = counter + 1;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(40000, counter);
    EXPECT_EQ(0, spin);
}
