/*
 * Checks what a callback may do to its own list while Raise is walking it: remove or add entries,
 * raise again, or destroy the list.
 */
#include "platform/assets/CallbackList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using List = engine::CallbackList<int>;

TEST(CallbackListTest, RemovedDuringRaiseIsSkippedAndAddedWaitsForNextRaise) {
    List list;
    std::vector<std::string> calls;
    // The first callback captures this by reference, so it sees the id assigned below, after that
    // callback was added.
    int second = 0;
    list.Add([&](int) {
        calls.push_back("first");
        list.Remove(second);
        list.Add([&](int) { calls.push_back("added"); });
    });
    second = list.Add([&](int) { calls.push_back("second"); });
    list.Raise("test", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    // The first callback runs again, removes an id that is already gone and adds another entry.
    // That entry waits in turn, so "added" appears once.
    list.Raise("test", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(CallbackListTest, NestedRaisesEachSeeTheirOwnSnapshot) {
    List list;
    std::vector<int> seen;
    list.Add([&](int depth) {
        seen.push_back(depth);
        // Deep enough to add snapshot levels while outer levels are being walked.
        if (depth < 4) list.Raise("test", depth + 1);
    });
    list.Add([&](int depth) { seen.push_back(100 + depth); });
    list.Raise("test", 0);
    // The first callback recurses before the second gets its turn, so the second runs as the
    // levels unwind, deepest first: 104 down to 100.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 104, 103, 102, 101, 100}));
    seen.clear();
    list.Raise("test", 3);  // the kept levels are reused
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 104, 103}));
}

TEST(CallbackListTest, ListDestroyedByItsOwnCallbackStopsTheRaiseSafely) {
    auto list = std::make_unique<List>();
    int after = 0;
    // Raise is still on the stack when its list goes, so it has to notice this and leave the
    // second callback uncalled.
    list->Add([&](int) { list.reset(); });
    list->Add([&](int) { ++after; });
    list->Raise("test", 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(after, 0);
}

}  // namespace
