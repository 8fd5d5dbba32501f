/*
 * Builds styled cells and gathers them into a sheet description in memory. The cell helpers each
 * put together a fresh style from font() and the border functions and hand it to cell();
 * SheetBuilder places the results in a grid that grows on demand and keeps merges beside it. The
 * writer later turns that description into a file.
 */
#include "ui/workbook/WorkbookStyles.h"

namespace workbook {

namespace {
constexpr XlsxColor kThinBorderColor = 0xBDBDBD;
constexpr XlsxColor kMediumBorderColor = 0x9E9E9E;

XlsxFont arial(double size, bool bold, XlsxColor color) {
    XlsxFont result;
    result.name = QStringLiteral("Arial");
    result.size = size;
    result.bold = bold;
    result.color = color;
    return result;
}
}  // namespace

XlsxBorders thinBorder() {
    return XlsxBorders::all(XlsxLine::Thin, kThinBorderColor);
}

XlsxBorders mediumBorder() {
    return XlsxBorders::all(XlsxLine::Medium, kMediumBorderColor);
}

// The switch has no default, so a compiler can warn when a new font is left out; the return below
// it covers values outside the enumeration with the normal look.
XlsxFont font(Font which) {
    switch (which) {
        case Font::Title:
            return arial(16, true, 0xFFFFFF);
        case Font::Subtitle:
            return arial(11, false, 0xB0BEC5);
        case Font::SectionHeader:
            return arial(12, true, 0xFFFFFF);
        case Font::Header:
            return arial(10, true, 0xFFFFFF);
        case Font::Normal:
            return arial(10, false, 0x212121);
        case Font::Bold:
            return arial(10, true, 0x212121);
        case Font::Accent:
            return arial(10, true, 0xE94560);
        case Font::Green:
            return arial(10, true, 0x2E7D32);
        case Font::Red:
            return arial(10, true, 0xC62828);
        case Font::Blue:
            return arial(10, true, 0x1565C0);
        case Font::BigGreen:
            return arial(14, true, 0x2E7D32);
        case Font::BigRed:
            return arial(14, true, 0xC62828);
    }
    return arial(10, false, 0x212121);
}

// Takes the style by value, so a caller can change its own copy afterwards and use it for the next
// cell.
XlsxCell cell(Value value, XlsxStyle style) {
    return XlsxCell{std::move(value), std::move(style)};
}

XlsxCell label(const QString& text) {
    XlsxStyle style;
    style.font = font(Font::Normal);
    style.borders = thinBorder();
    style.vertical = XlsxVertical::Centre;
    return cell(text, style);
}

// Sets no number format; callers with money or hours add one through the returned cell's style.
XlsxCell value(Value content, Font which) {
    XlsxStyle style;
    style.font = font(which);
    style.borders = thinBorder();
    style.horizontal = XlsxHorizontal::Right;
    style.vertical = XlsxVertical::Centre;
    return cell(std::move(content), style);
}

XlsxCell columnHead(const QString& text, XlsxColor fill) {
    XlsxStyle style;
    style.font = font(Font::Header);
    style.fill = fill;
    style.borders = mediumBorder();
    style.horizontal = XlsxHorizontal::Centre;
    style.vertical = XlsxVertical::Centre;
    return cell(text, style);
}

XlsxCell sectionHead(const QString& text, XlsxColor fill) {
    XlsxStyle style;
    style.font = font(Font::SectionHeader);
    style.fill = fill;
    style.borders = mediumBorder();
    style.vertical = XlsxVertical::Centre;
    return cell(text, style);
}

XlsxCell emptyCell() {
    return XlsxCell{QString(), std::nullopt};
}

// Row and column must be 0 or more: a negative one passes the size checks and indexes outside the
// grid. A second cell at the same place replaces the first.
void SheetBuilder::put(int row, int column, XlsxCell content) {
    auto& rows = m_sheet.rows;
    if (static_cast<int>(rows.size()) <= row) {
        // Rows skipped on the way are left without cells. The growth comes before the reference
        // below is taken, as it can move the rows in memory.
        rows.resize(static_cast<std::size_t>(row) + 1);
    }
    std::vector<XlsxCell>& cells = rows[static_cast<std::size_t>(row)];
    if (static_cast<int>(cells.size()) <= column) {
        // Fills the gap up to the column: a row given cells 0 and 3 holds empty cells at 1 and 2.
        cells.resize(static_cast<std::size_t>(column) + 1, emptyCell());
    }
    cells[static_cast<std::size_t>(column)] = std::move(content);
}

void SheetBuilder::mergeAcross(int row, int firstColumn, int lastColumn) {
    // Only noted here. The first cell is looked up when the sheet is written, so put() and
    // mergeAcross() may come in either order.
    m_sheet.merges.push_back({row, firstColumn, lastColumn});
}

}  // namespace workbook
