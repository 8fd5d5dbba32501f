/*
 * Takes a sound file from disk to the settings in two stages. readSoundFile checks the size, reads
 * the bytes and encodes them as a data URL; uploadCustomSound then has the cues decode those bytes
 * and stores the URL only if that works. Refusals reach the caller as a reason through `done`, and
 * the details go to the log.
 */
#include "ui/settings/CustomSoundUpload.h"

#include <QDebug>
#include <QFile>
#include <QMimeDatabase>

#include "ui/clock/sound/DataUrl.h"
#include "ui/clock/sound/SoundCues.h"
#include "ui/game/SettingsStore.h"

// `why` may be null, and it is written only on a refusal.
Result<SoundFile> readSoundFile(const QString& path, SoundUploadRefusal* why) {
    const auto refuse = [why](SoundUploadRefusal refusal, const QString& reason) {
        if (why != nullptr) {
            *why = refusal;
        }
        return Result<SoundFile>::fail(reason);
    };
    QFile file(path);
    // Asked before opening, so a huge file is never read. A missing file reports size 0, passes
    // here and is refused by open().
    if (file.size() > kMaxCustomSoundBytes) {
        return refuse(SoundUploadRefusal::TooLarge, QStringLiteral("larger than 20 MiB"));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return refuse(SoundUploadRefusal::Unreadable, file.errorString());
    }
    // One byte past the limit tells a file that grew since the size was asked.
    QByteArray bytes = file.read(kMaxCustomSoundBytes + 1);
    // read() may return part of the data on an error, so the error is checked before the bytes are
    // used.
    if (file.error() != QFileDevice::NoError) {
        return refuse(SoundUploadRefusal::Unreadable, file.errorString());
    }
    // A file of exactly the limit passes; one byte more is refused.
    if (bytes.size() > kMaxCustomSoundBytes) {
        return refuse(SoundUploadRefusal::TooLarge, QStringLiteral("larger than 20 MiB"));
    }
    // Judged by name and content together. An unknown type is not refused here; decoding settles
    // whether it is audio.
    const QString mediaType = QMimeDatabase().mimeTypeForFileNameAndData(path, bytes).name();
    QString dataUrl = encodeDataUrl(mediaType, bytes);
    return Result<SoundFile>::ok({std::move(bytes), std::move(dataUrl)});
}

void uploadCustomSound(const QString& path, SettingsStore& settings, SoundCues& cues,
                       std::function<void(std::optional<SoundUploadRefusal>)> done) {
    SoundUploadRefusal why = SoundUploadRefusal::Unreadable;
    Result<SoundFile> file = readSoundFile(path, &why);
    if (!file) {
        qWarning().noquote() << "[sound] upload refused:" << path << file.error();
        // On this path `done` runs before the function returns.
        done(why);
        return;
    }
    SoundFile sound = std::move(file).value();
    SettingsStore* store = &settings;
    // Copied out first, because the callback needs the URL while the bytes are moved away into the
    // call below.
    const QString dataUrl = sound.dataUrl;
    // The cues and the settings store live as long as the application.
    cues.loadCustom(dataUrl, std::move(sound.bytes),
                    [store, dataUrl, path, done = std::move(done)](const DecodedAudio& decoded) {
                        if (!decoded) {
                            qWarning().noquote() << "[sound] upload refused:" << path << decoded.error();
                            done(SoundUploadRefusal::NotAudio);
                            return;
                        }
                        // Stored only after decoding, so a file that is not audio leaves the
                        // earlier custom sound in the settings.
                        store->setCustomSoundDataUrl(dataUrl);
                        done(std::nullopt);
                    });
}
