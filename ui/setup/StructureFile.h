#pragma once

#include <QByteArray>
#include <QString>

#include "ui/core/records/Level.h"

// The blind structure file: a JSON array of levels with every stored member, indented by two spaces.

inline const QString kStructureFileName = QStringLiteral("blind-structure.json");

QByteArray structureExportText(const Levels& levels);

struct StructureImport {
    enum class Outcome {
        Levels,            // `levels` replaces the structure
        Ignored,           // not an array, or an empty one: nothing changes, nothing is logged
        InvalidJson,       // "Invalid JSON file"
        InvalidStructure,  // "Invalid blind level structure in JSON"
    };
    Outcome outcome = Outcome::Ignored;
    Levels levels;
    // How many elements came without a usable id or repeated an earlier one and were given a fresh id.
    int repairedIds = 0;
};

// Reads a structure file's bytes (UTF-8, a leading byte-order mark allowed). Every element must be an object
// whose "type" is a known type text and whose "duration" is a number above 0; blind levels also need numeric
// "smallBlind", "bigBlind" and "ante", none below 0. Elements are kept as they are, unknown members and
// fractions included, except that an element without a text id, or repeating an earlier element's id, gets a
// fresh one: rows are edited, removed and dragged by id.
StructureImport parseStructureFile(const QByteArray& bytes);

// The diagnostic log line for a failed import; empty for outcomes that log nothing.
QString structureImportLogText(StructureImport::Outcome outcome);
