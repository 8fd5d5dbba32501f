/*
 * Keeps scheduled events sorted by time and works out the value at a given moment from the events
 * on either side of it.
 */
#include "ui/clock/sound/ParamAutomation.h"

#include <algorithm>
#include <cmath>

ParamAutomation& ParamAutomation::setValueAtTime(double value, double time) {
    insert({Kind::Set, value, time});
    return *this;
}

ParamAutomation& ParamAutomation::linearRampToValueAtTime(double value, double time) {
    insert({Kind::Linear, value, time});
    return *this;
}

ParamAutomation& ParamAutomation::exponentialRampToValueAtTime(double value, double time) {
    insert({Kind::Exponential, value, time});
    return *this;
}

void ParamAutomation::insert(Event event) {
    // A new event goes behind those of equal time, so of two events at the same time the one added
    // last decides the value from there on.
    const auto at = std::upper_bound(m_events.begin(), m_events.end(), event.time,
                                     [](double time, const Event& e) { return time < e.time; });
    m_events.insert(at, event);
}

double ParamAutomation::valueAt(double time) const {
    // The first event at or after `time` decides: a ramp interpolates towards it, anything else holds the
    // value reached by the event before.
    const auto next = std::upper_bound(m_events.begin(), m_events.end(), time,
                                       [](double t, const Event& e) { return t < e.time; });
    // An event exactly at `time` already counts as reached. Before the first event the initial
    // value applies, with ramps measured from time 0.
    double startValue = m_initialValue;
    double startTime = 0;
    if (next != m_events.begin()) {
        const Event& previous = *(next - 1);
        startValue = previous.value;
        startTime = previous.time;
    }
    if (next == m_events.end() || next->kind == Kind::Set) {
        return startValue;
    }
    const double span = next->time - startTime;
    if (span <= 0) {
        return next->value;
    }
    const double progress = std::clamp((time - startTime) / span, 0.0, 1.0);
    if (next->kind == Kind::Linear) {
        return startValue + (next->value - startValue) * progress;
    }
    // A start of 0 would divide by zero below, and a negative ratio has no real fractional power.
    if (startValue == 0 || (startValue > 0) != (next->value > 0)) {
        return startValue;
    }
    // Equal times multiply by equal factors: from 1 to 0.01, halfway gives 0.1.
    return startValue * std::pow(next->value / startValue, progress);
}
