// Renders every sound cue (and, with --voice, the spoken announcements in each room language) to mono WAV
// files, so they can be listened to or compared without a display or an audio device:
//   cues OUTDIR [--volume V] [--custom FILE] [--voice]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "tools/cues/WavWriter.h"
#include "ui/clock/sound/AudioFileDecoding.h"
#include "ui/clock/sound/Cues.h"
#include "ui/clock/voice/Announcements.h"
#include "ui/clock/voice/EspeakEngine.h"
#include "ui/clock/voice/VoiceSpeaker.h"

namespace {

// Decoding, rendering and the WAV header share this rate. If one of them used another, the files
// would play at the wrong speed and pitch.
constexpr int kRate = kPreferredSampleRate;

// Keeps the event loop turning while it polls done(), so results delivered as events can arrive in
// a program that never calls exec(). The condition is tested before the clock, so one that already
// holds succeeds at once.
template <typename Done>
bool waitFor(Done done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// Keeps the last sound handed over.
class LastSoundOutput final : public SoundOutput {
public:
    // Nothing is heard: the source is kept, whatever its channel, until renderVoiceIn renders it
    // to a file. A newer sound replaces and frees the one before.
    void play(std::unique_ptr<SoundSource> source, int) override { last = std::move(source); }
    // A stop on any channel drops the kept sound, after which renderVoiceIn finds a null pointer
    // and reports the phrase as failed.
    void stopChannel(int) override { last.reset(); }
    std::unique_ptr<SoundSource> last;
};

// True only when the given file itself was decoded and written. The chime fallback also leaves a
// custom.wav but returns false, so the program still exits with 1.
bool renderCustom(const QString& file, double volume, const QDir& out) {
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "custom: cannot read %s: %s\n", qPrintable(file),
                     qPrintable(input.errorString()));
        return false;
    }
    // Two levels of result: an empty optional means no answer yet, which is what the wait below
    // tests, while a filled one may still hold a decoding error, tested after it.
    std::optional<DecodedAudio> decoded;
    QObject context;
    decodeAudioFile(input.readAll(), kRate, &context,
                    [&](DecodedAudio result) { decoded = std::move(result); });
    if (!waitFor([&] { return decoded.has_value(); }, 30'000)) {
        std::fprintf(stderr, "custom: decoding %s did not finish\n", qPrintable(file));
        return false;
    }
    if (!*decoded) {
        std::fprintf(stderr, "custom: cannot decode %s (%s); the chime would play instead\n",
                     qPrintable(file), qPrintable(decoded->error()));
        // The result of this write is not looked at, because the function reports failure either
        // way.
        writeMonoWav(out.filePath(QStringLiteral("custom.wav")), renderCue(chimeCue(volume), kRate), kRate);
        return false;
    }
    SampleSource source(decoded->value(), volume);
    return writeMonoWav(out.filePath(QStringLiteral("custom.wav")), renderSource(source, kRate), kRate);
}

// The announcement examples in `language`, as voice-<language>-<phrase>.wav.
bool renderVoiceIn(RoomLanguage language, EspeakEngine& engine, LastSoundOutput& output,
                   VoiceSpeaker& speaker, double volume, const QDir& out) {
    // Default settings, shared by the five phrases, so the examples do not depend on a saved
    // configuration.
    const SpeechSettings speech;
    auto level = [](LevelType type, double smallBlind, double bigBlind, double ante, double duration) {
        Level l;
        l.type = type;
        l.smallBlind = smallBlind;
        l.bigBlind = bigBlind;
        l.ante = ante;
        l.duration = duration;
        return l;
    };
    // The first half of each pair ends the file name, the second is the text to speak. The
    // announcement functions return an optional text.
    const std::vector<std::pair<QString, std::optional<QString>>> phrases{
        {QStringLiteral("level"),
         levelChangeAnnouncement(level(LevelType::Blind, 400, 800, 100, 900), speech, language)},
        {QStringLiteral("level-no-ante"),
         levelChangeAnnouncement(level(LevelType::Blind, 100, 200, 0, 900), speech, language)},
        {QStringLiteral("break"),
         levelChangeAnnouncement(level(LevelType::Break, 0, 0, 0, 600), speech, language)},
        {QStringLiteral("warning60"), warningAnnouncement(60, speech, language)},
        {QStringLiteral("warning30"), warningAnnouncement(30, speech, language)},
    };
    // Gives names such as voice-uk-level.wav, so the languages do not overwrite each other's
    // files.
    const QString prefix = QStringLiteral("voice-%1-").arg(roomLanguageId(language));
    bool ok = true;
    for (const auto& [phrase, text] : phrases) {
        const QString name = prefix + phrase;
        bool ready = false;
        // Connected before speak(), so a phrase that becomes ready during that call is not missed.
        const auto connection = QObject::connect(&engine, &EspeakEngine::phraseReady, [&] { ready = true; });
        speaker.speak(text.value_or(QString()), language, volume);
        const bool finished = waitFor([&] { return ready; }, 30'000);
        // The lambda refers to this pass's local flag, so the connection has to go before the pass
        // ends, on a timeout as well. Left in place, it would write to a dead variable when the
        // next phrase is ready.
        QObject::disconnect(connection);
        // Two failures end here: no signal within 30 seconds, or a signal with no sound kept. The
        // loop goes on, so one bad phrase does not cost the others.
        if (!finished || !output.last) {
            std::fprintf(stderr, "voice: %s was not synthesised\n", qPrintable(name));
            ok = false;
            continue;
        }
        // The write stands to the left of ok because && skips its right side once the left is
        // false. The other way round, one failure would stop later files from being written.
        ok = writeMonoWav(out.filePath(name + QStringLiteral(".wav")), renderSource(*output.last, kRate),
                          kRate) &&
             ok;
        std::printf("%s: %s\n", qPrintable(name), qPrintable(*text));
    }
    // Asked after the phrases, when the speaker has already been given this language to speak.
    if (const auto& voice = speaker.voice()) {
        std::printf("voice %s: %s (%s)\n", qPrintable(roomLanguageId(language)), qPrintable(voice->name),
                    qPrintable(voice->language));
    }
    return ok;
}

bool renderVoice(double volume, const QDir& out) {
    // The order matters: the engine is built on the output and the speaker on the engine, and they
    // are destroyed in reverse, so neither outlives what it was given.
    LastSoundOutput output;
    EspeakEngine engine(output);
    VoiceSpeaker speaker(engine);
    // The list of voices may be empty at first, so the event loop runs for up to ten seconds
    // before the synthesiser is given up on.
    if (!waitFor([&] { return !engine.voices().isEmpty(); }, 10'000)) {
        std::fprintf(stderr, "voice: the speech synthesiser offers no voices\n");
        return false;
    }
    bool ok = true;
    for (const RoomLanguage language :
         {RoomLanguage::Ukrainian, RoomLanguage::Russian, RoomLanguage::English}) {
        ok = renderVoiceIn(language, engine, output, speaker, volume, out) && ok;
    }
    return ok;
}

}  // namespace

// Exits with 0 when everything asked for was written, 1 when a file, the custom sound or a phrase
// failed, and 2 for bad arguments.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the sound cues to mono WAV files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("OUTDIR"), QStringLiteral("Folder for the WAV files."));
    const QCommandLineOption volumeOption(QStringLiteral("volume"),
                                          QStringLiteral("Volume 0..1 (default 0.7)."), QStringLiteral("V"),
                                          QStringLiteral("0.7"));
    const QCommandLineOption customOption(QStringLiteral("custom"),
                                          QStringLiteral("An audio file to render as the custom sound."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption voiceOption(
        QStringLiteral("voice"),
        QStringLiteral(
            "Also speak the announcement examples in every room language (voice-<uk|ru|en>-*.wav)."));
    parser.addOptions({volumeOption, customOption, voiceOption});
    parser.process(app);

    if (parser.positionalArguments().size() != 1) {
        // showHelp() ends the process, so the code below can rely on exactly one positional
        // argument.
        parser.showHelp(2);
    }
    bool volumeOk = false;
    const double volume = parser.value(volumeOption).toDouble(&volumeOk);
    if (!volumeOk || volume < 0 || volume > 1) {
        std::fprintf(stderr, "--volume must be a number from 0 to 1\n");
        return 2;
    }
    QDir out(parser.positionalArguments().front());
    // Creates the folder itself together with missing parents, and also succeeds when it already
    // exists.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    bool ok = true;
    std::vector<std::pair<QString, Cue>> cues;
    for (const QString& preset : soundPresetIds()) {
        // This preset has no built-in cue to render here; its file comes from renderCustom when
        // --custom is given.
        if (preset != QLatin1String("custom")) {
            cues.emplace_back(preset, presetCue(preset, volume));
        }
    }
    cues.emplace_back(QStringLiteral("warning60"), warning60Cue(volume));
    cues.emplace_back(QStringLiteral("warning30"), warning30Cue(volume));
    cues.emplace_back(QStringLiteral("break"), breakMelodyCue(volume));
    for (const auto& [name, cue] : cues) {
        ok = writeMonoWav(out.filePath(name + QStringLiteral(".wav")), renderCue(cue, kRate), kRate) && ok;
    }
    if (parser.isSet(customOption)) {
        ok = renderCustom(parser.value(customOption), volume, out) && ok;
    }
    if (parser.isSet(voiceOption)) {
        ok = renderVoice(volume, out) && ok;
    }
    return ok ? 0 : 1;
}
