/*
 * Checks a slot that holds at most one item: Store replaces what is there and Take hands it over,
 * leaving the slot empty. With the default type the item is an action, which a worker stores and
 * the main thread takes and runs. Several tests watch a captured payload through a weak_ptr to see
 * exactly when an action is destroyed.
 */
#include "engine/jobs/MainThreadSlot.h"

#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <thread>

#include "engine/jobs/ThreadPool.h"
#include "tests/engine/jobs/Gate.h"

namespace engine {
namespace {

using testing::Gate;

TEST(MainThreadSlotTest, NewestStoreWinsAndTakeEmptiesTheSlot) {
    MainThreadSlot<int> slot;
    EXPECT_FALSE(slot.Take().has_value());
    slot.Store(1);
    slot.Store(2);
    EXPECT_EQ(slot.Take(), 2);
    EXPECT_FALSE(slot.Take().has_value());
}

TEST(MainThreadSlotTest, ReplacedActionIsDestroyedWithoutRunning) {
    MainThreadSlot<> slot;
    auto firstPayload = std::make_shared<int>(0);
    std::weak_ptr<int> first = firstPayload;
    int ran = 0;
    // The payload is moved in, so the stored action is its sole owner and the weak_ptr expires as
    // soon as the second Store drops that action.
    slot.Store([payload = std::move(firstPayload), &ran] { ran = 1; });
    slot.Store([&ran] { ran = 2; });
    EXPECT_TRUE(first.expired());
    auto action = slot.Take();
    ASSERT_TRUE(action.has_value());
    (*action)();
    EXPECT_EQ(ran, 2);
}

TEST(MainThreadSlotTest, WorkerResultReachesTheMainThreadThroughTheAction) {
    auto slot = std::make_shared<MainThreadSlot<>>();
    std::thread::id ranOn;
    int applied = 0;
    std::thread worker([slot, &ranOn, &applied] {
        int parsed = 6 * 7;  // computed on the worker, applied on the main thread
        slot->Store([parsed, &ranOn, &applied] {
            ranOn = std::this_thread::get_id();
            applied = parsed;
        });
    });
    worker.join();
    auto action = slot->Take();
    ASSERT_TRUE(action.has_value());
    (*action)();
    EXPECT_EQ(applied, 42);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainThreadSlotTest, WorkerStoresSafelyAfterTheScreenThatCreatedTheSlotIsGone) {
    struct Screen {
        std::shared_ptr<MainThreadSlot<>> slot = std::make_shared<MainThreadSlot<>>();
    };
    auto payload = std::make_shared<int>(1);
    std::weak_ptr<int> watch = payload;
    Gate screenGone;
    {
        ThreadPool pool(1);
        auto screen = std::make_unique<Screen>();
        // The closure holds its own share of the slot, which keeps the slot alive once the screen
        // is gone. The gate holds back the Store until that has happened.
        pool.Submit([slot = screen->slot, payload = std::move(payload), &screenGone]() mutable {
            screenGone.Wait();
            slot->Store([payload = std::move(payload)] {});
        });
        screen.reset();
        screenGone.Open();
    }
    // The untaken action died with the last owner of the slot, the worker's closure.
    EXPECT_TRUE(watch.expired());
}

TEST(MainThreadSlotTest, TakesAcrossThreadsNeverRepeatOrGoBackwards) {
    constexpr int kStores = 2000;
    // Takes may skip values, since a newer Store replaces an untaken one: 1, 5, 2000 is fine, 5
    // followed by 5 or 3 is not. The loop still ends, because nothing replaces the last value.
    MainThreadSlot<int> slot;
    std::thread worker([&] {
        for (int i = 1; i <= kStores; ++i)
            slot.Store(i);
    });
    int last = 0;
    bool increasing = true;
    while (last != kStores) {
        if (auto value = slot.Take()) {
            increasing = increasing && *value > last;
            last = *value;
        } else {
            std::this_thread::yield();
        }
    }
    worker.join();
    EXPECT_TRUE(increasing);
    EXPECT_FALSE(slot.Take().has_value());
}

}  // namespace
}  // namespace engine
