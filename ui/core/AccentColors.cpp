/*
 * Holds the fixed table of accent colours, looks them up by id, and writes colours as web text.
 */
#include "ui/core/AccentColors.h"

namespace {
// Out of 255: 0x26 is 38, about 15 %, and 0x40 is 64, about 25 %.
constexpr int kDimAlpha = 0x26;   // 15 %
constexpr int kGlowAlpha = 0x40;  // 25 %

AccentColors makeAccent(const char* id, QRgb accent, QRgb hover) {
    QColor dim = QColor::fromRgb(accent);
    dim.setAlpha(kDimAlpha);
    QColor glow = QColor::fromRgb(accent);
    glow.setAlpha(kGlowAlpha);
    return {QString::fromLatin1(id), QColor::fromRgb(accent), QColor::fromRgb(hover), dim, glow};
}
}  // namespace

// Built on first use and kept, so references into it stay valid. The order matters: the first
// entry is the fallback for unknown ids.
const std::array<AccentColors, 4>& accentColorTable() {
    static const std::array<AccentColors, 4> table = {
        makeAccent("green", 0x10b981, 0x059669),
        makeAccent("blue", 0x3b82f6, 0x2563eb),
        makeAccent("red", 0xef4444, 0xdc2626),
        makeAccent("purple", 0xa855f7, 0x9333ea),
    };
    return table;
}

const AccentColors& accentColorsFor(const QString& id) {
    for (const AccentColors& colors : accentColorTable()) {
        if (colors.id == id) {
            return colors;
        }
    }
    return accentColorTable().front();
}

QString webColorText(const QColor& color) {
    const QString rgb = color.name(QColor::HexRgb);
    if (color.alpha() == 255) {
        return rgb;
    }
    // Web notation puts alpha last, while Qt's own HexArgb puts it first. Green at alpha 38
    // becomes "#10b98126"; the padding keeps a small alpha such as 5 at two digits, "05".
    return rgb + QStringLiteral("%1").arg(color.alpha(), 2, 16, QLatin1Char('0'));
}
