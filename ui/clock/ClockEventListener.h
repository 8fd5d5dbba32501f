#pragma once

#include <functional>

#include "src/host/EventBus.h"

// Listens to the clock's two events while switched on: what the sound cues and the voice share.
class ClockEventListener final {
public:
    using Handler = std::function<void(const Json& payload)>;

    ClockEventListener(EventBus& bus, Handler levelChanged, Handler timerWarning)
        : m_bus(bus), m_levelChanged(std::move(levelChanged)), m_timerWarning(std::move(timerWarning)) {}

    // Subscribes when `on` and not yet listening; unsubscribes when off.
    void setListening(bool on);
    bool isListening() const { return bool(m_levelChange); }

    // A "level-change" payload that carries the new entry (one without it is not announced as blinds 0/0).
    static bool carriesLevel(const Json& payload);

private:
    EventBus& m_bus;
    Handler m_levelChanged;
    Handler m_timerWarning;
    EventBus::Subscription m_levelChange;
    EventBus::Subscription m_warning;
};
