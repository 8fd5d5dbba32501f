/*
 * Links the colour constants to their style-sheet names and makes translucent variants of a
 * colour. entries() holds the one shared table and byName() searches it, so both give the same
 * colours.
 */
#include "ui/core/Palette.h"

#include <algorithm>

QColor Palette::withAlpha(QColor color, int percent) {
    // Multiplies before dividing, as percent / 100 in whole numbers would be 0 for anything under
    // 100. The result is cut, not rounded: 15 gives 3825 / 100, so 38.
    color.setAlpha(std::clamp(percent, 0, 100) * 255 / 100);
    return color;
}

const QList<Palette::Entry>& Palette::entries() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A constant without a row here cannot be found by name.
    static const QList<Entry> table{
        {QStringLiteral("bg"), background},
        {QStringLiteral("sidebar"), sidebar},
        {QStringLiteral("surface"), surface},
        {QStringLiteral("surface-raised"), surfaceRaised},
        {QStringLiteral("surface-hover"), surfaceHover},
        {QStringLiteral("border"), border},
        {QStringLiteral("border-strong"), borderStrong},
        {QStringLiteral("text"), textPrimary},
        {QStringLiteral("text-secondary"), textSecondary},
        {QStringLiteral("text-muted"), textMuted},
        {QStringLiteral("text-on-primary"), textOnPrimary},
        {QStringLiteral("green"), green},
        {QStringLiteral("green-hover"), greenHover},
        {QStringLiteral("green-soft"), greenSoft},
        {QStringLiteral("danger"), danger},
        {QStringLiteral("danger-hover"), dangerHover},
        {QStringLiteral("danger-soft"), dangerSoft},
        {QStringLiteral("warning"), warning},
        {QStringLiteral("warning-soft"), warningSoft},
        {QStringLiteral("info"), info},
        {QStringLiteral("info-soft"), infoSoft},
        {QStringLiteral("purple"), purple},
        {QStringLiteral("purple-soft"), purpleSoft},
        {QStringLiteral("pink"), pink},
        {QStringLiteral("yellow"), yellow},
        {QStringLiteral("gold"), gold},
        {QStringLiteral("silver"), silver},
        {QStringLiteral("bronze"), bronze},
        {QStringLiteral("white"), white},
        {QStringLiteral("black"), black},
    };
    return table;
}

QColor Palette::byName(QStringView name) {
    const auto& table = entries();
    // The match is exact, including case.
    const auto it = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.name == name; });
    return it == table.end() ? QColor() : it->color;
}
