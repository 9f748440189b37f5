/*
 * Checks what happens to a listener list when it changes while it is being raised: listeners
 * removed or added, raises nested, an owner destroyed, or the list itself destroyed. The first
 * tests use ListenerList directly. The table test then hides four event kinds behind Subject and
 * runs the same cases through each of them, comparing the letters that listeners append to a trace
 * with the expected text. The last test covers an owner whose handle slot may be taken over by a
 * new object.
 */
#include "platform/ListenerList.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/SceneEvent.h"
#include "platform/services/ServiceEvent.h"
#include "platform/ui/ValueEvent.h"

namespace {

using List = engine::ListenerList<int>;

TEST(ListenerListTest, RemovedDuringRaiseIsSkippedAndAddedWaitsForNextRaise) {
    List list;
    std::vector<std::string> calls;
    // The first listener needs an id that exists only after the second Add, so it captures this
    // variable by reference and reads it when raised.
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
    list.Raise("test", 2);
    // The first listener adds another "added" during this raise too, and that one has to wait in
    // the same way, so the word appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(ListenerListTest, NestedRaisesEachSeeTheirOwnSnapshot) {
    List list;
    std::vector<int> seen;
    list.Add([&](int depth) {
        seen.push_back(depth);
        // Deep enough to add snapshot levels while outer levels are being walked.
        if (depth < 4) list.Raise("test", depth + 1);
    });
    list.Add([&](int depth) { seen.push_back(100 + depth); });
    list.Raise("test", 0);
    // Each level calls the first listener, which raises the next level before the second listener
    // gets its turn. Depths 0 to 4 are therefore recorded going in, and 104 down to 100 coming
    // back out.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 104, 103, 102, 101, 100}));
    seen.clear();
    list.Raise("test", 3);  // the kept levels are reused
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 104, 103}));
}

