/*
 * Renders a workbook description to the bytes of an .xlsx file with libxlsxwriter. The library
 * writes to a file, so renderXlsx opens a workbook in a temporary folder, has writeSheet fill in
 * one sheet after another, closes it and reads the file back. One FormatTable serves all sheets
 * and hands out the library's format for a style. The first error ends the work and comes back as
 * a Result's text; once opened, the workbook is closed on success and failure alike.
 */
#include "ui/workbook/XlsxWriter.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <memory>
#include <unordered_map>

#include "src/host/AtomicFile.h"

// Null for a place outside the grid; rows can differ in length, so the column is checked against
// its own row. The pointer leads into `rows` and holds only while they are unchanged.
const XlsxCell* XlsxSheet::cell(int row, int column) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(rows.size())) {
        return nullptr;
    }
    const std::vector<XlsxCell>& cells = rows[static_cast<std::size_t>(row)];
    return column < static_cast<int>(cells.size()) ? &cells[static_cast<std::size_t>(column)] : nullptr;
}

namespace {

// Lets a style be a map key. Equal styles must hash alike, so only fields that the comparison of
// styles also looks at may go in; a field left out merely causes more collisions.
struct StyleHash {
    std::size_t operator()(const XlsxStyle& style) const {
        std::size_t seed = qHash(style.font.name);
        const auto mix = [&seed](std::size_t value) {
            // The shifts make the result depend on the order of the values, so the same numbers in
            // other fields usually give another hash.
            seed ^= value + 0x9e3779b9 + (seed << 6) + (seed >> 2);
        };
        mix(qHash(style.font.size));
        // Two flags in one number: bold alone is 1, italic alone 2, both 3.
        mix((style.font.bold ? 1U : 0U) | (style.font.italic ? 2U : 0U));
        mix(style.font.color);
        // Shifted by one to tell a black fill, whose colour is 0, from no fill at all.
        mix(style.fill.has_value() ? *style.fill + 1 : 0);
        for (const XlsxEdge& edge :
             {style.borders.top, style.borders.bottom, style.borders.left, style.borders.right}) {
            // The colour takes the low 24 bits and the line kind goes above them: kind 1 with
            // 0xBDBDBD gives 0x1BDBDBD.
            mix(static_cast<std::size_t>(edge.line) * 0x1000000 + edge.color);
        }
        // Leaves the two low bits to the vertical alignment, which keeps the pairs apart while
        // that has no more than four values.
        mix(static_cast<std::size_t>(style.horizontal) * 4 + static_cast<std::size_t>(style.vertical));
        mix(style.wrap ? 1U : 0U);
        mix(qHash(style.numberFormat));
        return seed;
    }
};

// The library reads 0 as "no colour"; black has its own value there.
lxw_color_t colorOf(XlsxColor color) {
    return color == 0 ? LXW_COLOR_BLACK : color;
}

uint8_t lineOf(XlsxLine line) {
    switch (line) {
        case XlsxLine::Thin:
            return LXW_BORDER_THIN;
        case XlsxLine::Medium:
            return LXW_BORDER_MEDIUM;
        case XlsxLine::None:
            break;
    }
    return LXW_BORDER_NONE;
}

uint8_t horizontalOf(XlsxHorizontal horizontal) {
    switch (horizontal) {
        case XlsxHorizontal::Left:
            return LXW_ALIGN_LEFT;
        case XlsxHorizontal::Centre:
            return LXW_ALIGN_CENTER;
        case XlsxHorizontal::Right:
            return LXW_ALIGN_RIGHT;
        case XlsxHorizontal::General:
            break;
    }
    // General alignment: describe() then sets none, and the spreadsheet aligns texts left and
    // numbers right by itself.
    return LXW_ALIGN_NONE;
}

// One library format per distinct style: a workbook of thousands of cells uses a few dozen formats.
class FormatTable {
public:
    explicit FormatTable(lxw_workbook* workbook) : m_workbook(workbook) {}

