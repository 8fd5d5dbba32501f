#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "src/base/Result.h"

class SettingsStore;
class SoundCues;

// The largest sound file the operator may upload: it is kept in memory as a data URL (a third larger) and
// decoded whole.
inline constexpr qint64 kMaxCustomSoundBytes = 20LL * 1024 * 1024;

// Why an uploaded sound was not taken.
enum class SoundUploadRefusal { TooLarge, Unreadable, NotAudio };

// A sound file read whole: its bytes and the same as a data URL.
struct SoundFile {
    QByteArray bytes;
    QString dataUrl;
};

// Reads the file at `path`, refusing it above kMaxCustomSoundBytes before anything is read.
Result<SoundFile> readSoundFile(const QString& path, SoundUploadRefusal* why);

// Takes the file at `path` as the custom level-up sound when it is small enough and decodes as audio: then
// it is stored with setCustomSoundDataUrl (which selects the preset "custom"). A refused file changes
// nothing. `done` gets nullopt when the file was taken, else why not; right away when the file is refused
// on reading, after decoding otherwise. The settings change even when the caller is gone by then.
void uploadCustomSound(const QString& path, SettingsStore& settings, SoundCues& cues,
                       std::function<void(std::optional<SoundUploadRefusal>)> done);
