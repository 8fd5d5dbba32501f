/*
 * Exercises a bus that queues named events and hands them to listeners when the event loop of the
 * bus's own thread runs. Each test keeps the subscriptions that listen() returns, sends, calls
 * deliverPending() and then looks at what the handlers recorded. Who hears an event is settled at
 * delivery and not at sending, so several cases change the listeners between those two steps or
 * from inside a handler.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "src/host/EventBus.h"

using ::testing::ElementsAre;

namespace {
// Runs one pass of the calling thread's event loop; until then a sent event stays queued and no
// handler has run.
void deliverPending() {
    QCoreApplication::processEvents();
}
}  // namespace

TEST(EventBusTest, DeliversLaterToEveryListenerOfTheNameInOrder) {
    EventBus bus;
    std::vector<std::string> log;
    auto a = bus.listen("level-change", [&log](const Json& p) { log.push_back("a" + p.dump()); });
    auto b = bus.listen("level-change", [&log](const Json& p) { log.push_back("b" + p.dump()); });
    auto other = bus.listen("timer-warning", [&log](const Json& p) { log.push_back("w" + p.dump()); });

    // The two names are interleaved on purpose: the log must read a1, b1, w60, a2, b2, which is
    // one order of sending across all names and not a queue for each name.
    bus.send("level-change", {{"levelIndex", 1}});
    bus.send("timer-warning", {{"seconds", 60}});
    bus.send("level-change", {{"levelIndex", 2}});
    EXPECT_TRUE(log.empty());  // never inside send()

    deliverPending();
    EXPECT_THAT(log, ElementsAre(R"(a{"levelIndex":1})", R"(b{"levelIndex":1})", R"(w{"seconds":60})",
                                 R"(a{"levelIndex":2})", R"(b{"levelIndex":2})"));
}

TEST(EventBusTest, AListenerRemovedBeforeDeliveryIsNotCalled) {
    EventBus bus;
    int calls = 0;
    auto reset = bus.listen("timer-sync", [&calls](const Json&) { ++calls; });
    auto destroyed = std::make_unique<EventBus::Subscription>(
        bus.listen("timer-sync", [&calls](const Json&) { ++calls; }));
    auto reassigned = bus.listen("timer-sync", [&calls](const Json&) { ++calls; });
    int replacementCalls = 0;

    // Queued while all three still listen, so zero calls means that listeners are looked up at
    // delivery. The replacement, added after this line, hears the event for the same reason.
    bus.send("timer-sync", {});
    reset.reset();
    destroyed.reset();
    // Moving a new subscription in ends the old listening.
    reassigned = bus.listen("timer-sync", [&replacementCalls](const Json&) { ++replacementCalls; });
    deliverPending();

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(replacementCalls, 1);
    EXPECT_FALSE(reset);
    EXPECT_TRUE(reassigned);
}

TEST(EventBusTest, HandlersMayListenAndStopListeningDuringDelivery) {
    EventBus bus;
    std::vector<std::string> log;
    EventBus::Subscription second;
    EventBus::Subscription late;
    auto first = bus.listen("projector-bg", [&](const Json&) {
        log.push_back("first");
        second.reset();  // removed while the same event is being delivered
        // Without this check the second event would assign `late` again and so end the listening
        // that is about to hear it.
        if (!late) {
            late = bus.listen("projector-bg", [&log](const Json&) { log.push_back("late"); });
        }
    });
    second = bus.listen("projector-bg", [&log](const Json&) { log.push_back("second"); });
    EventBus::Subscription self;
    self = bus.listen("projector-bg", [&](const Json&) {
        log.push_back("self");
        self.reset();  // a handler ending its own listening
    });

    bus.send("projector-bg", "data:image/png;base64,AAAA");
    deliverPending();
    // Added during a delivery: heard from the next event on.
    EXPECT_THAT(log, ElementsAre("first", "self"));

    log.clear();
    bus.send("projector-bg", nullptr);
    deliverPending();
    EXPECT_THAT(log, ElementsAre("first", "late"));
}

TEST(EventBusTest, SubscriptionsMayOutliveTheBus) {
    EventBus::Subscription kept;
    {
        EventBus bus;
        kept = bus.listen("level-change", [](const Json&) {});
        EXPECT_TRUE(kept);
        bus.send("level-change", {});  // pending when the bus dies
    }
    EXPECT_FALSE(kept);
    kept.reset();
    deliverPending();
}

TEST(EventBusTest, EventsSentFromAnotherThreadArriveOnTheBusThread) {
    EventBus bus;
    QThread* heardOn = nullptr;
    auto s = bus.listen("timer-sync", [&heardOn](const Json&) { heardOn = QThread::currentThread(); });
    std::unique_ptr<QThread> sender(QThread::create([&bus] { bus.send("timer-sync", {{"running", true}}); }));
    sender->start();
    // Waiting for the sender to finish makes sure the event is queued before deliverPending()
    // looks for it.
    sender->wait();
    deliverPending();
    EXPECT_EQ(heardOn, QThread::currentThread());
}
