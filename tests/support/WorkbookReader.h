#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

#include "src/base/Json.h"

// Reads an .xlsx file back with an independent reader (Debian's python3-openpyxl) and describes it as JSON:
// {"sheets": [{"name", "merged": ["A1:E1", ...], "widths": {"A": 22.7, ...}, "heights": {"1": 30, ...},
//   "maxRow", "maxColumn", "cells": {"A1": {"value", "font": {"name", "size", "bold", "italic", "color"},
//   "fill": "16213E" | null, "border": {"left": ["thin", "BDBDBD"], ...}, "horizontal", "vertical", "wrap",
//   "numberFormat": "General" | "#,##0\"₴\"" ...}}}]}.
// Only cells with a value or a style are listed. Colours are RRGGBB. On failure the JSON is null and
// `error` says why.
inline Json readWorkbookBack(const QString& path, QString* error = nullptr) {
    static const char kScript[] = R"PY(
import json, sys
import openpyxl
from openpyxl.utils import get_column_letter

def colour(c):
    if c is None or c.type != "rgb" or c.rgb is None:
        return None
    return str(c.rgb)[-6:].upper()

def side(s):
    return [s.style, colour(s.color)] if s is not None and s.style else None

book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for ws in book.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            styled = c.has_style
            if c.value is None and not styled:
                continue
            fill = colour(c.fill.fgColor) if c.fill is not None and c.fill.fill_type == "solid" else None
            cells[c.coordinate] = {
                "value": c.value,
                "font": {"name": c.font.name, "size": c.font.sz, "bold": bool(c.font.b),
                         "italic": bool(c.font.i), "color": colour(c.font.color)},
                "fill": fill,
                "border": {k: side(getattr(c.border, k)) for k in ("left", "right", "top", "bottom")},
                "horizontal": c.alignment.horizontal,
                "vertical": c.alignment.vertical,
                "wrap": bool(c.alignment.wrap_text),
                "numberFormat": c.number_format,
            }
    widths = {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth}
    heights = {str(k): v.height for k, v in ws.row_dimensions.items() if v.height is not None}
    sheets.append({"name": ws.title, "merged": sorted(str(r) for r in ws.merged_cells.ranges),
                   "widths": widths, "heights": heights, "maxRow": ws.max_row,
                   "maxColumn": ws.max_column, "cells": cells})
print(json.dumps({"sheets": sheets}, ensure_ascii=False))
)PY";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    const bool finished = python.waitForFinished(60'000);
    const QByteArray out = python.readAllStandardOutput();
    if (!finished || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        if (error != nullptr) {
            *error = QString::fromUtf8(python.readAllStandardError());
        }
        return Json();
    }
    return Json::parse(out.toStdString());
}

// The described sheet called `name`, or null.
inline Json workbookSheet(const Json& book, const char* name) {
    for (const Json& sheet : book.at("sheets")) {
        if (sheet.at("name") == name) {
            return sheet;
        }
    }
    return Json();
}

// The described cell at `coordinate` ("B7"), or null when nothing is written there.
inline Json workbookCell(const Json& sheet, const std::string& coordinate) {
    const Json& cells = sheet.at("cells");
    return cells.contains(coordinate) ? cells.at(coordinate) : Json();
}
