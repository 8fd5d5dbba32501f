#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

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
    void speak(const Utterance& utterance) override {
        log.push_back(QStringLiteral("speak: ") + utterance.text);
        utterances.push_back(utterance);
        speaking = utterance.text;
    }
    void cancel() override {
        log.push_back(QStringLiteral("cancel"));
        speaking.reset();
    }
    void setVoices(QList<SpeechVoice> voices) {
        voiceList = std::move(voices);
        Q_EMIT voicesChanged();
    }

    QList<SpeechVoice> voiceList;
    QStringList log;
    std::vector<Utterance> utterances;
    std::optional<QString> speaking;
};

const SpeechVoice kEnglish{QStringLiteral("English"), QStringLiteral("en-us"), QStringLiteral("gmw/en-US")};
const SpeechVoice kRussian{QStringLiteral("Russian"), QStringLiteral("ru"), QStringLiteral("zle/ru")};
const SpeechVoice kUkrainian{QStringLiteral("Ukrainian"), QStringLiteral("uk"), QStringLiteral("zle/uk")};

struct AnnouncerFixture {
    SettingsStore settings;
    EventBus bus;
    FakeSpeechEngine engine;
    VoiceAnnouncer announcer{settings, bus, engine};

    AnnouncerFixture() { engine.voiceList = {kEnglish, kUkrainian}; }

    void setSpeech(const SpeechSettings& speech) {
        SettingsState state = settings.state();
        state.speech = speech;
        settings.replaceState(state);
    }
    void send(const char* event, const Json& payload) { bus.send(QString::fromLatin1(event), payload); }
    void deliver(const char* event, const Json& payload) {
        send(event, payload);
        QCoreApplication::processEvents();
    }
    QStringList spoken() const {
        QStringList texts;
        for (const Utterance& u : engine.utterances) {
            texts << u.text;
        }
        return texts;
    }
};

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
        AnnouncerFixture f;
        f.deliver("level-change", c.payload);
        if (c.expected.isEmpty()) {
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
    ASSERT_EQ(f.engine.utterances.size(), 1u);
    const Utterance& u = f.engine.utterances.front();
    EXPECT_EQ(u.language, QStringLiteral("uk-UA"));
    EXPECT_DOUBLE_EQ(u.rate, 0.9);
    EXPECT_DOUBLE_EQ(u.volume, 0.35);
    EXPECT_EQ(u.voice, kUkrainian);
}

TEST(VoiceAnnouncer, WarningsFollowEitherAnnounceSwitch) {
    struct Case {
        bool levels;
        bool breaks;
        int seconds;
        QString expected;
    };
    const QString minute = QStringLiteral("Увага! Залишилась одна хвилина");
    const QString half = QStringLiteral("Увага! Залишилось тридцять секунд");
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
    EXPECT_EQ(f.spoken(), QStringList{QStringLiteral("Перерва 10 хвилин")});

    speech.announceLevels = true;
    speech.announceBreaks = false;
    f.setSpeech(speech);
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
    EXPECT_EQ(f.engine.log, (QStringList{QStringLiteral("cancel"),
                                         QStringLiteral("speak: Новий рівень: блайнди 400 на 800, анте 100"),
                                         QStringLiteral("cancel"),
                                         QStringLiteral("speak: Увага! Залишилась одна хвилина")}));
    EXPECT_EQ(f.engine.speaking, QStringLiteral("Увага! Залишилась одна хвилина"));
}

TEST(VoiceAnnouncer, FollowsTheMasterSwitchDuringAGame) {
    AnnouncerFixture f;
    f.send("timer-warning", Json{{"seconds", 60}});
    f.settings.setSpeechEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.announcer.isListening());
    f.deliver("level-change", levelChange("blind", 100, 200, 0, 900));
    EXPECT_TRUE(f.engine.log.isEmpty());

    f.settings.setSpeechEnabled(true);
    f.settings.setSpeechVolume(0.5);  // another change while on must not subscribe a second time
    f.deliver("timer-warning", Json{{"seconds", 30}});
    EXPECT_EQ(f.spoken(), QStringList{QStringLiteral("Увага! Залишилось тридцять секунд")});
}

TEST(VoiceAnnouncer, StaysUkrainianWithPlainNumbersWhateverTheLocale) {
    const QLocale previous;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Ukrainian), QLocale(QLocale::Russian)}) {
        QLocale::setDefault(locale);
        AnnouncerFixture f;
        f.deliver("level-change", levelChange("blind", 1000, 2000, 1000, 900));
        EXPECT_EQ(f.spoken(), QStringList{QStringLiteral("Новий рівень: блайнди 1000 на 2000, анте 1000")})
            << locale.name().toStdString();
    }
    QLocale::setDefault(previous);
}

TEST(SpeechPhrases, FillsEachPlaceholderOnceWithPlainDigits) {
    EXPECT_EQ(fillPhrase(QStringLiteral("{sb} на {bb} ({sb})"), {{"sb", 2500}, {"bb", 0.5}}),
              QStringLiteral("2500 на 0.5 ({sb})"));
    EXPECT_EQ(speechPhrase("projector.regClosed"), QStringLiteral("РЕЄСТРАЦІЮ ЗАКРИТО"));
    EXPECT_EQ(speechPhrase("no.such.key"), QStringLiteral("no.such.key"));
}

TEST(PickVoice, PrefersUkrainianThenRussianThenTheFirst) {
    const SpeechVoice ukrainianUa{QStringLiteral("Google українська"), QStringLiteral("uk-UA"),
                                  QStringLiteral("g")};
    struct Case {
        QList<SpeechVoice> voices;
        std::optional<SpeechVoice> expected;
    };
    const std::vector<Case> cases{
        {{kEnglish, kRussian, kUkrainian, ukrainianUa}, kUkrainian},
        {{kEnglish, ukrainianUa}, ukrainianUa},
        {{kEnglish, kRussian}, kRussian},
        {{kEnglish, {QStringLiteral("German"), QStringLiteral("de"), QStringLiteral("gmw/de")}}, kEnglish},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pickVoice(c.voices), c.expected);
    }
}

TEST(VoiceSpeaker, ChoosesTheVoiceOnceAndAgainWhenTheListChanges) {
    FakeSpeechEngine engine;
    VoiceSpeaker speaker(engine);

    // No voices yet: only the language goes with the phrase, and the next phrase looks again.
    speaker.speak(QStringLiteral("один"));
    EXPECT_EQ(engine.utterances.back().voice, std::nullopt);
    EXPECT_EQ(engine.utterances.back().language, QStringLiteral("uk-UA"));
    engine.voiceList = {kEnglish, kRussian};
    speaker.speak(QStringLiteral("два"));
    EXPECT_EQ(engine.utterances.back().voice, kRussian);

    // Once chosen it is kept, even when the engine would now offer a better one without saying so.
    engine.voiceList = {kUkrainian, kRussian};
    speaker.speak(QStringLiteral("три"));
    EXPECT_EQ(engine.utterances.back().voice, kRussian);

    // A reported change of the list chooses again.
    engine.setVoices({kEnglish, kUkrainian});
    speaker.speak(QStringLiteral("чотири"));
    EXPECT_EQ(engine.utterances.back().voice, kUkrainian);
    EXPECT_DOUBLE_EQ(engine.utterances.back().volume, 1.0);
}
