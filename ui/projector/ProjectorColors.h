#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// The projector's own colours: its accent table differs from the console's, and its warning colours are
// those of a wall display.

// How close the current entry is to its end, by the whole seconds shown (t = remaining rounded up).
enum class ProjectorWarning { Normal, LastMinute, LastHalfMinute };

// Normal also at 0: a clock stopped at the end of the last entry is not a warning.
ProjectorWarning projectorWarning(qint64 remainingMs);

// "green", "blue", "red", "purple"; any other id is green.
QColor projectorAccentColor(const QString& id);
// The colour of the ring, the glows and the digits' glow: red, yellow, else the accent.
QColor projectorStateColor(ProjectorWarning warning, const QColor& accent);
// The digits: red, yellow, else white.
QColor projectorDigitColor(ProjectorWarning warning);

namespace ProjectorColors {
inline constexpr QColor ground{0x05, 0x0a, 0x05};       // the window under everything
inline constexpr QColor emptyGround{0x0c, 0x0e, 0x0c};  // the empty-structure screen
inline constexpr QColor red{0xef, 0x44, 0x44};
inline constexpr QColor yellow{0xea, 0xb3, 0x08};
inline constexpr QColor lightYellow{0xfd, 0xe0, 0x47};
inline constexpr QColor orange{0xf9, 0x73, 0x16};  // a paused clock: apart from the break's yellow
inline constexpr QColor blue{0x3b, 0x82, 0xf6};
inline constexpr QColor lightBlue{0x93, 0xc5, 0xfd};
inline constexpr QColor green{0x22, 0xc5, 0x5e};
inline constexpr QColor gold{0xfb, 0xbf, 0x24};
inline constexpr QColor lightGrey{0xd1, 0xd5, 0xdb};
inline constexpr QColor grey{0x9c, 0xa3, 0xaf};
inline constexpr QColor dimGrey{0x6b, 0x72, 0x80};
inline constexpr QColor white{0xff, 0xff, 0xff};
}  // namespace ProjectorColors
