#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "src/base/Json.h"
#include "ui/game/records/Settings.h"

// The operator's preferences: accent colour, game mode, currency, the club's name, sound and voice options
// and the two projector fields. Every operation that changes something swaps in a new state and emits
// changed(); an operation that would change nothing emits nothing.
class SettingsStore final : public QObject {
    Q_OBJECT
public:
    using State = SettingsState;

    explicit SettingsStore(QObject* parent = nullptr) : QObject(parent) {}

    const SettingsState& state() const { return m_state; }
    void replaceState(SettingsState state);

    void setAccentColor(const QString& id);
    void setGameMode(GameMode mode);
    void setCurrency(const QString& symbol);
    // Keeps the name trimmed; empty means the workbook's banner shows the game's own name. False, and
    // nothing changes, when the trimmed name is longer than kMaxClubNameLength.
    bool setClubName(const QString& name);

    void setSoundEnabled(bool enabled);
    void setSoundVolume(double volume);  // clamped to 0..1
    void toggleLevelChangeSound();
    void toggleWarning60();
    void toggleWarning30();
    void setSoundPreset(const QString& preset);
    // Also selects the preset "custom".
    void setCustomSoundDataUrl(const QString& dataUrl);

    void setSpeechEnabled(bool enabled);
    void setSpeechVolume(double volume);  // clamped to 0..1
    void toggleAnnounceLevels();
    void toggleAnnounceBreaks();

    void setProjectorOpen(bool open);
    void setProjectorBackground(const QString& dataUrl);

    void setLiveViewEnabled(bool enabled);
    // A port outside 1024-65535 is ignored.
    void setLiveViewPort(int port);
    void setLiveViewKey(const QString& key);

    void setRoomLanguage(RoomLanguage language);

    // The fields kept across a restart, as stored: the uploaded sound is written as empty text (it can be
    // megabytes and lives in memory only) and the projector fields are left out.
    static Json keptJson(const SettingsState& state);
    // `current` with the kept fields taken from `kept`.
    static SettingsState fromKeptJson(const Json& kept, const SettingsState& current);
    // A restored `sound` without a preset gets "chime" and loses any uploaded sound. True when it mended.
    static bool repairKept(Json& kept);

Q_SIGNALS:
    void changed();

private:
    // Applies `change` to a copy of the state and swaps it in (no signal when nothing changed).
    void edit(const std::function<void(SettingsState&)>& change);
    void swapIn(SettingsState next);

    SettingsState m_state;
};
