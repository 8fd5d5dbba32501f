#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "src/base/Result.h"

// A workbook described as plain data (sheets of styled cells, merges, column widths, row heights) and the one
// place that hands such a description to libxlsxwriter. Layout code builds the data and can be checked
// without opening a file; only renderXlsx() touches the library.

// Colours are 0xRRGGBB.
using XlsxColor = quint32;

struct XlsxFont {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    XlsxColor color = 0x000000;

    bool operator==(const XlsxFont&) const = default;
};

enum class XlsxLine { None, Thin, Medium };

struct XlsxEdge {
    XlsxLine line = XlsxLine::None;
    XlsxColor color = 0x000000;

    bool operator==(const XlsxEdge&) const = default;
};

struct XlsxBorders {
    XlsxEdge top;
    XlsxEdge bottom;
    XlsxEdge left;
    XlsxEdge right;

    // The same line on all four sides.
    static XlsxBorders all(XlsxLine line, XlsxColor color) {
        const XlsxEdge edge{line, color};
        return {edge, edge, edge, edge};
    }
    bool operator==(const XlsxBorders&) const = default;
};

enum class XlsxHorizontal { General, Left, Centre, Right };
enum class XlsxVertical { Bottom, Centre, Top };

struct XlsxStyle {
    XlsxFont font;
    std::optional<XlsxColor> fill;  // solid
    XlsxBorders borders;
    XlsxHorizontal horizontal = XlsxHorizontal::General;
    XlsxVertical vertical = XlsxVertical::Bottom;
    bool wrap = false;     // long text breaks into lines within the cell
    QString numberFormat;  // how a number shows, e.g. #,##0"₴"; empty: the general format

    bool operator==(const XlsxStyle&) const = default;
};

struct XlsxCell {
    std::variant<QString, double> value;
    std::optional<XlsxStyle> style;  // none: the sheet's default look

    bool isNumber() const { return std::holds_alternative<double>(value); }
    bool operator==(const XlsxCell&) const = default;
};

// Cells of one row merged from firstColumn to lastColumn (0-based); the first cell's value and style fill it.
struct XlsxMerge {
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    bool operator==(const XlsxMerge&) const = default;
};

struct XlsxSheet {
    QString name;
    std::vector<std::vector<XlsxCell>> rows;  // from row 1 down, each from column A on; empty rows stay blank
    std::vector<XlsxMerge> merges;
    std::vector<double> columnWidths;  // characters, from column A on
    std::map<int, double> rowHeights;  // points, by 0-based row

    // The cell at 0-based (row, column), or nullptr when nothing is written there.
    const XlsxCell* cell(int row, int column) const;
};

struct XlsxWorkbook {
    std::vector<XlsxSheet> sheets;
};

// The workbook as the bytes of an .xlsx file. The library writes files only: it works in a private temporary
// folder that is removed again. The error names the library's reason.
Result<QByteArray> renderXlsx(const XlsxWorkbook& workbook);

// What turns a workbook into bytes: renderXlsx where libxlsxwriter is linked (tests, tools), or renderXlsx
// reached through the workbook module (the application: libxlsxwriter brings its zip and crypto libraries,
// which every start would load).
using XlsxRenderer = Result<QByteArray> (*)(const XlsxWorkbook& workbook);

// The workbook module's entry point, the only symbol it exports: hands out the module's renderXlsx.
inline constexpr char kWorkbookModuleEntryPoint[] = "blindclock_workbook_renderer";
using WorkbookRendererEntry = XlsxRenderer (*)();