    // Looks the style up and creates its format on first use. A cell without a style gets null,
    // which the library takes as its default format.
    lxw_format* formatFor(const std::optional<XlsxStyle>& style) {
        if (!style) {
            return nullptr;
        }
        const auto known = m_formats.find(*style);
        if (known != m_formats.end()) {
            return known->second;
        }
        // The format belongs to the library's workbook and is freed with it, so the pointers in
        // this table are good only until workbook_close.
        lxw_format* format = workbook_add_format(m_workbook);
        describe(format, *style);
        m_formats.emplace(*style, format);
        return format;
    }

private:
    static void describe(lxw_format* format, const XlsxStyle& style) {
        // The UTF-8 bytes live just until the end of this statement; that is enough because the
        // library copies the name, as it does the number format below.
        format_set_font_name(format, style.font.name.toUtf8().constData());
        format_set_font_size(format, style.font.size);
        if (style.font.bold) {
            format_set_bold(format);
        }
        if (style.font.italic) {
            format_set_italic(format);
        }
        format_set_font_color(format, colorOf(style.font.color));
        if (style.fill) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, colorOf(*style.fill));
        }
        const XlsxBorders& borders = style.borders;
        format_set_top(format, lineOf(borders.top.line));
        format_set_bottom(format, lineOf(borders.bottom.line));
        format_set_left(format, lineOf(borders.left.line));
        format_set_right(format, lineOf(borders.right.line));
        // Colours are set only for edges that have a line to draw.
        if (borders.top.line != XlsxLine::None) {
            format_set_top_color(format, colorOf(borders.top.color));
        }
        if (borders.bottom.line != XlsxLine::None) {
            format_set_bottom_color(format, colorOf(borders.bottom.color));
        }
        if (borders.left.line != XlsxLine::None) {
            format_set_left_color(format, colorOf(borders.left.color));
        }
        if (borders.right.line != XlsxLine::None) {
            format_set_right_color(format, colorOf(borders.right.color));
        }
        if (const uint8_t horizontal = horizontalOf(style.horizontal); horizontal != LXW_ALIGN_NONE) {
            format_set_align(format, horizontal);
        }
        if (style.vertical == XlsxVertical::Centre) {
            // The same setter serves both directions: the library tells vertical from horizontal
            // by the constant, so this does not undo the horizontal alignment set above.
            format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        } else if (style.vertical == XlsxVertical::Top) {
            format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        }
        if (style.wrap) {
            format_set_text_wrap(format);
        }
        // Without a format of its own the cell keeps the library's General format.
        if (!style.numberFormat.isEmpty()) {
            format_set_num_format(format, style.numberFormat.toUtf8().constData());
        }
    }

    lxw_workbook* m_workbook;
    std::unordered_map<XlsxStyle, lxw_format*, StyleHash> m_formats;
};

// Puts the step before the library's own message, as in "merge: ..." or "cell: ...".
Result<bool> failed(const char* what, lxw_error error) {
    return Result<bool>::fail(
        QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(error))));
}

Result<bool> writeCell(lxw_worksheet* sheet, int row, int column, const XlsxCell& cell, lxw_format* format) {
    const auto r = static_cast<lxw_row_t>(row);
    const auto c = static_cast<lxw_col_t>(column);
    lxw_error error = LXW_NO_ERROR;
    // Numbers and texts go through different calls; a number written as text could not be added up
    // in a spreadsheet.
    if (const double* number = std::get_if<double>(&cell.value)) {
        error = worksheet_write_number(sheet, r, c, *number, format);
    } else {
        // An empty text with a style is a styled blank cell; without one the library leaves the cell out.
        error =
            worksheet_write_string(sheet, r, c, std::get<QString>(cell.value).toUtf8().constData(), format);
    }
    return error == LXW_NO_ERROR ? Result<bool>::ok(true) : failed("cell", error);
}

