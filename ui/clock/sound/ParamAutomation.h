#pragma once

#include <vector>

// A value that changes over time by scheduled events, evaluated like an audio parameter of a web audio graph:
// each ramp runs from the previous event's time and value to its own; after the last event the value holds.
// Times are seconds on the sound's own time line.
class ParamAutomation {
public:
    explicit ParamAutomation(double initialValue = 0) : m_initialValue(initialValue) {}

    ParamAutomation& setValueAtTime(double value, double time);
    ParamAutomation& linearRampToValueAtTime(double value, double time);
    // From a previous value of 0, or one of the other sign, the value holds until `time` and then jumps.
    ParamAutomation& exponentialRampToValueAtTime(double value, double time);

    double valueAt(double time) const;

private:
    enum class Kind { Set, Linear, Exponential };
    struct Event {
        Kind kind;
        double value;
        double time;
    };
    void insert(Event event);

    double m_initialValue;
    std::vector<Event> m_events;  // ordered by time; events of equal time keep their insertion order
};