TEST(ListenerListTest, ListDestroyedByItsOwnCallbackStopsTheRaiseSafely) {
    auto list = std::make_unique<List>();
    // The counter belongs to the test and not to the list, so it can still be read after the first
    // listener has destroyed the list.
    int after = 0;
    list->Add([&](int) { list.reset(); });
    list->Add([&](int) { ++after; });
    list->Raise("test", 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(after, 0);
}

// Every event kind keeps its listeners in the one list, so each follows the same rule; the table
// runs the cases that matter through each kind's own calls.
namespace owners {

// Deriving from Handled is all that binding a listener to an object's lifetime needs here.
struct Owner : engine::Handled {};

// A common face for the event kinds, with the event's argument left out so that one set of cases
// fits them all. Add and AddOwned return the id that Remove takes.
struct Subject {
    virtual ~Subject() = default;
    virtual int Add(std::function<void()> fn) = 0;
    virtual int AddOwned(const engine::Handled& owner, std::function<void()> fn) = 0;
    virtual void Remove(int id) = 0;
    virtual void Raise() = 0;
    virtual size_t Count() const = 0;
};

struct ListSubject : Subject {
    engine::ListenerList<int> list;
    // The wrapper holds its own copy of fn and drops the argument, as the cases only care about
    // whether and when a listener runs.
    int Add(std::function<void()> fn) override { return list.Add([fn](int) { fn(); }); }
    int AddOwned(const engine::Handled& o, std::function<void()> fn) override {
        return list.Add(o, [fn](int) { fn(); });
    }
    void Remove(int id) override { list.Remove(id); }
    void Raise() override { list.Raise("test", 0); }
    size_t Count() const override { return list.Size(); }
};

struct SceneSubject : Subject {
    engine::SceneEvent event;
    int Add(std::function<void()> fn) override { return event.AddListener(fn); }
    int AddOwned(const engine::Handled& o, std::function<void()> fn) override { return event.AddListener(o, fn); }
    void Remove(int id) override { event.RemoveListener(id); }
    void Raise() override { event.Raise(); }
    size_t Count() const override { return event.ListenerCount(); }
};

struct ValueSubject : Subject {
    engine::FloatEvent event;
    int Add(std::function<void()> fn) override { return event.AddListener([fn](float) { fn(); }); }
    int AddOwned(const engine::Handled& o, std::function<void()> fn) override {
        return event.AddListener(o, [fn](float) { fn(); });
    }
    void Remove(int id) override { event.RemoveListener(id); }
    void Raise() override { event.Invoke(0.5f); }
    size_t Count() const override { return event.ListenerCount(); }
};

struct ServiceSubject : Subject {
    engine::ServiceEvent<const std::string&> event;
    int Add(std::function<void()> fn) override { return event.Subscribe([fn](const std::string&) { fn(); }); }
    int AddOwned(const engine::Handled& o, std::function<void()> fn) override {
        return event.Subscribe(o, [fn](const std::string&) { fn(); });
    }
    void Remove(int id) override { event.Unsubscribe(id); }
    void Raise() override { event.Raise("error"); }
    size_t Count() const override { return event.Count(); }
};

// A factory and not a ready subject, so that each case starts with an empty list.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<Subject>()> make;
};

struct Case {
    const char* name;
    // Sets the listeners up; `owner` may be destroyed by it or by a listener.
    std::function<void(Subject&, std::string& trace, std::unique_ptr<Owner>& owner)> setUp;
    // The letters appended during each raise, in call order. The count in listenersAfter is taken
    // after the second raise.
    std::string firstRaise;
    std::string secondRaise;
    size_t listenersAfter;
};

TEST(ListenerListTest, EveryEventKindFollowsTheOneRule) {
    const std::vector<Kind> kinds = {
        {"callback list", [] { return std::make_unique<ListSubject>(); }},
        {"scene event", [] { return std::make_unique<SceneSubject>(); }},
        {"value event", [] { return std::make_unique<ValueSubject>(); }},
        {"service event", [] { return std::make_unique<ServiceSubject>(); }},
    };
    const std::vector<Case> cases = {
        {"removed by an earlier listener during a raise: skipped at once",
         [](Subject& s, std::string& t, std::unique_ptr<Owner>&) {
             // The id is shared through the heap because the listener is added before the id is
             // known and runs after this set-up function has returned.
             auto second = std::make_shared<int>(0);
             s.Add([&s, &t, second] {
                 t += "a";
                 s.Remove(*second);
             });
             *second = s.Add([&t] { t += "b"; });
         },
         "a", "a", 1},
        {"removing itself: this call finishes, no more",
         [](Subject& s, std::string& t, std::unique_ptr<Owner>&) {
             auto self = std::make_shared<int>(0);
             *self = s.Add([&s, &t, self] {
                 // The listener goes on using its captures after removing itself, so the list has
                 // to keep the callable alive until the call returns.
                 s.Remove(*self);
                 t += "a";
             });
             s.Add([&t] { t += "b"; });
         },
         "ab", "b", 1},
        {"added during a raise: runs from the next raise",
         [](Subject& s, std::string& t, std::unique_ptr<Owner>&) {
             auto added = std::make_shared<bool>(false);
             s.Add([&s, &t, added] {
                 t += "a";
                 // The flag limits the adding to the first raise. Without it the second raise
                 // would add another listener and the final count would be 4, not 3.
                 if (!std::exchange(*added, true)) s.Add([&t] { t += "n"; });
             });
             s.Add([&t] { t += "b"; });
         },
         "ab", "abn", 3},
        {"bound to a living owner: runs like any other",
         [](Subject& s, std::string& t, std::unique_ptr<Owner>& owner) {
             s.AddOwned(*owner, [&t] { t += "o"; });
             s.Add([&t] { t += "a"; });
         },
         "oa", "oa", 2},
        {"owner destroyed before the raise: never runs, and is dropped",
         [](Subject& s, std::string& t, std::unique_ptr<Owner>& owner) {
             s.AddOwned(*owner, [&t] { t += "o"; });
             s.Add([&t] { t += "a"; });
             owner.reset();
         },
         "a", "a", 1},
        {"owner destroyed by an earlier listener during the raise: skipped at once",
         [](Subject& s, std::string& t, std::unique_ptr<Owner>& owner) {
             // The owner is captured by reference, so this destroys the one held by the loop
             // below. On the second raise the reset finds it empty and does nothing.
             s.Add([&t, &owner] {
                 t += "a";
                 owner.reset();
             });
             Owner* o = owner.get();
             s.AddOwned(*o, [&t] { t += "o"; });
         },
         "a", "a", 1},
    };
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            auto subject = kind.make();
            std::string trace;
            auto owner = std::make_unique<Owner>();
            c.setUp(*subject, trace, owner);
            subject->Raise();
            EXPECT_EQ(trace, c.firstRaise);
            trace.clear();
            subject->Raise();
            EXPECT_EQ(trace, c.secondRaise);
            // Counting after both raises leaves open at which moment a listener with a dead owner
            // is dropped, as long as it is gone by now.
            EXPECT_EQ(subject->Count(), c.listenersAfter);
        }
    }
}

TEST(ListenerListTest, AnOwnerBoundListenerOutlivedByItsHandleSlotStaysDropped) {
    // A new object may take the destroyed owner's handle slot: the generation tells them apart.
    engine::ListenerList<> list;
    int ran = 0;
    auto owner = std::make_unique<Owner>();
    list.Add(*owner, [&] { ++ran; });
    owner.reset();
    // Created only after the owner is gone, so that the freed slot is available, and kept alive
    // through the raise. A check of the slot alone could take it for the old owner.
    auto successor = std::make_unique<Owner>();
    list.Raise("test");
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(list.Empty());
}

}  // namespace owners

}  // namespace