Result<bool> writeSheet(lxw_workbook* workbook, FormatTable& formats, const XlsxSheet& description) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, description.name.toUtf8().constData());
    // The library refuses names a spreadsheet would not accept, such as one longer than 31
    // characters or one already used in the workbook.
    if (sheet == nullptr) {
        return Result<bool>::fail(QStringLiteral("the sheet name \"%1\" was refused").arg(description.name));
    }
    for (std::size_t column = 0; column < description.columnWidths.size(); ++column) {
        const auto c = static_cast<lxw_col_t>(column);
        // Sets a range of one column, since each has its own width; columns past the end of the
        // list keep the default.
        worksheet_set_column(sheet, c, c, description.columnWidths[column], nullptr);
    }
    for (const auto& [row, height] : description.rowHeights) {
        worksheet_set_row(sheet, static_cast<lxw_row_t>(row), height, nullptr);
    }
    // A merge writes blanks with the first cell's format over its whole range; the first cell's value goes in
    // afterwards, so a number keeps being a number.
    for (const XlsxMerge& merge : description.merges) {
        // Null when the merge starts where no cell was placed; the range is then merged without a
        // format.
        const XlsxCell* first = description.cell(merge.row, merge.firstColumn);
        lxw_format* format = first != nullptr ? formats.formatFor(first->style) : nullptr;
        const lxw_error error = worksheet_merge_range(
            sheet, static_cast<lxw_row_t>(merge.row), static_cast<lxw_col_t>(merge.firstColumn),
            static_cast<lxw_row_t>(merge.row), static_cast<lxw_col_t>(merge.lastColumn), "", format);
        // A merge over a single cell is refused by the library, and that fails the whole sheet.
        if (error != LXW_NO_ERROR) {
            return failed("merge", error);
        }
    }
    for (std::size_t row = 0; row < description.rows.size(); ++row) {
        const std::vector<XlsxCell>& cells = description.rows[row];
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const XlsxCell& cell = cells[column];
            // Placeholder cells without text or style pass through here too. The library leaves
            // them out, so they do not overwrite the styled blanks of a merge.
            Result<bool> written = writeCell(sheet, static_cast<int>(row), static_cast<int>(column), cell,
                                             formats.formatFor(cell.style));
            if (!written) {
                return written;
            }
        }
    }
    return Result<bool>::ok(true);
}

}  // namespace

Result<QByteArray> renderXlsx(const XlsxWorkbook& workbook) {
    using Answer = Result<QByteArray>;
    // Deletes the folder with everything in it when the function returns, whichever way it does.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        return Answer::fail(QStringLiteral("no temporary folder for the workbook: ") + folder.errorString());
    }
    const QString file = QDir(folder.path()).filePath(QStringLiteral("workbook.xlsx"));
    const QByteArray path = QFile::encodeName(file);
    const QByteArray tempFolder = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    // The library's own scratch files stay in the same private folder.
    options.tmpdir = const_cast<char*>(tempFolder.constData());
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    if (book == nullptr) {
        return Answer::fail(QStringLiteral("the workbook could not be started"));
    }
    // Shared by all sheets, so a style used on two of them still makes one format.
    FormatTable formats(book);
    for (const XlsxSheet& sheet : workbook.sheets) {
        const Result<bool> written = writeSheet(book, formats, sheet);
        if (!written) {
            // Closing also frees the workbook, so it is needed here as well. Its result is ignored
            // in favour of the sheet's error, and a half-filled file goes with the folder.
            workbook_close(book);
            return Answer::fail(written.error());
        }
    }
    // The library puts the file together only now, so errors such as a full disk show up here. The
    // workbook is freed by this call even when it fails and must not be used again.
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        // Only the text of the failed result is used, since this function answers with another
        // Result type.
        return Answer::fail(failed("the workbook was not written", closed).error());
    }
    // Read while the folder still exists; it is deleted after the bytes are in the result.
    return readWholeFile(file);
}
