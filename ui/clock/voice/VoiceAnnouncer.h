#pragma once

#include "ui/clock/ClockEventListener.h"

#include <QObject>

#include "src/base/Json.h"
#include "src/host/EventBus.h"
#include "ui/clock/voice/VoiceSpeaker.h"

class SettingsStore;
class SpeechEngine;

// Speaks every level change and timer warning in the room's language while the voice is enabled, whatever
// the interface language. Settings are read when an event arrives; each announcement cuts off the one before.
class VoiceAnnouncer final : public QObject {
    Q_OBJECT
public:
    VoiceAnnouncer(const SettingsStore& settings, EventBus& bus, SpeechEngine& engine,
                   QObject* parent = nullptr);

    bool isListening() const { return m_events.isListening(); }
    const VoiceSpeaker& speaker() const { return m_speaker; }

private:
    void followEnabled();
    void levelChanged(const Json& payload);
    void timerWarning(const Json& payload);

    const SettingsStore& m_settings;
    VoiceSpeaker m_speaker;
    ClockEventListener m_events;
};
