/*
 * Checks how named commands are run: their arguments are compared with the command's spec, the
 * handler runs on the I/O worker or on the dispatcher's own thread, and a Result comes back.
 * invokeNow returns that result directly, while invoke answers later through a callback that needs
 * a running event loop, hence the waiting with qWaitFor. Some tests use the data file commands on
 * a temporary folder, others register small probe commands that record what they were given and
 * where they ran.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <QThread>
#include <atomic>

#include "src/host/CommandDispatcher.h"
#include "src/host/DataFilesService.h"
#include "src/host/IoWorker.h"
#include "tests/support/TempDataDir.h"

namespace {
// Answers once with whatever arrives; waits for it with the event loop running.
struct CommandAnswer {
    // Empty until the answer arrives, which lets a test check that invoke() did not answer before
    // returning.
    std::optional<Result<Json>> result;
    HostCommands::Callback callback() {
        // The callback keeps a pointer to this object, so the object must stay where it is until
        // the answer has come.
        return [this](const Result<Json>& r) { result = r; };
    }
    const Result<Json>& wait() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return result.has_value(); }, 5000));
        return *result;
    }
};

class CommandDispatcherTest : public ::testing::Test {
protected:
    CommandDispatcherTest() { registerDataFileCommands(dispatcher); }

    TempDataDir dataDir;
    IoWorker worker;
    // Declared last and so destroyed first: it holds a pointer to the worker, and the data folder
    // has to outlive both.
    CommandDispatcher dispatcher{&worker};
};
}  // namespace

TEST_F(CommandDispatcherTest, UnknownCommandsAndBadArgumentsFailWithFixedTexts) {
    struct Case {
        const char* command;
        Json args;
        const char* error;
    };
    // Command names are matched with their case, so "Save_Template" is unknown. A null or a value
    // of another type gives the same error as a missing one: a JSON object passed as "data" is
    // refused, because the file contents must arrive as text.
    const Case cases[] = {
        {"foo", Json::object(), R"(unknown command "foo")"},
        {"Save_Template", {{"name", "T"}, {"data", "{}"}}, R"(unknown command "Save_Template")"},
        {"open_projector", Json::object(), R"(unknown command "open_projector")"},
        {"save_template",
         {{"name", "T"}},
         R"(invalid argument "data" for command "save_template": missing or not text)"},
        {"save_template",
         {{"data", "{}"}},
         R"(invalid argument "name" for command "save_template": missing or not text)"},
        {"save_template",
         {{"name", "T"}, {"data", nullptr}},
         R"(invalid argument "data" for command "save_template": missing or not text)"},
        {"save_game_history",
         {{"data", 5}},
         R"(invalid argument "data" for command "save_game_history": missing or not text)"},
        {"save_game_history",
         {{"data", {{"sessions", Json::array()}}}},
         R"(invalid argument "data" for command "save_game_history": missing or not text)"},
        // Arguments that are not an object count as none at all.
        {"save_game_history", Json::array({"{}"}),
         R"(invalid argument "data" for command "save_game_history": missing or not text)"},
        {"load_template", "T", R"(invalid argument "name" for command "load_template": missing or not text)"},
    };
    for (const Case& c : cases) {
        // The parentheses join the blank and the dump into a std::string first; the command is a
        // plain char pointer and can only be added to a string.
        SCOPED_TRACE(c.command + (" " + c.args.dump()));
        const Result<Json> now = dispatcher.invokeNow(c.command, c.args);
        ASSERT_FALSE(now);
        EXPECT_EQ(now.error(), c.error);

        CommandAnswer later;
        dispatcher.invoke(c.command, c.args, later.callback());
        // Even an error that needs no handler must come later, so a caller never has its callback
        // run inside invoke().
        EXPECT_FALSE(later.result.has_value());
        const Result<Json>& answered = later.wait();
        ASSERT_FALSE(answered);
        EXPECT_EQ(answered.error(), c.error);
    }
    // No command above reached the disk.
    EXPECT_TRUE(QDir(dataDir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(CommandDispatcherTest, ExtraArgumentsAreIgnoredAndNonObjectArgumentsCountAsNone) {
    // The contents come back as exactly the same text, even though the session in it is just the
    // number 1.
    const Result<Json> saved =
        dispatcher.invokeNow("save_game_history", {{"data", "{\"sessions\":[1]}"}, {"app", "ignored"}});
    ASSERT_TRUE(saved) << saved.error().toStdString();
    // An array counts as no arguments. That is enough here, because this command requires none.
    const Result<Json> loaded = dispatcher.invokeNow("load_game_history", Json::array({1, 2}));
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
    EXPECT_EQ(loaded.value(), "{\"sessions\":[1]}");
}

TEST_F(CommandDispatcherTest, ArgumentSpecsCheckTypesAndLeaveOutMissingOptionalOnes) {
    Json seen;
    // The third member, true, marks "mode" as optional; "count" and "on" are required.
    dispatcher.registerCommand("probe",
                               {{{"mode", ArgumentType::Text, true},
                                 {"count", ArgumentType::Number},
                                 {"on", ArgumentType::Boolean}}},
                               [&seen](const Json& args) {
                                   seen = args;
                                   return Result<Json>::ok(nullptr);
                               });
    struct Case {
        Json args;
        QString error;  // empty: accepted
        Json handed;    // what the handler saw
    };
    // An unlisted argument is dropped, and an optional one that is null is left out instead of
    // being handed on as null. Optional does not mean unchecked: a "mode" of 3 is still refused.
    // Nothing is converted, so "1" is not a number and 1 is not a boolean.
    const Case cases[] = {
        {{{"count", 2.5}, {"on", false}, {"other", 1}}, "", {{"count", 2.5}, {"on", false}}},
        {{{"mode", nullptr}, {"count", 1}, {"on", true}}, "", {{"count", 1}, {"on", true}}},
        {{{"mode", "pip"}, {"count", 1}, {"on", true}}, "", {{"mode", "pip"}, {"count", 1}, {"on", true}}},
        {{{"mode", 3}, {"count", 1}, {"on", true}},
         R"(invalid argument "mode" for command "probe": missing or not text)",
         nullptr},
        {{{"count", "1"}, {"on", true}},
         R"(invalid argument "count" for command "probe": missing or not a number)",
         nullptr},
        {{{"count", 1}, {"on", 1}},
         R"(invalid argument "on" for command "probe": missing or not true/false)",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.dump());
        // Cleared for each case, so a null afterwards shows that the handler was not called.
        seen = nullptr;
        const Result<Json> r = dispatcher.invokeNow("probe", c.args);
        if (c.error.isEmpty()) {
            ASSERT_TRUE(r) << r.error().toStdString();
            EXPECT_EQ(seen, c.handed);
        } else {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error(), c.error);
            EXPECT_TRUE(seen.is_null());  // the handler never ran
        }
    }
}

TEST_F(CommandDispatcherTest, CommandsRunOnTheirThreadAndAnswerOnTheDispatchersThread) {
    QThread* ranOn = nullptr;
    QThread* answeredOn = nullptr;
    const auto recordThread = [&ranOn](const Json&) {
        ranOn = QThread::currentThread();
        return Result<Json>::ok("done");
    };
    dispatcher.registerCommand("io_probe", {}, recordThread);
    // Owner asks for the dispatcher's own thread. "io_probe" names no thread and so runs on the
    // worker.
    dispatcher.registerCommand("window_probe", {{}, CommandThread::Owner}, recordThread);

    const struct {
        const char* command;
        bool onCallerThread;
    } cases[] = {{"io_probe", false}, {"window_probe", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ranOn = nullptr;
        CommandAnswer answer;
        dispatcher.invoke(c.command, {}, [&](const Result<Json>& r) {
            answeredOn = QThread::currentThread();
            answer.result = r;
        });
        EXPECT_FALSE(answer.result.has_value());  // never answered inside invoke()
        // Checked only for the owner's command. The worker may already have run the other one by
        // now, so its state at this point is not fixed.
        if (c.onCallerThread) {
            EXPECT_EQ(ranOn, nullptr);  // nor run inside it
        }
        // Waiting runs the event loop, which the answer needs, and after it ranOn has been set by
        // the handler.
        ASSERT_TRUE(answer.wait());
        EXPECT_EQ(answer.result->value(), "done");
        EXPECT_EQ(answeredOn, QThread::currentThread());
        EXPECT_EQ(ranOn == QThread::currentThread(), c.onCallerThread);
    }
}

TEST_F(CommandDispatcherTest, IoCommandsRunOneAtATimeInTheOrderCalledEvenAlongsideInvokeNow) {
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    // A plain vector without a lock: it relies on the very rule under test, that two commands do
    // not run at the same time.
    std::vector<int> order;
    dispatcher.registerCommand("slow", {{{"n", ArgumentType::Number}}}, [&](const Json& args) {
        // fetch_add returns the count before adding, so anything but 0 means another call is still
        // inside the handler.
        if (running.fetch_add(1) != 0) {
            overlapped = true;
        }
        // Keeps each call busy for a while, so that overlapping calls would have a real chance to
        // meet.
        QThread::msleep(2);
        order.push_back(args.at("n").get<int>());
        running.fetch_sub(1);
        return Result<Json>::ok(nullptr);
    });
    int answers = 0;
    for (int i = 0; i < 20; ++i) {
        dispatcher.invoke("slow", {{"n", i}}, [&answers](const Result<Json>&) { ++answers; });
        // At i = 0, 5, 10 and 15 a direct call runs with n = 100, 105, 110 and 115, while queued
        // calls may still be waiting.
        if (i % 5 == 0) {
            ASSERT_TRUE(dispatcher.invokeNow("slow", {{"n", 100 + i}}));
        }
    }
    // Only the 20 queued calls count here; the four direct ones return their result and have no
    // callback.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers == 20; }, 10'000));
    EXPECT_FALSE(overlapped);
    std::vector<int> queued;
    // Values from 100 up belong to the direct calls. They are taken out because the test does not
    // fix where they fall among the queued ones, only that those keep the order 0 to 19.
    std::copy_if(order.begin(), order.end(), std::back_inserter(queued), [](int n) { return n < 100; });
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(queued, expected);
}

TEST(CommandDispatcherLifetimeTest, DestroyingTheDispatcherFinishesQueuedSavesAndDropsTheirAnswers) {
    TempDataDir dataDir;
    IoWorker worker;
    int answers = 0;
    {
        // Lives in an inner scope, so it is destroyed right after the ten calls while the worker,
        // the folder and the counter are still there.
        CommandDispatcher dispatcher(&worker);
        registerDataFileCommands(dispatcher);
        for (int i = 0; i < 10; ++i) {
            dispatcher.invoke("save_game_history", {{"data", R"({"sessions":[)" + std::to_string(i) + "]}"}},
                              [&answers](const Result<Json>&) { ++answers; });
        }
    }
    // Gives the event loop time to deliver a leftover answer, so that a count of 0 really means
    // the answers were dropped.
    QTest::qWait(50);
    EXPECT_EQ(answers, 0);
    QFile file(dataDir.filePath("game-history.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The last of the ten saves wrote 9, so the queue was worked through to its end and not thrown
    // away with the dispatcher.
    EXPECT_EQ(file.readAll(), R"({"sessions":[9]})");
}
