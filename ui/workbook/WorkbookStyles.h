#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "ui/workbook/XlsxWriter.h"

// The look of the session workbook: its palette, fonts, borders and the four kinds of cell the sheets are
// made of, and a small builder that places cells by row and column.

namespace workbook {

inline constexpr XlsxColor kDarkBg = 0x16213E;
inline constexpr XlsxColor kHeaderBg = 0x0F3460;
inline constexpr XlsxColor kAccentBg = 0xE94560;
inline constexpr XlsxColor kGreenBg = 0x1B5E20;
inline constexpr XlsxColor kGreenLight = 0xC8E6C9;
inline constexpr XlsxColor kRedBg = 0xB71C1C;
inline constexpr XlsxColor kRedLight = 0xFFCDD2;
inline constexpr XlsxColor kBlueLight = 0xBBDEFB;
inline constexpr XlsxColor kYellowBg = 0xF57F17;
inline constexpr XlsxColor kGrayBg = 0x37474F;
inline constexpr XlsxColor kGrayLight = 0xECEFF1;
inline constexpr XlsxColor kWhite = 0xFFFFFF;
inline constexpr XlsxColor kLightGray = 0xF5F5F5;
inline constexpr XlsxColor kWarmGray = 0xFAFAFA;
inline constexpr XlsxColor kBlueBg = 0x0D47A1;

XlsxBorders thinBorder();
XlsxBorders mediumBorder();

enum class Font {
    Title,
    Subtitle,
    SectionHeader,
    Header,
    Normal,
    Bold,
    Accent,
    Green,
    Red,
    Blue,
    BigGreen,
    BigRed
};
XlsxFont font(Font which);

using Value = std::variant<QString, double>;

XlsxCell cell(Value value, XlsxStyle style);
// Text in the normal font, thin border, centred vertically.
XlsxCell label(const QString& text);
// Right-aligned, thin border, centred vertically; bold unless another font is given.
XlsxCell value(Value value, Font font = Font::Bold);
// Header font on `fill`, medium border, centred both ways.
XlsxCell columnHead(const QString& text, XlsxColor fill = kHeaderBg);
// Section header font on `fill`, medium border, centred vertically.
XlsxCell sectionHead(const QString& text, XlsxColor fill = kGrayBg);
// A cell with nothing in it and no style: it keeps a place in a row and writes nothing.
XlsxCell emptyCell();

// Places cells of one sheet by 0-based row and column, growing the rows as needed.
class SheetBuilder {
public:
    explicit SheetBuilder(const QString& name) { m_sheet.name = name; }

    void put(int row, int column, XlsxCell cell);
    void mergeAcross(int row, int firstColumn, int lastColumn);
    void setRowHeight(int row, double points) { m_sheet.rowHeights[row] = points; }
    void setColumnWidths(std::vector<double> widths) { m_sheet.columnWidths = std::move(widths); }
    XlsxSheet take() { return std::move(m_sheet); }

private:
    XlsxSheet m_sheet;
};

}  // namespace workbook
