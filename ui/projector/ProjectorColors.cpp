/*
 * Turns the time left in an entry into a warning level, and that level into colours. The red and
 * yellow cases live in one mapping, which the digits share with white as their fallback in place
 * of the accent.
 */
#include "ui/projector/ProjectorColors.h"

#include "ui/clock/CountdownStyle.h"

ProjectorWarning projectorWarning(qint64 remainingMs) {
    // The console's countdown and the projector's turn at the same whole seconds.
    switch (countdownTone(remainingMs)) {
        case CountdownTone::Critical:
            return ProjectorWarning::LastHalfMinute;
        case CountdownTone::Warning:
            return ProjectorWarning::LastMinute;
        // Normal leaves the switch, so the return below it also answers for a value that matches
        // no case.
        case CountdownTone::Normal:
            break;
    }
    return ProjectorWarning::Normal;
}

QColor projectorAccentColor(const QString& id) {
    if (id == QLatin1String("blue")) {
        return ProjectorColors::blue;
    }
    if (id == QLatin1String("red")) {
        return ProjectorColors::red;
    }
    if (id == QLatin1String("purple")) {
        // Spelled out here because the ProjectorColors palette has no purple.
        return QColor(0xa8, 0x55, 0xf7);
    }
    return ProjectorColors::green;
}

QColor projectorStateColor(ProjectorWarning warning, const QColor& accent) {
    switch (warning) {
        case ProjectorWarning::LastHalfMinute:
            return ProjectorColors::red;
        case ProjectorWarning::LastMinute:
            return ProjectorColors::yellow;
        case ProjectorWarning::Normal:
            break;
    }
    return accent;
}

QColor projectorDigitColor(ProjectorWarning warning) {
    return projectorStateColor(warning, ProjectorColors::white);
}
