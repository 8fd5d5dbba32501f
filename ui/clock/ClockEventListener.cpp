/*
 * Takes and drops both event subscriptions together, so the first one alone can stand for the
 * listening state and repeating the same switch changes nothing.
 */
#include "ui/clock/ClockEventListener.h"

#include "ui/clock/ClockEvents.h"

void ClockEventListener::setListening(bool on) {
    if (on && !isListening()) {
        m_levelChange = m_bus.listen(kLevelChangeEvent, m_levelChanged);
        m_warning = m_bus.listen(kTimerWarningEvent, m_timerWarning);
    } else if (!on && isListening()) {
        m_levelChange.reset();
        m_warning.reset();
    }
}

bool ClockEventListener::carriesLevel(const Json& payload) {
    return payload.is_object() && payload.contains("level") && payload["level"].is_object();
}
