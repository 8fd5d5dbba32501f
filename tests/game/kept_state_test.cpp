/*
 * Checks how a store's state survives a restart through a LocalStorage item, from the bare restore
 * and write functions up to the bindings of the game's stores. The RestoreKeptState and
 * WriteKeptState tests call the functions directly on stored text. The BindKeptStore tests tie a
 * small counter store to a storage and follow its change signal into the kept text, which is made
 * when the item is read or when the storage ends. The KeptGameStores tests bind one store, change
 * or seed it, then read it back, in several cases through a second instance over the same storage
 * that stands for the restarted program. A store has to be bound before its changes reach the
 * storage.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <memory>

#include "src/app/KeptStores.h"
#include "src/base/Json.h"
#include "src/host/AtomicFile.h"
#include "src/host/LocalStorage.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "ui/core/AmountCheck.h"
#include "ui/game/DefaultStructure.h"
#include "ui/game/KeptState.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TotalOwed.h"
#include "ui/game/TournamentStore.h"
#include "ui/prizes/PrizePool.h"
#include "ui/projector/SnapshotBuilding.h"

namespace {

// The refusal cases for unreadable text expect this key inside the logged message, so the log
// tells which item was refused.
const QString kKey = QStringLiteral("poker-test");
// Logged for a version other than 0. One test looks for it inside the message, another demands it
// as the whole log.
const char* const kMigrationMessage =
    "State loaded from storage couldn't be migrated since no migrate function was provided";

// Defaults with a nested record, to show that a stored nested record replaces the default one whole.
const Json kDefaults = {{"count", 1}, {"sound", {{"enabled", true}, {"preset", "chime"}}}, {"name", "x"}};

// One row of the restore table. An empty `stored` means that the item is not set at all, and an
// empty `expected` means that the restore hands back nothing, so a caller can tell a refusal from
// a state equal to the defaults.
struct RestoreCase {
    const char* name;
    std::optional<QString> stored;
    std::optional<Json> expected;
    const char* logged;  // nullptr: nothing logged
};

// Runs each row twice, once per way into the storage, because both must give the same merge:
// top-level members of the stored state laid over the defaults. With {"count":5} stored, count
// becomes 5 while sound and name keep their default values.
TEST(RestoreKeptState, FollowsTheStoredForm) {
    const RestoreCase cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, nullptr},
        {"not JSON", QStringLiteral("{\"state\":"), std::nullopt, "poker-test"},
        {"JSON but not an object", QStringLiteral("42"), std::nullopt, "poker-test"},
        {"foreign version", QStringLiteral(R"({"state":{"count":5},"version":2})"), std::nullopt,
         kMigrationMessage},
        {"fractional version", QStringLiteral(R"({"state":{"count":5},"version":0.5})"), std::nullopt,
         kMigrationMessage},
        {"top-level member replaces the default", QStringLiteral(R"({"state":{"count":5},"version":0})"),
         Json{{"count", 5}, {"sound", {{"enabled", true}, {"preset", "chime"}}}, {"name", "x"}}, nullptr},
        {"nested record replaces the default whole, members it lacks stay missing",
         QStringLiteral(R"({"state":{"sound":{"enabled":false}},"version":0})"),
         Json{{"count", 1}, {"sound", {{"enabled", false}}}, {"name", "x"}}, nullptr},
        {"members the defaults lack are carried along",
         QStringLiteral(R"({"state":{"future":[1,2]},"version":0})"),
         Json{{"count", 1},
              {"sound", {{"enabled", true}, {"preset", "chime"}}},
              {"name", "x"},
              {"future", {1, 2}}},
         nullptr},
        {"stored null replaces too", QStringLiteral(R"({"state":{"name":null},"version":0})"),
         Json{{"count", 1}, {"sound", {{"enabled", true}, {"preset", "chime"}}}, {"name", nullptr}}, nullptr},
        {"version that is not a number is no version",
         QStringLiteral(R"({"state":{"count":7},"version":"1"})"),
         Json{{"count", 7}, {"sound", {{"enabled", true}, {"preset", "chime"}}}, {"name", "x"}}, nullptr},
        {"no state member gives the defaults", QStringLiteral(R"({"version":0})"), kDefaults, nullptr},
    };
    // The same, whether the text was set in memory or came with the storage's file, where items that are
    // JSON objects are parsed with the file.
    for (const bool fromFile : {false, true}) {
        for (const RestoreCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (fromFile ? " (from the file)" : " (set in memory)"));
            // A fresh folder for each row, so no file of an earlier row can be read by a later
            // one.
            TempDataDir dir;
            const QString path = dir.filePath(QStringLiteral("local-storage.json"));
            std::unique_ptr<LocalStorage> storage;
            if (fromFile) {
                // The file is one object that maps each key to its text. The kept state is
                // therefore JSON inside a JSON string, and a row with nothing stored gives an
                // object without the key.
                Json items = Json::object();
                if (c.stored) {
                    items[kKey.toStdString()] = c.stored->toStdString();
                }
                ASSERT_TRUE(writeFileAtomically(path, QByteArray::fromStdString(toJsonText(items))).isOk());
                storage = std::make_unique<LocalStorage>(path);
            } else {
                storage = std::make_unique<LocalStorage>(QString());
                if (c.stored) {
                    storage->setItem(kKey, *c.stored);
                }
            }
            // Capturing starts after the storage is built, so the one expected message has to come
            // from the restore itself and not from reading the file.
            LogCapture log;
            EXPECT_EQ(restoreKeptState(*storage, kKey, kDefaults), c.expected);
            if (c.logged) {
                // ASSERT rather than EXPECT, since front() on an empty list would be undefined.
                ASSERT_EQ(log.messages().size(), 1);
                EXPECT_TRUE(log.messages().front().contains(QString::fromUtf8(c.logged)))
                    << log.messages().front().toStdString();
            } else {
                EXPECT_TRUE(log.messages().isEmpty());
            }
        }
    }
}

// An item parsed along with the file must not outlive a newer text for the same key: the file says
// 5, setItem says 9, and the restore has to give 9.
TEST(RestoreKeptState, AnItemChangedSinceTheFileWasReadRestoresItsNewText) {
    TempDataDir dir;
    const QString path = dir.filePath(QStringLiteral("local-storage.json"));
    const Json items = {{kKey.toStdString(), R"({"state":{"count":5},"version":0})"}};
    ASSERT_TRUE(writeFileAtomically(path, QByteArray::fromStdString(toJsonText(items))).isOk());
    LocalStorage changed(readLocalStorageFile(path), nullptr);
    // Replaces the text before any restore, while the form parsed from the file could still be
    // waiting to be used.
    changed.setItem(kKey, QStringLiteral(R"({"state":{"count":9},"version":0})"));
    EXPECT_EQ(restoreKeptState(changed, kKey, kDefaults)->at("count"), 9);

    // The parsed form is handed out once; restoring again reads the text, to the same result.
    LocalStorage unchanged(readLocalStorageFile(path), nullptr);
    EXPECT_EQ(restoreKeptState(unchanged, kKey, kDefaults)->at("count"), 5);
    // The second restore takes the other path, through the text, and must still find 5.
    EXPECT_EQ(restoreKeptState(unchanged, kKey, kDefaults)->at("count"), 5);
}

// The table accepts the message as part of a longer one; here the log must hold this text, once,
// with nothing around it.
TEST(RestoreKeptState, ForeignVersionLogsExactlyTheMigrationMessage) {
    LocalStorage storage{QString()};
    storage.setItem(kKey, QStringLiteral(R"({"state":{},"version":1})"));
    LogCapture log;
    EXPECT_EQ(restoreKeptState(storage, kKey, kDefaults), std::nullopt);
    EXPECT_EQ(log.messages(), QStringList{QString::fromUtf8(kMigrationMessage)});
}

// Compares the exact text, so member order and number form count too: 200.0 is written as 200. The
// way back starts from an empty object, so each restored field has to come from the text and not
// from a default.
TEST(WriteKeptState, WritesTheStoredFormThatRestoresToTheSameFields) {
    LocalStorage storage{QString()};
    const Json kept = {{"volume", 0.1}, {"count", 200.0}, {"name", "Ёлка"}};
    writeKeptState(storage, kKey, kept);
    // Numbers as JavaScript writes them, "state" then "version".
    EXPECT_EQ(storage.getItem(kKey),
              QStringLiteral(R"({"state":{"volume":0.1,"count":200,"name":"Ёлка"},"version":0})"));
    EXPECT_EQ(restoreKeptState(storage, kKey, Json::object()), kept);
}

// The smallest store the binder can bind.
struct CounterState {
    int count = 0;
    QString label = QStringLiteral("default");
    // Gives the tests a field that the binding leaves out of both directions.
    bool transient = false;  // not kept
};

// Its mutators go through replaceState, so one signal covers each change. Q_OBJECT in a .cpp file
// needs the .moc include at the end of the file, without which the signal has no definition to
// link.
class CounterStore final : public QObject {
    Q_OBJECT
public:
    const CounterState& state() const { return m_state; }
    // Assigns before it emits, because a listener reads state() from within the signal and would
    // otherwise keep the previous state.
    void replaceState(CounterState state) {
        m_state = std::move(state);
        Q_EMIT changed();
    }
    void increment() {
        CounterState next = m_state;
        ++next.count;
        replaceState(next);
    }
    // Emits even though the kept fields stay equal, which lets a test see what such a change
    // writes.
    void setTransient(bool on) {
        CounterState next = m_state;
        next.transient = on;
        replaceState(next);
    }

Q_SIGNALS:
    void changed();

private:
    CounterState m_state;
};

// Builds the binding that the counter tests share. `toKept` picks the fields to keep, `fromMerged`
// puts them back into a state, and the optional `repair` may alter the merged record first and
// reports whether it did.
KeptStoreBinding<CounterStore> counterBinding(bool withRepair) {
    KeptStoreBinding<CounterStore> binding{
        .key = kKey,
        .toKept =
            [](const CounterState& s) {
                return Json{{"count", s.count}, {"label", s.label}};
            },
        .fromMerged =
            [](const Json& merged, const CounterState& current) {
                // Starts from the store's current state so that a field which is not kept, here
                // `transient`, retains its value.
                CounterState s = current;
                s.count = static_cast<int>(jsonInteger(merged, "count"));
                // The fallback differs from the store's own "default" on purpose: a label that was
                // not merged from the defaults would show up as "missing" and fail the tests.
                s.label = jsonString(merged, "label", QStringLiteral("missing"));
                return s;
            },
    };
    // Without this the member stays unset, so the tests that pass false also cover a binding that
    // has no repair.
    if (withRepair) {
        // An empty label is mended.
        binding.repair = [](Json& merged) {
            // True is returned only when the record was changed, as that result is what makes the
            // binding write back.
            if (jsonString(merged, "label").isEmpty()) {
                merged["label"] = "mended";
                return true;
            }
            return false;
        };
    }
    return binding;
}

// The repair is present but finds the non-empty label "default", so binding alone leaves the item
// absent. The first change then writes both kept fields, not just the count that moved from 0 to
// 1.
TEST(BindKeptStore, EmptyStorageKeepsDefaultsAndWritesNothingUntilAChange) {
    LocalStorage storage{QString()};
    CounterStore store;
    const KeptStoreRestore outcome = bindKeptStore(store, storage, counterBinding(true));
    EXPECT_FALSE(outcome.restored);
    EXPECT_EQ(store.state().label, QStringLiteral("default"));
    EXPECT_EQ(storage.getItem(kKey), std::nullopt);

    store.increment();
    EXPECT_EQ(storage.getItem(kKey),
              QStringLiteral(R"({"state":{"count":1,"label":"default"},"version":0})"));
}

TEST(BindKeptStore, RestoresKeptFieldsAndLeavesTheOthersAtTheirDefaults) {
    LocalStorage storage{QString()};
    storage.setItem(kKey, QStringLiteral(R"({"state":{"count":4,"transient":true},"version":0})"));
    // Taken before binding, to compare the text character by character afterwards; the stored
    // "transient" member would vanish if binding rewrote it.
    const QString before = *storage.getItem(kKey);
    CounterStore store;
    const KeptStoreRestore outcome = bindKeptStore(store, storage, counterBinding(true));
    EXPECT_TRUE(outcome.restored);
    EXPECT_FALSE(outcome.repaired);
    EXPECT_EQ(store.state().count, 4);
    EXPECT_EQ(store.state().label, QStringLiteral("default"));  // missing in storage: the default stays
    // The stored text says true, but `fromMerged` does not read this member.
    EXPECT_FALSE(store.state().transient);
    EXPECT_EQ(storage.getItem(kKey), before);  // restoring alone writes nothing
}

// The store is not changed after binding, so the mended text can only come from the binding
// itself. The count of 2 must come through the repair untouched.
TEST(BindKeptStore, ARepairIsWrittenBackAtOnce) {
    LocalStorage storage{QString()};
    storage.setItem(kKey, QStringLiteral(R"({"state":{"count":2,"label":""},"version":0})"));
    CounterStore store;
    const KeptStoreRestore outcome = bindKeptStore(store, storage, counterBinding(true));
    EXPECT_TRUE(outcome.repaired);
    EXPECT_EQ(store.state().label, QStringLiteral("mended"));
    EXPECT_EQ(storage.getItem(kKey), QStringLiteral(R"({"state":{"count":2,"label":"mended"},"version":0})"));
}

// Covers both kinds of refusal, unreadable text and a foreign version. The count starts from the
// default 0 rather than the refused 9, so the first change writes 1.
TEST(BindKeptStore, UnusableStoredTextStaysUntilTheNextChangeOverwritesIt) {
    for (const QString& stored :
         {QStringLiteral("not json"), QStringLiteral(R"({"state":{"count":9},"version":3})")}) {
        SCOPED_TRACE(stored.toStdString());
        LocalStorage storage{QString()};
        storage.setItem(kKey, stored);
        CounterStore store;
        {
            // Keeps the expected refusal message out of the test output, and only for the bind, as
            // the scope ends right after it.
            LogCapture quiet;
            EXPECT_FALSE(bindKeptStore(store, storage, counterBinding(true)).restored);
        }
        EXPECT_EQ(store.state().count, 0);
        // The refused text is still there after binding; it is lost only once a change is written
        // over it.
        EXPECT_EQ(storage.getItem(kKey), stored);
        store.increment();
        EXPECT_EQ(restoreKeptState(storage, kKey, Json::object()),
                  (Json{{"count", 1}, {"label", "default"}}));
    }
}

// Follows one item through the life of a store: two increments give 2, then the store is destroyed
// and the item removed, then a second store is bound to newly set text.
TEST(BindKeptStore, WritesAfterEveryChangeAndStopsWhenTheStoreIsGone) {
    LocalStorage storage{QString()};
    auto store = std::make_unique<CounterStore>();
    bindKeptStore(*store, storage, counterBinding(false));
    store->increment();
    store->increment();
    EXPECT_EQ(restoreKeptState(storage, kKey, Json::object())->at("count"), 2);
    store->setTransient(true);  // a change of a field that is not kept rewrites the same kept fields
    EXPECT_EQ(restoreKeptState(storage, kKey, Json::object())->contains("transient"), false);

    // The store goes before the item is removed, so any text found afterwards would have to come
    // from a store that no longer exists.
    store.reset();
    storage.removeItem(kKey);
    EXPECT_EQ(storage.getItem(kKey), std::nullopt);

    // And a new instance picks up what the old one wrote.
    storage.setItem(kKey, QStringLiteral(R"({"state":{"count":2,"label":"kept"},"version":0})"));
    CounterStore next;
    bindKeptStore(next, storage, counterBinding(false));
    EXPECT_EQ(next.state().count, 2);
    EXPECT_EQ(next.state().label, QStringLiteral("kept"));
}

// Counts the calls of `toKept` to show when the text is made: none during 50 changes, one for the
// read that follows, and the 51st change is left for the storage to write when it ends.
TEST(BindKeptStore, ABurstOfChangesIsTurnedIntoTextOnceAndTheLatestStateReachesTheDisk) {
    TempDataDir dir;
    const QString path = dir.filePath(QStringLiteral("local-storage.json"));
    // Declared outside the inner block because the storage may still call the counting function
    // while it is being destroyed.
    int serialised = 0;
    KeptStoreBinding<CounterStore> binding = counterBinding(false);
    // The init-capture copies the original function before the assignment replaces it; calling
    // `binding.toKept` inside would call this lambda again without end.
    binding.toKept = [&serialised, toKept = binding.toKept](const CounterState& s) {
        ++serialised;
        return toKept(s);
    };
    {
        LocalStorage storage(path);
        // Held by pointer so that it can be destroyed before the storage, against the usual
        // reverse order of declaration.
        auto store = std::make_unique<CounterStore>();
        bindKeptStore(*store, storage, binding);
        // Leaves any call made during binding out of the count.
        serialised = 0;
        for (int i = 0; i < 50; ++i) {
            store->increment();
        }
        EXPECT_EQ(serialised, 0) << "a change keeps a copy; the text is made when needed";
        EXPECT_EQ(restoreKeptState(storage, kKey, Json::object())->at("count"), 50)
            << "a read sees the latest";
        EXPECT_EQ(serialised, 1);

        // Makes a pending change that no read turns into text before the store goes.
        store->increment();
        store.reset();  // the store may go before the storage writes: the copy is the storage's own
    }                   // the storage writes what is pending when it ends
    // Read only after the block has closed, as the storage's end is what puts the last change on
    // disk.
    const Result<QByteArray> file = readWholeFile(path);
    ASSERT_TRUE(file.isOk());
    const Json items = parseJson(file.value().toStdString()).value_or(Json());
    // Parsed twice: the file gives a string for the key, and that string is the kept record.
    EXPECT_EQ(
        parseJson(items.value(kKey.toStdString(), std::string())).value_or(Json()).at("state").at("count"),
        51);
}

// The bindings of the game's stores: two instances over one storage stand for a restart.
class KeptGameStores : public ::testing::Test {
protected:
    FakeClock clock;
    // Shared by the stores of one test and outlives them, so a second store bound to it finds what
    // the first one left. Each test gets a fresh fixture and so an empty storage.
    LocalStorage storage{QString()};

    // Unwraps the stored record down to its "state" member, so tests can look at what was written
    // rather than at what the store holds.
    Json stored(const QString& key) const {
        return parseJson(storage.getItem(key).value_or(QString())).value_or(Json()).value("state", Json());
    }
    // Seeds an item with version 0 around the given state, since another version would be refused
    // before the store's own repair is reached.
    void store(const QString& key, const char* state) {
        storage.setItem(key, QStringLiteral(R"({"state":%1,"version":0})").arg(QString::fromUtf8(state)));
    }
};

// Three ways to end up without a level: an empty list, a list whose entries are not records, and
// an object in place of the list. Each must count as a repair and leave the default structure both
// in the store and in the storage.
TEST_F(KeptGameStores, TournamentWithoutAUsableStructureGetsTheDefaultOne) {
    const struct {
        const char* name;
        const char* state;
    } cases[] = {
        {"empty list", R"({"levels":[]})"},
        {"no usable entry", R"({"levels":[1,"x",null]})"},
        {"not a list", R"({"levels":{"0":{}}})"},
    };
    const std::size_t defaultCount = defaultStructure().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store(kTournamentStorageKey, c.state);
        TournamentStore tournament(clock);
        EXPECT_TRUE(bindTournamentStore(tournament, storage).repaired);
        EXPECT_EQ(tournament.state().levels.size(), defaultCount);
        EXPECT_EQ(stored(kTournamentStorageKey).at("levels").size(), defaultCount) << "written back at once";
    }
}

// The stored config replaces the default one whole, so the missing rebuyTypes is not filled in by
// the merge; the repair adds it as an empty list. The given level and config values have to
// survive that repair.
TEST_F(KeptGameStores, TournamentWrittenBeforeRebuyTypesKeepsItsConfigAndGetsAnEmptyList) {
    store(kTournamentStorageKey,
          R"({"levels":[{"id":"a","type":"blind","smallBlind":25,"bigBlind":50,"ante":0,"duration":900}],)"
          R"("config":{"name":"Пятница","buyIn":500,"currency":"₴","startingChips":20000}})");
    TournamentStore tournament(clock);
    EXPECT_TRUE(bindTournamentStore(tournament, storage).repaired);
    const TournamentState& state = tournament.state();
    ASSERT_EQ(state.levels.size(), 1u);
    EXPECT_EQ(state.levels[0].bigBlind, 50);
    EXPECT_EQ(state.config.name, QStringLiteral("Пятница"));
    EXPECT_EQ(state.config.buyIn, 500);
    EXPECT_EQ(state.config.currency, QStringLiteral("₴"));
    EXPECT_EQ(state.config.startingChips, 20000);
    EXPECT_TRUE(state.config.rebuyTypes.empty());
    // Looks at the text written back without any change to the store.
    const Json config = stored(kTournamentStorageKey).at("config");
    EXPECT_EQ(config.at("rebuyTypes"), Json::array());
    EXPECT_EQ(config.at("backgroundImage"), "");
    EXPECT_EQ(config.at("name"), "Пятница");
}

// Sets values that differ from the defaults in the config, levels and templates, then compares the
// whole state after the restart, so a field forgotten by the binding makes the comparison fail.
TEST_F(KeptGameStores, TournamentComesBackWholeExceptTheBackgroundImage) {
    TournamentState before;
    {
        TournamentStore tournament(clock);
        bindTournamentStore(tournament, storage);
        TournamentConfigPatch patch;
        patch.name = QStringLiteral("Кубок");
        patch.guarantee = 10000;
        patch.backgroundImage = QStringLiteral("data:image/png;base64,iVBORw0KGgo");
        patch.rebuyTypes = std::vector<RebuyType>{{"r1", "Двойной", 400, 30000, false}};
        tournament.updateConfig(patch);
        Levels levels = tournament.state().levels;
        // Dropping the fourth entry makes the list differ from the default structure, so a restart
        // that fell back to the defaults cannot pass.
        levels.erase(levels.begin() + 3);
        tournament.setLevels(levels);
        TournamentState withTemplate = tournament.state();
        TournamentConfig templateConfig = tournament.state().config;
        templateConfig.backgroundImage.clear();  // templates never carry the image
        withTemplate.customTemplates.push_back(
            {"t1", "Турбо", tournament.state().levels, templateConfig, std::nullopt});
        tournament.replaceState(withTemplate);
        tournament.finalizePrizes();
        before = tournament.state();
    }
    // Searches the raw text, because the image must be absent from the storage and not merely
    // ignored on the way back.
    EXPECT_FALSE(storage.getItem(kTournamentStorageKey)->contains(QStringLiteral("iVBOR")));

    TournamentStore restarted(clock);
    // What the binding writes itself must need no repair when it is read again.
    EXPECT_FALSE(bindTournamentStore(restarted, storage).repaired);
    TournamentState expected = before;
    expected.config.backgroundImage.clear();
    EXPECT_EQ(restarted.state(), expected);
}

// Range limits belong to the computations, not to the restore: the record keeps -500 and 150, and
// the prize pool works with 0 and 100 %.
TEST_F(KeptGameStores, OutOfRangeValuesOfAnOlderVersionAreComputedInRangeAndWrittenBackAsTheyWere) {
    // Written by a version whose forms took anything: a negative buy-in and guarantee, a 150 % share and a
    // stack beyond any chip count.
    store(kTournamentStorageKey,
          R"({"levels":[{"id":"a","type":"blind","smallBlind":25,"bigBlind":50,"ante":0,"duration":900}],)"
          R"("config":{"name":"Старый","buyIn":-500,"rebuyAmount":200,"addonAmount":200,"clubPercent":150,)"
          R"("guarantee":-1,"startingChips":1e20,"rebuyTypes":[]}})");
    TournamentStore tournament(clock);
    bindTournamentStore(tournament, storage);
    const TournamentConfig& config = tournament.state().config;
    EXPECT_EQ(config.buyIn, -500) << "the record holds what the file holds";
    EXPECT_EQ(config.clubPercent, 150);

    Players players(4);
    // Makes all the money in this test: 2 rebuys at 200 give a gross pool of 400, and a 100 %
    // share takes the full 400, leaving a net pool of 0. The same 400 is what this player owes.
    players[0].rebuys = 2;
    const PrizePoolSummary pool = computePrizePool(config, players, tournament.state().payoutStructure);
    EXPECT_EQ(pool.grossPool, 400) << "the buy-in counts as 0, not -2000";
    EXPECT_EQ(pool.clubFee, 400) << "the share counts as 100 %";
    EXPECT_EQ(pool.netPool, 0);
    EXPECT_EQ(pool.mainPool, 0);
    EXPECT_EQ(pool.guarantee, 0);
    EXPECT_EQ(pool.overlay, 0);
    EXPECT_EQ(computeTotalOwed(players[0], config), 400);
    // Six stacks are four starting ones plus two from the rebuys, each cut from 1e20 to the
    // largest amount before they are added.
    EXPECT_EQ(chipsInPlay(players, config), 6 * kLargestAmount) << "each stack at the largest chip count";

    // The patch sets the name alone, so the out-of-range fields show whether an unrelated edit
    // alters them.
    TournamentConfigPatch rename;
    rename.name = QStringLiteral("Новый");
    tournament.updateConfig(rename);
    const Json written = stored(kTournamentStorageKey).at("config");
    EXPECT_EQ(written.at("name"), "Новый");
    EXPECT_EQ(written.at("buyIn"), -500) << "not edited: written back as it was";
    EXPECT_EQ(written.at("clubPercent"), 150);
    EXPECT_EQ(written.at("guarantee"), -1);
    EXPECT_EQ(written.at("startingChips"), 1e20);
}

// A clock that runs when the program ends must come back stopped, with the time it had left,
// rather than run on through the downtime.
TEST_F(KeptGameStores, ClockComesBackPausedOnItsEntry) {
    {
        TimerStore timer(clock);
        bindTimerStore(timer, storage);
        timer.startTimer(900'000);
        timer.skipToLevel(4, 600'000);
        // Takes 120'000 from the 600'000 of entry 4, which leaves 480'000; the tick moves this
        // into the state.
        clock.advance(120'000);
        timer.tick(clock.nowMs());
        timer.pauseTimer();
        timer.resumeTimer();  // running when the program ends
    }
    // Comparing the whole record also proves that no running flag or start time is kept. The clock
    // has not advanced since the tick, so `interruptedAt` equals its present steady time.
    EXPECT_EQ(stored(kTimerStorageKey), (Json{{"currentLevelIndex", 4},
                                              {"timeRemainingMs", 480'000},
                                              {"totalElapsedMs", 120'000},
                                              {"totalElapsedBeforePause", 120'000},
                                              {"interruptedAt", clock.steadyMs()}}));
    TimerStore restarted(clock);
    bindTimerStore(restarted, storage);
    EXPECT_FALSE(restarted.state().isRunning);
    EXPECT_EQ(restarted.state().startedAt, std::nullopt);
    EXPECT_EQ(restarted.state().tournamentStartedAt, std::nullopt);
    EXPECT_EQ(restarted.state().currentLevelIndex, 4);
    EXPECT_EQ(restarted.state().timeRemainingMs, 480'000);
    EXPECT_EQ(restarted.state().totalElapsedMs, 120'000);
}

// One player has a database id, a rebuy and a card payment, the other has no id and is eliminated,
// so the comparison covers set and unset fields alike.
TEST_F(KeptGameStores, RosterComesBackAsItWas) {
    PlayersState before;
    {
        PlayersStore players(clock);
        bindPlayersStore(players, storage);
        const QString anna = players.addPlayer(QStringLiteral("Анна"), QStringLiteral("db-7"));
        const QString boris = players.addPlayer(QStringLiteral("Борис"));
        players.addRebuy(anna);
        players.markPaid(anna, 400, PaymentMethod::Card);
        players.eliminatePlayer(boris);
        // Copied while the first store still exists; the restarted one must equal it in full, with
        // no field left out.
        before = players.state();
    }
    PlayersStore restarted(clock);
    bindPlayersStore(restarted, storage);
    EXPECT_EQ(restarted.state(), before);
}

}  // namespace

#include "kept_state_test.moc"
