#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The meaning-based colour table of the interface. The style sheet (through its {{name}} placeholders), the
// custom painters and the projector all take their colours from here, so a colour is changed in one place.
// The accent colours, which follow the operator's choice, live in AccentColors.h.
struct Palette {
    // Background layers, darkest first.
    static constexpr QColor background{0x0a, 0x0e, 0x15};     // window and main area
    static constexpr QColor sidebar{0x0d, 0x12, 0x1b};        // the navigation column
    static constexpr QColor surface{0x12, 0x18, 0x22};        // cards
    static constexpr QColor surfaceRaised{0x18, 0x1f, 0x2b};  // inputs, pop-ups, menus
    static constexpr QColor surfaceHover{0x21, 0x29, 0x37};   // hovered rows and controls
    static constexpr QColor border{0x1f, 0x28, 0x36};         // hairlines between layers
    static constexpr QColor borderStrong{0x33, 0x41, 0x55};   // input outlines, separators that must show

    // Text.
    static constexpr QColor textPrimary{0xf1, 0xf5, 0xf9};
    static constexpr QColor textSecondary{0x94, 0xa3, 0xb8};
    static constexpr QColor textMuted{0x64, 0x74, 0x8b};
    static constexpr QColor textOnPrimary{0x02, 0x2c,
                                          0x22};  // on filled green: dark reads far better than white

    // Fixed meanings. Green marks the active tab, the mode switch, the running status and primary actions,
    // and does not follow the accent.
    static constexpr QColor green{0x10, 0xb9, 0x81};
    static constexpr QColor greenHover{0x05, 0x96, 0x69};
    static constexpr QColor greenSoft{0x34, 0xd3, 0x99};  // green text on a green tint
    static constexpr QColor danger{0xef, 0x44, 0x44};
    static constexpr QColor dangerHover{0xdc, 0x26, 0x26};
    static constexpr QColor dangerSoft{0xf8, 0x71, 0x71};
    static constexpr QColor warning{0xf5, 0x9e, 0x0b};  // amber: breaks, the last minute
    static constexpr QColor warningSoft{0xfb, 0xbf, 0x24};
    static constexpr QColor info{0x3b, 0x82, 0xf6};  // blue: registration markers, card payments
    static constexpr QColor infoSoft{0x60, 0xa5, 0xfa};
    static constexpr QColor purple{0xa8, 0x55, 0xf7};
    static constexpr QColor purpleSoft{0xc0, 0x84, 0xfc};
    static constexpr QColor pink{0xec, 0x48, 0x99};
    static constexpr QColor yellow{0xea, 0xb3, 0x08};
    static constexpr QColor gold{0xfb, 0xbf, 0x24};  // prize pool figures; first place
    static constexpr QColor silver{0xd1, 0xd5, 0xdb};  // second place
    static constexpr QColor bronze{0xd9, 0x77, 0x06};  // third place
    static constexpr QColor white{0xff, 0xff, 0xff};
    static constexpr QColor black{0x00, 0x00, 0x00};

    // `color` with its alpha set to `percent` % (0..100) of full opacity.
    static QColor withAlpha(QColor color, int percent);

    // The colours under the names the style sheet uses ("bg", "text-muted", "green", ...), in table order.
    struct Entry {
        QString name;
        QColor color;
    };
    static const QList<Entry>& entries();
    // The colour of one style-sheet name; an invalid colour for an unknown name.
    static QColor byName(QStringView name);
};
