/*
 * Checks how settings change, how they are stored and read back, and which colours an accent id
 * gives. The plain store tests call setters on a fresh SettingsStore and compare its state and the
 * number of changed signals. The persistence tests share one LocalStorage: bindSettingsStore reads
 * the stored record during the call and writes later changes back, so a second store bound to the
 * same storage sees what the first one left. A test that needs a particular record must therefore
 * put its text in storage before it binds. The last tests cover the conversion to and from JSON
 * and the colour table.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <limits>

#include "src/app/KeptStores.h"
#include "src/host/LocalStorage.h"
#include "ui/core/AccentColors.h"
#include "ui/game/SettingsStore.h"

namespace {

using Mutation = std::function<void(SettingsState&)>;

// Describes one operation twice: as the setter call and as a direct edit of the state. The test
// compares the two results, so the edit must name each field the setter is meant to touch.
struct SettingsOperationCase {
    const char* name;
    std::function<void(SettingsStore&)> operation;
    Mutation expectedChange;  // applied to the state before the operation
};

// Each operation changes exactly its member and leaves every other field (and the other record) alone.
TEST(SettingsStore, EachOperationChangesOnlyItsMember) {
    // Each row has to move its field away from the default, because a setter that changes nothing
    // sends no signal and the count of one would fail. That is why the toggles expect false: those
    // flags start as true.
    const SettingsOperationCase cases[] = {
        {"setAccentColor", [](auto& s) { s.setAccentColor("purple"); },
         [](auto& st) { st.accentColor = "purple"; }},
        {"setGameMode", [](auto& s) { s.setGameMode(GameMode::Cash); },
         [](auto& st) { st.gameMode = GameMode::Cash; }},
        {"setCurrency", [](auto& s) { s.setCurrency("₴"); }, [](auto& st) { st.currency = "₴"; }},
        {"setSoundEnabled", [](auto& s) { s.setSoundEnabled(false); },
         [](auto& st) { st.sound.enabled = false; }},
        {"setSoundVolume", [](auto& s) { s.setSoundVolume(0.25); }, [](auto& st) { st.sound.volume = 0.25; }},
        {"toggleLevelChangeSound", [](auto& s) { s.toggleLevelChangeSound(); },
         [](auto& st) { st.sound.levelChangeSound = false; }},
        {"toggleWarning60", [](auto& s) { s.toggleWarning60(); },
         [](auto& st) { st.sound.warning60s = false; }},
        {"toggleWarning30", [](auto& s) { s.toggleWarning30(); },
         [](auto& st) { st.sound.warning30s = false; }},
        {"setSoundPreset", [](auto& s) { s.setSoundPreset("horn"); },
         [](auto& st) { st.sound.levelChangeSoundPreset = "horn"; }},
        {"setCustomSoundDataUrl", [](auto& s) { s.setCustomSoundDataUrl("data:audio/wav;base64,AA=="); },
         [](auto& st) {
             // An upload changes two fields, the data and the preset, yet the count below still
             // allows only one signal for both.
             st.sound.customSoundDataUrl = "data:audio/wav;base64,AA==";
             st.sound.levelChangeSoundPreset = "custom";
         }},
        {"setSpeechEnabled", [](auto& s) { s.setSpeechEnabled(false); },
         [](auto& st) { st.speech.enabled = false; }},
        {"setSpeechVolume", [](auto& s) { s.setSpeechVolume(0.5); },
         [](auto& st) { st.speech.volume = 0.5; }},
        {"toggleAnnounceLevels", [](auto& s) { s.toggleAnnounceLevels(); },
         [](auto& st) { st.speech.announceLevels = false; }},
        {"toggleAnnounceBreaks", [](auto& s) { s.toggleAnnounceBreaks(); },
         [](auto& st) { st.speech.announceBreaks = false; }},
        {"setProjectorOpen", [](auto& s) { s.setProjectorOpen(true); },
         [](auto& st) { st.projectorOpen = true; }},
        {"setProjectorBackground", [](auto& s) { s.setProjectorBackground("data:image/png;base64,AA=="); },
         [](auto& st) { st.projectorBackground = "data:image/png;base64,AA=="; }},
        {"setRoomLanguage", [](auto& s) { s.setRoomLanguage(RoomLanguage::English); },
         [](auto& st) { st.roomLanguage = RoomLanguage::English; }},
    };
    for (const SettingsOperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each row keeps the change of one row out of the expected state of the
        // next.
        SettingsStore store;
        QSignalSpy spy(&store, &SettingsStore::changed);
        // A copy taken before the operation. Comparing whole states afterwards also catches a
        // setter that writes to a field it should leave alone.
        SettingsState expected = store.state();
        c.expectedChange(expected);
        c.operation(store);
        EXPECT_EQ(store.state(), expected);
        EXPECT_EQ(spy.count(), 1);
    }
}

// Both volume setters must apply the same limits, so each input goes through the sound and the
// speech volume.
TEST(SettingsStore, VolumesAreClampedToZeroToOne) {
    // Infinity is cut to 1 like other large values. NaN needs its own row: it compares false with
    // both limits, so a clamp built only on comparisons could let it through, and the store must
    // give 0 instead.
    const struct {
        double given;
        double stored;
    } cases[] = {{1.5, 1},
                 {-0.2, 0},
                 {0.35, 0.35},
                 {1, 1},
                 {0, 0},
                 {std::numeric_limits<double>::infinity(), 1},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        SettingsStore store;
        store.setSoundVolume(c.given);
        store.setSpeechVolume(c.given);
        EXPECT_EQ(store.state().sound.volume, c.stored);
        EXPECT_EQ(store.state().speech.volume, c.stored);
    }
}

// The preset name and the uploaded data are separate fields. An upload moves the preset from
// "bell" to "custom", while choosing "chime" afterwards moves only the preset and leaves the data
// in place.
TEST(SettingsStore, UploadSwitchesToCustomAndAnotherPresetKeepsTheUpload) {
    SettingsStore store;
    store.setSoundPreset("bell");
    store.setCustomSoundDataUrl("data:audio/mpeg;base64,SUQz");
    EXPECT_EQ(store.state().sound.levelChangeSoundPreset, QStringLiteral("custom"));
    store.setSoundPreset("chime");
    EXPECT_EQ(store.state().sound.levelChangeSoundPreset, QStringLiteral("chime"));
    EXPECT_EQ(store.state().sound.customSoundDataUrl, QStringLiteral("data:audio/mpeg;base64,SUQz"));
}

// The comparison is made on the clamped value. "$" and 0.7 equal the defaults, so they are silent;
// 3 is stored as 1 and signals; 8 also becomes 1, which is already there, so the total stays at
// one.
TEST(SettingsStore, AnOperationThatChangesNothingDoesNotNotify) {
    SettingsStore store;
    QSignalSpy spy(&store, &SettingsStore::changed);
    store.setCurrency("$");
    store.setSoundVolume(0.7);
    store.setSoundVolume(3);
    store.setSoundVolume(8);
    EXPECT_EQ(spy.count(), 1);
}

// Two instances over the same storage stand for a restart.
class SettingsPersistence : public ::testing::Test {
protected:
    // Shared by the stores a test binds. GoogleTest builds a new fixture for each test, so records
    // do not carry over from one test to another.
    LocalStorage storage{QString()};

    // Reads the settings record out of the stored text itself, bypassing the stores. This lets a
    // test tell what was written from what a store merely holds in memory.
    Json storedState() const {
        return parseJson(storage.getItem(kSettingsStorageKey).value_or(QString()))
            .value_or(Json())
            .value("state", Json());
    }
};

// With nothing stored, binding reports restored as false and leaves the defaults. The literal
// values are checked besides SettingsState{} because that comparison alone would still pass if a
// default were altered.
TEST_F(SettingsPersistence, FirstStartHasTheDefaults) {
    SettingsStore store;
    EXPECT_FALSE(bindSettingsStore(store, storage).restored);
    EXPECT_EQ(store.state(), SettingsState{});
    EXPECT_EQ(store.state().accentColor, QStringLiteral("green"));
    EXPECT_EQ(store.state().gameMode, GameMode::Tournament);
    EXPECT_EQ(store.state().currency, QStringLiteral("$"));
    EXPECT_EQ(store.state().sound.volume, 0.7);
    EXPECT_EQ(store.state().speech.volume, 0.8);
}

TEST_F(SettingsPersistence, KeptFieldsComeBackButNotTheUploadOrTheProjector) {
    {
        // This store goes away at the end of the block while the storage stays, so the restarted
        // store below can get these values only from the stored text.
        SettingsStore store;
        bindSettingsStore(store, storage);
        store.setAccentColor("red");
        store.setGameMode(GameMode::Cash);
        store.setCurrency("€");
        store.setSoundVolume(0.4);
        store.toggleWarning30();
        store.setCustomSoundDataUrl("data:audio/wav;base64,UklGRg==");
        store.setSpeechVolume(0.3);
        store.toggleAnnounceLevels();
        store.setProjectorOpen(true);
        store.setProjectorBackground("data:image/png;base64,iVBOR");
    }
    // Searching the raw text finds the uploaded data under whatever member it might have been
    // written, which a check of the known members would miss.
    const QString text = storage.getItem(kSettingsStorageKey).value();
    EXPECT_FALSE(text.contains("UklGRg")) << "the uploaded sound must not be stored";
    EXPECT_FALSE(text.contains("iVBOR"));
    const Json state = storedState();
    EXPECT_FALSE(state.contains("projectorOpen"));
    EXPECT_FALSE(state.contains("projectorBackground"));
    // The upload's member is still written, but empty, whereas the two projector members are left
    // out altogether.
    EXPECT_EQ(state.at("sound").at("customSoundDataUrl"), "");

    SettingsStore restarted;
    bindSettingsStore(restarted, storage);
    // Starts from the defaults, so the projector fields and the uploaded data, which are not set
    // here, are expected back at their defaults.
    SettingsState expected;
    expected.accentColor = "red";
    expected.gameMode = GameMode::Cash;
    expected.currency = "€";
    expected.sound.volume = 0.4;
    expected.sound.warning30s = false;
    // The preset returns as "custom" although its data does not. Code that plays the sound has to
    // expect this pair after a restart.
    expected.sound.levelChangeSoundPreset = "custom";
    expected.speech.volume = 0.3;
    expected.speech.announceLevels = false;
    EXPECT_EQ(restarted.state(), expected);
}

// A sound record without a usable preset name is repaired while binding: the preset becomes
// "chime" and the upload is dropped, but a readable volume such as 0.2 survives.
TEST_F(SettingsPersistence, SoundWithoutPresetIsRepairedAndWrittenBack) {
    // The last row has no record to take a volume from, so it expects the default 0.7.
    const struct {
        const char* name;
        const char* sound;
        double volume;
    } cases[] = {
        {"preset missing", R"({"enabled":false,"volume":0.2,"customSoundDataUrl":"data:x"})", 0.2},
        {"preset empty",
         R"({"enabled":false,"volume":0.3,"levelChangeSoundPreset":"","customSoundDataUrl":"data:x"})", 0.3},
        {"sound not a record", R"(null)", 0.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storage.setItem(kSettingsStorageKey,
                        QStringLiteral(R"({"state":{"currency":"₴","sound":%1},"version":0})").arg(c.sound));
        SettingsStore store;
        EXPECT_TRUE(bindSettingsStore(store, storage).repaired);
        EXPECT_EQ(store.state().sound.levelChangeSoundPreset, QStringLiteral("chime"));
        // The first two rows store "data:x" here, so an empty value shows that the repair discards
        // the upload rather than keeping it beside the new preset.
        EXPECT_EQ(store.state().sound.customSoundDataUrl, QString());
        EXPECT_EQ(store.state().sound.volume, c.volume);
        EXPECT_EQ(store.state().currency, QStringLiteral("₴"));
        // No setter has run, so the new preset can be in storage only because binding wrote the
        // repaired record back. The currency next to it must come through that rewrite unchanged.
        EXPECT_EQ(storedState().at("sound").at("levelChangeSoundPreset"), "chime");
        EXPECT_EQ(storedState().at("currency"), "₴");
    }
}

// A preset name alone makes the sound record acceptable. The missing members are filled in memory
// only.
TEST_F(SettingsPersistence, SoundWithAPresetIsLeftAsStored) {
    const QString stored =
        QStringLiteral(R"({"state":{"sound":{"levelChangeSoundPreset":"drum"}},"version":0})");
    storage.setItem(kSettingsStorageKey, stored);
    SettingsStore store;
    EXPECT_FALSE(bindSettingsStore(store, storage).repaired);
    EXPECT_EQ(store.state().sound.levelChangeSoundPreset, QStringLiteral("drum"));
    // Members the stored record lacks are read as their defaults.
    EXPECT_EQ(store.state().sound.volume, 0.7);
    EXPECT_TRUE(store.state().sound.enabled);
    // The text must be identical, which shows that filling in defaults while reading does not
    // cause a write.
    EXPECT_EQ(storage.getItem(kSettingsStorageKey), stored);
}

// Members this program does not know are carried along at the top level and inside both nested
// records, so saving does not strip them from the user's record.
TEST_F(SettingsPersistence, UnknownMembersSurviveARoundTrip) {
    storage.setItem(kSettingsStorageKey,
                    QStringLiteral(R"({"state":{"theme":"dark",)"
                                   R"("sound":{"levelChangeSoundPreset":"bell","fade":true},)"
                                   R"("speech":{"voice":"uk"}},"version":0})"));
    SettingsStore store;
    bindSettingsStore(store, storage);
    // The change forces the record to be written anew. Without it the storage would still hold the
    // text set above, and the checks below would prove nothing.
    store.setCurrency("₽");
    const Json state = storedState();
    EXPECT_EQ(state.at("theme"), "dark");
    EXPECT_EQ(state.at("sound").at("fade"), true);
    EXPECT_EQ(state.at("speech").at("voice"), "uk");
    EXPECT_EQ(state.at("currency"), "₽");
}

// The projector fields are skipped when reading as well as when writing, so a record that does
// contain them cannot open the projector at start.
TEST_F(SettingsPersistence, StoredProjectorFieldsAreIgnored) {
    storage.setItem(
        kSettingsStorageKey,
        QStringLiteral(R"({"state":{"projectorOpen":true,"projectorBackground":"data:img"},"version":0})"));
    SettingsStore store;
    bindSettingsStore(store, storage);
    EXPECT_FALSE(store.state().projectorOpen);
    EXPECT_EQ(store.state().projectorBackground, QString());
}

// Ids are matched exactly, including case: "Cash" reads as Tournament, and so does the number 7,
// without an error.
TEST(SettingsRecord, GameModeReadsItsTwoIdsAndFallsBackToTournament) {
    const struct {
        Json json;
        GameMode mode;
    } cases[] = {{"cash", GameMode::Cash},
                 {"tournament", GameMode::Tournament},
                 {"Cash", GameMode::Tournament},
                 {7, GameMode::Tournament}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.dump());
        const SettingsState state = SettingsState::fromJson({{"gameMode", c.json}});
        EXPECT_EQ(state.gameMode, c.mode);
    }
    // The opposite direction: the mode is written as the same lowercase id that the reader
    // accepts.
    SettingsState cash;
    cash.gameMode = GameMode::Cash;
    EXPECT_EQ(cash.toJson().at("gameMode"), "cash");
}

// The room's language is kept like the other settings; what is missing, unknown or mistyped reads as
// Ukrainian, the language the room heard before the setting existed.
TEST_F(SettingsPersistence, RoomLanguageIsKeptAndAnUnknownOneReadsAsUkrainian) {
    {
        // Sets a language other than the fallback. Ukrainian would come back even if nothing had
        // been stored, so it could not show that the choice was kept.
        SettingsStore store;
        bindSettingsStore(store, storage);
        store.setRoomLanguage(RoomLanguage::Russian);
    }
    EXPECT_EQ(storedState().at("roomLanguage"), "ru");
    SettingsStore restarted;
    bindSettingsStore(restarted, storage);
    EXPECT_EQ(restarted.state().roomLanguage, RoomLanguage::Russian);

    // Matching is exact here too, so "EN" falls back although "en" is known, and a number falls
    // back like an unknown id.
    const struct {
        const char* stored;
        RoomLanguage language;
    } cases[] = {
        {R"({"roomLanguage":"en"})", RoomLanguage::English},
        {R"({"roomLanguage":"uk"})", RoomLanguage::Ukrainian},
        {R"({})", RoomLanguage::Ukrainian},
        {R"({"roomLanguage":"de"})", RoomLanguage::Ukrainian},
        {R"({"roomLanguage":"EN"})", RoomLanguage::Ukrainian},
        {R"({"roomLanguage":2})", RoomLanguage::Ukrainian},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        storage.setItem(kSettingsStorageKey,
                        QStringLiteral(R"({"state":%1,"version":0})").arg(QString::fromUtf8(c.stored)));
        SettingsStore store;
        bindSettingsStore(store, storage);
        EXPECT_EQ(store.state().roomLanguage, c.language);
    }
}

// Pins the colours as web text, where the last two of eight digits are the alpha. Dim and glow are
// the accent itself with alpha 26 and 40, as in #3b82f6, #3b82f626 and #3b82f640.
TEST(AccentColors, TableAsTheStyleLayerReadsIt) {
    const struct {
        const char* id;
        const char* accent;
        const char* hover;
        const char* dim;
        const char* glow;
    } cases[] = {
        {"green", "#10b981", "#059669", "#10b98126", "#10b98140"},
        {"blue", "#3b82f6", "#2563eb", "#3b82f626", "#3b82f640"},
        {"red", "#ef4444", "#dc2626", "#ef444426", "#ef444440"},
        {"purple", "#a855f7", "#9333ea", "#a855f726", "#a855f740"},
        {"orange", "#10b981", "#059669", "#10b98126", "#10b98140"},  // unknown: green
        {"", "#10b981", "#059669", "#10b98126", "#10b98140"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const AccentColors& colors = accentColorsFor(c.id);
        EXPECT_EQ(webColorText(colors.accent), c.accent);
        EXPECT_EQ(webColorText(colors.hover), c.hover);
        EXPECT_EQ(webColorText(colors.dim), c.dim);
        EXPECT_EQ(webColorText(colors.glow), c.glow);
    }
    // Checks the alpha channel of the colour itself. Qt reads eight-digit colour names with the
    // alpha first, so mixing up the two orders would give a wrong colour here.
    EXPECT_EQ(accentColorsFor("blue").dim.alpha(), 0x26);
}

}  // namespace
