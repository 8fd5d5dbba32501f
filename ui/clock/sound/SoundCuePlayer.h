#pragma once

#include "ui/clock/ClockEventListener.h"

#include <QObject>

#include "src/base/Json.h"
#include "src/host/EventBus.h"

class SettingsStore;
class SoundCues;

// Plays the cue for every level change and timer warning while sound is enabled: the break melody when a
// break begins (whatever the level-change switch says), the chosen preset for a blind level or a marker,
// and the 60- and 30-second warnings as switched on. Settings are read when an event arrives.
class SoundCuePlayer final : public QObject {
    Q_OBJECT
public:
    SoundCuePlayer(const SettingsStore& settings, EventBus& bus, SoundCues& cues, QObject* parent = nullptr);

    bool isListening() const { return m_events.isListening(); }

private:
    void followEnabled();
    void levelChanged(const Json& payload);
    void timerWarning(const Json& payload);

    const SettingsStore& m_settings;
    SoundCues& m_cues;
    ClockEventListener m_events;
};
