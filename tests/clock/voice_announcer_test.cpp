/*
 * Drives the spoken announcements from an event on the bus to the phrase that reaches the speech
 * engine. A fixture joins a settings store, an event bus and a recording engine to one announcer;
 * tests put JSON events on the bus, let the Qt event loop deliver them, and then compare what the
 * engine was asked to do. Sending and delivering are separate steps, because several tests change
 * a setting or add a second event between them. The later tests leave the announcer out and call
 * the phrase table, the voice choice and the speaker that remembers its voice directly.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <map>

#include "src/host/EventBus.h"
#include "ui/clock/voice/PickVoice.h"
#include "ui/clock/voice/SpeechPhrases.h"
#include "ui/clock/voice/VoiceAnnouncer.h"
#include "ui/game/SettingsStore.h"

namespace {

// Records what the announcer asks of the synthesiser, and what would be heard at the end.
class FakeSpeechEngine final : public SpeechEngine {
public:
    QList<SpeechVoice> voices() const override { return voiceList; }
    // Writes to two records: the log keeps the order of speaking and cancelling, while the
    // utterances keep language, voice, rate and volume for closer checks.
    void speak(const Utterance& utterance) override {
        log.push_back(QStringLiteral("speak: ") + utterance.text);
        utterances.push_back(utterance);
        // A new phrase simply takes the place of the last one here, so a missing cancel shows only
        // in the log, not in this field.
        speaking = utterance.text;
    }
    void cancel() override {
        log.push_back(QStringLiteral("cancel"));
        speaking.reset();
    }
    // Changes the list and reports it. Assigning voiceList directly changes it without the signal,
    // and the speaker test at the end needs both ways.
    void setVoices(QList<SpeechVoice> voices) {
        voiceList = std::move(voices);
        Q_EMIT voicesChanged();
    }

    QList<SpeechVoice> voiceList;
    QStringList log;
    std::vector<Utterance> utterances;
    // Holds the last phrase that no cancel has followed; empty when nothing would be heard.
    std::optional<QString> speaking;
};

// The voices carry tags such as "uk" or "en-us", while utterances are tagged "uk-UA" or "en-GB". A
// voice can therefore not be found by comparing the two tags for equality.
const SpeechVoice kEnglish{QStringLiteral("English"), QStringLiteral("en-us"), QStringLiteral("gmw/en-US")};
const SpeechVoice kRussian{QStringLiteral("Russian"), QStringLiteral("ru"), QStringLiteral("zle/ru")};
const SpeechVoice kUkrainian{QStringLiteral("Ukrainian"), QStringLiteral("uk"), QStringLiteral("zle/uk")};

struct AnnouncerFixture {
    SettingsStore settings;
    EventBus bus;
    FakeSpeechEngine engine;
    // Must stay the last member: it is built from the three above, so they have to exist before it
    // and be destroyed after it.
    VoiceAnnouncer announcer{settings, bus, engine};

    // Runs when the announcer already exists and sends no voicesChanged. That is enough, because
    // the voice is looked up when a phrase is spoken.
    AnnouncerFixture() { engine.voiceList = {kEnglish, kUkrainian}; }

    // Starts from a copy of the present state, so only the speech part changes and the other
    // settings keep their values.
    void setSpeech(const SpeechSettings& speech) {
        SettingsState state = settings.state();
        state.speech = speech;
        settings.replaceState(state);
    }
    // Only puts the event on the bus; the announcer acts on it once the event loop runs.
    void send(const char* event, const Json& payload) { bus.send(QString::fromLatin1(event), payload); }
    void deliver(const char* event, const Json& payload) {
        send(event, payload);
        QCoreApplication::processEvents();
    }
    // The texts in the order they were requested, including phrases that a later cancel cut off.
    QStringList spoken() const {
        QStringList texts;
        for (const Utterance& u : engine.utterances) {
            texts << u.text;
        }
        return texts;
    }
};

// All amounts and the duration go into the JSON as floating-point numbers, so the phrases must
// turn 400.0 into "400". The duration is in seconds: 600 is announced as 10 minutes.
Json levelChange(const char* type, double smallBlind, double bigBlind, double ante, double duration) {
    return Json{{"levelIndex", 1},
                {"level",
                 {{"id", "l"},
                  {"type", type},
                  {"smallBlind", smallBlind},
                  {"bigBlind", bigBlind},
                  {"ante", ante},
                  {"duration", duration}}}};
}

}  // namespace

TEST(VoiceAnnouncer, AnnouncesLevelsAndBreaksInUkrainian) {
    struct Case {
        Json payload;
        QString expected;  // empty: nothing is said
    };
    // An ante of 0 drops the ante part of the phrase. Break lengths are rounded to whole minutes:
    // 90 s is 1.5 and gives 2, 30 s is 0.5 and gives 1, 629 s is about 10.48 and gives 10. Another
    // level type, or a payload without a level, stays silent.
    const std::vector<Case> cases{
        {levelChange("blind", 400, 800, 100, 900),
         QStringLiteral("Новий рівень: блайнди 400 на 800, анте 100")},
        {levelChange("blind", 100, 200, 0, 900), QStringLiteral("Новий рівень: блайнди 100 на 200")},
        {levelChange("blind", 1000, 2000, 0, 900), QStringLiteral("Новий рівень: блайнди 1000 на 2000")},
        {levelChange("blind", 12500, 25000, 2500.0, 900),
         QStringLiteral("Новий рівень: блайнди 12500 на 25000, анте 2500")},
        {levelChange("break", 0, 0, 0, 600), QStringLiteral("Перерва 10 хвилин")},
        {levelChange("break", 0, 0, 0, 90), QStringLiteral("Перерва 2 хвилин")},  // halves round up
        {levelChange("break", 0, 0, 0, 30), QStringLiteral("Перерва 1 хвилин")},
        {levelChange("break", 0, 0, 0, 629), QStringLiteral("Перерва 10 хвилин")},
        {levelChange("registration_close", 0, 0, 0, 60), QString()},
        {Json{{"levelIndex", 4}}, QString()},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the phrases of earlier cases out of the comparison.
        AnnouncerFixture f;
        f.deliver("level-change", c.payload);
        if (c.expected.isEmpty()) {
            // Checks the log and not only the phrases: a silent event must not cancel either, or
            // it would cut off a phrase still being spoken.
            EXPECT_TRUE(f.engine.log.isEmpty()) << c.payload.dump();
        } else {
            EXPECT_EQ(f.spoken(), QStringList{c.expected}) << c.payload.dump();
        }
    }
}

TEST(VoiceAnnouncer, SpeaksUkrainianAtTheSettingsVolumeAndRate) {
    AnnouncerFixture f;
    f.send("level-change", levelChange("blind", 400, 800, 100, 900));
    f.settings.setSpeechVolume(0.35);  // read when the event arrives, not when subscribing
    QCoreApplication::processEvents();
    // Stops the test here if nothing was spoken, since front() on an empty vector is undefined.
    ASSERT_EQ(f.engine.utterances.size(), 1u);
    const Utterance& u = f.engine.utterances.front();
    EXPECT_EQ(u.language, QStringLiteral("uk-UA"));
    // The test sets no rate, so this is the one in force without any change by the operator.
    EXPECT_DOUBLE_EQ(u.rate, 0.9);
    EXPECT_DOUBLE_EQ(u.volume, 0.35);
    // The English voice stands first in the fixture's list, so this also shows that the choice
    // goes by language and not by position.
    EXPECT_EQ(u.voice, kUkrainian);
}

// A warning belongs neither to levels nor to breaks, so one switch left on is enough to hear it;
// it is silent only when both are off.
TEST(VoiceAnnouncer, WarningsFollowEitherAnnounceSwitch) {
    struct Case {
        bool levels;
        bool breaks;
        int seconds;
        QString expected;
    };
    const QString minute = QStringLiteral("Увага! Залишилась одна хвилина");
    const QString half = QStringLiteral("Увага! Залишилось тридцять секунд");
    // Only 60 and 30 seconds have a phrase. The last case has both switches on and 45 seconds, and
    // nothing is said.
    const std::vector<Case> cases{
        {true, true, 60, minute}, {true, false, 30, half}, {false, true, 60, minute},
        {false, false, 60, {}},   {false, false, 30, {}},  {true, true, 45, {}},
    };
    for (const Case& c : cases) {
        AnnouncerFixture f;
        SpeechSettings speech;
        speech.announceLevels = c.levels;
        speech.announceBreaks = c.breaks;
        f.setSpeech(speech);
        f.deliver("timer-warning", Json{{"seconds", c.seconds}});
        EXPECT_EQ(f.spoken(), c.expected.isEmpty() ? QStringList{} : QStringList{c.expected})
            << c.levels << c.breaks << c.seconds;
    }
}

TEST(VoiceAnnouncer, AnnounceSwitchesSilenceTheirOwnKind) {
    AnnouncerFixture f;
    SpeechSettings speech;
    speech.announceLevels = false;
    f.setSpeech(speech);
    f.deliver("level-change", levelChange("blind", 100, 200, 0, 900));
    f.deliver("level-change", levelChange("break", 0, 0, 0, 600));
    // Both events were delivered, so the single phrase shows that the level was dropped and the
    // break was not held back with it.
    EXPECT_EQ(f.spoken(), QStringList{QStringLiteral("Перерва 10 хвилин")});

    speech.announceLevels = true;
    speech.announceBreaks = false;
    f.setSpeech(speech);
    // spoken() reads this list, so it is emptied before the switches are tried the other way
    // round; otherwise the break phrase from above would be counted again.
    f.engine.utterances.clear();
    f.deliver("level-change", levelChange("break", 0, 0, 0, 600));
    f.deliver("level-change", levelChange("blind", 100, 200, 0, 900));
    EXPECT_EQ(f.spoken(), QStringList{QStringLiteral("Новий рівень: блайнди 100 на 200")});
}

TEST(VoiceAnnouncer, ShortEntryWarningCutsOffTheLevelAnnouncement) {
    AnnouncerFixture f;
    // A 60-second entry begins: its level change and its 60-second warning arrive together.
    f.send("level-change", levelChange("blind", 400, 800, 100, 60));
    f.send("timer-warning", Json{{"seconds", 60}});
    QCoreApplication::processEvents();
    // Each announcement cancels before it speaks, even the first, when nothing is playing yet.
    // That pair of calls lets the newest phrase win instead of waiting behind the older one.
    EXPECT_EQ(f.engine.log, (QStringList{QStringLiteral("cancel"),
                                         QStringLiteral("speak: Новий рівень: блайнди 400 на 800, анте 100"),
                                         QStringLiteral("cancel"),
                                         QStringLiteral("speak: Увага! Залишилась одна хвилина")}));
    EXPECT_EQ(f.engine.speaking, QStringLiteral("Увага! Залишилась одна хвилина"));
}

TEST(VoiceAnnouncer, FollowsTheMasterSwitchDuringAGame) {
    AnnouncerFixture f;
    f.send("timer-warning", Json{{"seconds", 60}});
    // The warning is already on the bus but not yet delivered. Switching speech off must drop it
    // too, not just the events sent afterwards.
    f.settings.setSpeechEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.announcer.isListening());
    f.deliver("level-change", levelChange("blind", 100, 200, 0, 900));
    // Covers both events: the warning that was waiting at the switch and the level change sent
    // while speech was off.
    EXPECT_TRUE(f.engine.log.isEmpty());

    f.settings.setSpeechEnabled(true);
    f.settings.setSpeechVolume(0.5);  // another change while on must not subscribe a second time
    f.deliver("timer-warning", Json{{"seconds", 30}});
    // Exactly one phrase: with a second subscription the same warning would be spoken twice.
    EXPECT_EQ(f.spoken(), QStringList{QStringLiteral("Увага! Залишилось тридцять секунд")});
}

TEST(VoiceAnnouncer, StaysUkrainianWithPlainNumbersWhateverTheLocale) {
    // A default-constructed QLocale copies the current default, which is put back at the end.
    const QLocale previous;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Ukrainian), QLocale(QLocale::Russian)}) {
        // The default locale belongs to the whole process and would reach later tests. The check
        // in this loop is an EXPECT, so a failed comparison still goes on to the line that
        // restores it.
        QLocale::setDefault(locale);
        AnnouncerFixture f;
        // Amounts of a thousand and more are needed here, as a locale's digit grouping, such as
        // "1,000", would not show in smaller ones.
        f.deliver("level-change", levelChange("blind", 1000, 2000, 1000, 900));
        EXPECT_EQ(f.spoken(), QStringList{QStringLiteral("Новий рівень: блайнди 1000 на 2000, анте 1000")})
            << locale.name().toStdString();
    }
    QLocale::setDefault(previous);
}

TEST(SpeechPhrases, FillsEachPlaceholderOnceWithPlainDigits) {
    // Only the first {sb} is filled and the second stays as text. 2500 appears without a decimal
    // part, and 0.5 with a point rather than a comma.
    EXPECT_EQ(fillPhrase(QStringLiteral("{sb} на {bb} ({sb})"), {{"sb", 2500}, {"bb", 0.5}}),
              QStringLiteral("2500 на 0.5 ({sb})"));
    EXPECT_EQ(speechPhrase(RoomLanguage::Ukrainian, "projector.regClosed"),
              QStringLiteral("РЕЄСТРАЦІЮ ЗАКРИТО"));
    // An unknown key comes back as its own text, so a missing phrase is visible instead of empty.
    EXPECT_EQ(speechPhrase(RoomLanguage::English, "no.such.key"), QStringLiteral("no.such.key"));
}

// A key missing from one language would show the key itself on the wall; a placeholder missing from one
// would leave the blinds out of what the room hears.
TEST(SpeechPhrases, EveryLanguageHasTheUkrainianKeysWithTheirPlaceholders) {
    const QStringList keys = speechPhraseKeys(RoomLanguage::Ukrainian);
    // With no keys the loop below would check nothing and still pass.
    ASSERT_FALSE(keys.isEmpty());
    const QRegularExpression placeholder(QStringLiteral("\\{[a-z]+\\}"));
    const auto placeholdersOf = [&](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
            found << match.captured();
        }
        // A translation may put its placeholders in another order, so they are sorted before
        // comparing. Repeats stay in the list, so a placeholder used twice must be used twice in
        // each language.
        found.sort();
        return found;
    };
    for (const RoomLanguage language : {RoomLanguage::Russian, RoomLanguage::English}) {
        SCOPED_TRACE(roomLanguageId(language).toStdString());
        // This finds a missing key. The check for blank text cannot, because looking up an unknown
        // key returns the key, which is not blank. The lists are compared in order as well.
        EXPECT_EQ(speechPhraseKeys(language), keys);
        for (const QString& key : keys) {
            // A named object, because the pointer handed to speechPhrase() and to the failure
            // messages points into its bytes.
            const QByteArray name = key.toLatin1();
            const QString text = speechPhrase(language, name.constData());
            EXPECT_FALSE(text.trimmed().isEmpty()) << name.constData();
            EXPECT_EQ(placeholdersOf(text),
                      placeholdersOf(speechPhrase(RoomLanguage::Ukrainian, name.constData())))
                << name.constData();
        }
    }
}

// What the room hears in each language; Ukrainian exactly as it always was.
TEST(VoiceAnnouncer, AnnouncesInTheRoomLanguageWithItsOwnVoice) {
    struct Case {
        RoomLanguage language;
        Json payload;
        int warning;  // 0: the payload is a level change
        QString expected;
    };
    const std::vector<Case> cases{
        {RoomLanguage::Ukrainian, levelChange("blind", 400, 800, 100, 900), 0,
         QStringLiteral("Новий рівень: блайнди 400 на 800, анте 100")},
        {RoomLanguage::Russian, levelChange("blind", 400, 800, 100, 900), 0,
         QStringLiteral("Новый уровень: блайнды 400 на 800, анте 100")},
        {RoomLanguage::Russian, levelChange("blind", 1000, 2000, 0, 900), 0,
         QStringLiteral("Новый уровень: блайнды 1000 на 2000")},
        {RoomLanguage::Russian, levelChange("break", 0, 0, 0, 600), 0, QStringLiteral("Перерыв 10 минут")},
        {RoomLanguage::Russian, Json{{"seconds", 60}}, 60, QStringLiteral("Внимание! Осталась одна минута")},
        {RoomLanguage::Russian, Json{{"seconds", 30}}, 30,
         QStringLiteral("Внимание! Осталось тридцать секунд")},
        {RoomLanguage::English, levelChange("blind", 400, 800, 100, 900), 0,
         QStringLiteral("New level: blinds 400 and 800, ante 100")},
        {RoomLanguage::English, levelChange("blind", 12500, 25000, 0, 900), 0,
         QStringLiteral("New level: blinds 12500 and 25000")},
        {RoomLanguage::English, levelChange("break", 0, 0, 0, 90), 0, QStringLiteral("Break, 2 minutes")},
        {RoomLanguage::English, Json{{"seconds", 60}}, 60, QStringLiteral("Attention! One minute left")},
        {RoomLanguage::English, Json{{"seconds", 30}}, 30, QStringLiteral("Attention! Thirty seconds left")},
    };
    // The language tag belongs to the room language and not to the voice found: English is tagged
    // "en-GB" even when the voice is the "en-us" one.
    const std::map<RoomLanguage, std::pair<QString, SpeechVoice>> voices{
        {RoomLanguage::Ukrainian, {QStringLiteral("uk-UA"), kUkrainian}},
        {RoomLanguage::Russian, {QStringLiteral("ru-RU"), kRussian}},
        {RoomLanguage::English, {QStringLiteral("en-GB"), kEnglish}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        AnnouncerFixture f;
        // Offers all three voices, so that each language can find its own and a fallback to
        // another one would show as a failure.
        f.engine.voiceList = {kEnglish, kRussian, kUkrainian};
        f.settings.setRoomLanguage(c.language);
        f.deliver(c.warning == 0 ? "level-change" : "timer-warning", c.payload);
        // Must be an ASSERT, since the lines below take the last utterance and there would be none
        // if nothing was spoken.
        ASSERT_EQ(f.spoken(), QStringList{c.expected});
        EXPECT_EQ(f.engine.utterances.back().language, voices.at(c.language).first);
        EXPECT_EQ(f.engine.utterances.back().voice, voices.at(c.language).second);
    }
}

TEST(PickVoice, PrefersUkrainianThenRussianThenTheFirst) {
    const SpeechVoice ukrainianUa{QStringLiteral("Google українська"), QStringLiteral("uk-UA"),
                                  QStringLiteral("g")};
    struct Case {
        QList<SpeechVoice> voices;
        std::optional<SpeechVoice> expected;
    };
    // Of two Ukrainian voices the one listed first is taken, whether its tag is "uk" or "uk-UA".
    // Without Ukrainian the Russian voice comes before the first in the list, and an empty list
    // gives no voice.
    const std::vector<Case> cases{
        {{kEnglish, kRussian, kUkrainian, ukrainianUa}, kUkrainian},
        {{kEnglish, ukrainianUa}, ukrainianUa},
        {{kEnglish, kRussian}, kRussian},
        {{kEnglish, {QStringLiteral("German"), QStringLiteral("de"), QStringLiteral("gmw/de")}}, kEnglish},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pickVoice(c.voices, RoomLanguage::Ukrainian), c.expected);
    }
}

TEST(PickVoice, EachRoomLanguageFindsItsOwnVoiceFirst) {
    const SpeechVoice caribbean{QStringLiteral("English_(Caribbean)"), QStringLiteral("en-029"),
                                QStringLiteral("gmw/en-029")};
    const SpeechVoice british{QStringLiteral("English_(Great_Britain)"), QStringLiteral("en-gb"),
                              QStringLiteral("gmw/en")};
    const SpeechVoice latvianRussian{QStringLiteral("Russian_(Latvia)"), QStringLiteral("ru-lv"),
                                     QStringLiteral("zle/ru-LV")};
    const SpeechVoice german{QStringLiteral("German"), QStringLiteral("de"), QStringLiteral("gmw/de")};
    struct Case {
        const char* what;
        RoomLanguage language;
        QList<SpeechVoice> voices;
        std::optional<SpeechVoice> expected;
    };
    // For English the order is en-gb, en-us, another English, then the first voice of the list.
    // For Russian it is plain "ru", a regional Russian, then Ukrainian. The preferred voice often
    // stands late in the list, so position alone would choose wrongly.
    const std::vector<Case> cases{
        {"British before a regional accent listed first",
         RoomLanguage::English,
         {caribbean, kEnglish, british, kRussian},
         british},
        {"American when there is no British", RoomLanguage::English, {caribbean, kEnglish}, kEnglish},
        {"any English at all", RoomLanguage::English, {german, caribbean}, caribbean},
        {"no English: the first voice", RoomLanguage::English, {german, kUkrainian}, german},
        {"plain Russian before a regional one",
         RoomLanguage::Russian,
         {kEnglish, kUkrainian, latvianRussian, kRussian},
         kRussian},
        {"a regional Russian before Ukrainian",
         RoomLanguage::Russian,
         {kUkrainian, latvianRussian},
         latvianRussian},
        {"no Russian: Ukrainian", RoomLanguage::Russian, {kEnglish, kUkrainian}, kUkrainian},
        {"none", RoomLanguage::Russian, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pickVoice(c.voices, c.language), c.expected) << c.what;
    }
}

TEST(VoiceSpeaker, ChoosesTheVoiceOnceAndAgainWhenTheListChanges) {
    FakeSpeechEngine engine;
    VoiceSpeaker speaker(engine);

    // No voices yet: only the language goes with the phrase, and the next phrase looks again.
    speaker.speak(QStringLiteral("один"), RoomLanguage::Ukrainian);
    // Finding no voice is not remembered as a choice; otherwise the next phrase would stay without
    // one although the list has been filled by then.
    EXPECT_EQ(engine.utterances.back().voice, std::nullopt);
    EXPECT_EQ(engine.utterances.back().language, QStringLiteral("uk-UA"));
    // Assigned without a signal: the speaker finds the new voices only because it has none yet and
    // looks again.
    engine.voiceList = {kEnglish, kRussian};
    speaker.speak(QStringLiteral("два"), RoomLanguage::Ukrainian);
    EXPECT_EQ(engine.utterances.back().voice, kRussian);

    // Once chosen it is kept, even when the engine would now offer a better one without saying so.
    engine.voiceList = {kUkrainian, kRussian};
    speaker.speak(QStringLiteral("три"), RoomLanguage::Ukrainian);
    EXPECT_EQ(engine.utterances.back().voice, kRussian);

    // A reported change of the list chooses again.
    engine.setVoices({kEnglish, kUkrainian});
    speaker.speak(QStringLiteral("чотири"), RoomLanguage::Ukrainian);
    EXPECT_EQ(engine.utterances.back().voice, kUkrainian);
    // No volume was passed in these calls, so the phrase goes out at full volume.
    EXPECT_DOUBLE_EQ(engine.utterances.back().volume, 1.0);

    // Another room language chooses again, tagged with that language.
    speaker.speak(QStringLiteral("five"), RoomLanguage::English);
    // The list has not changed since the last phrase; the new room language alone makes the
    // speaker drop the Ukrainian voice it was keeping.
    EXPECT_EQ(engine.utterances.back().voice, kEnglish);
    EXPECT_EQ(engine.utterances.back().language, QStringLiteral("en-GB"));
}
