#pragma once

#include <QByteArray>
#include <QString>

#include "ui/game/records/Level.h"

// The blind structure file: a JSON array of levels with every stored member, indented by two spaces.

inline const QString kStructureFileName = QStringLiteral("blind-structure.json");

QByteArray structureExportText(const Levels& levels);

// Why one element of a structure file is not a usable level. The view words it for the operator.
struct LevelElementFault {
    enum class Problem {
        NotAnObject,
        Missing,      // `field` is absent
        NotText,      // `field` ("type") is not a text
        UnknownType,  // `value` is a type text none of ours
        NotANumber,   // `field` is not a finite number
        Negative,     // `field` is below 0
        NotPositive,  // `field` ("duration") is 0 or below
    };
    Problem problem = Problem::NotAnObject;
    QString field;  // the member as the file names it: "type", "duration", "smallBlind", "bigBlind", "ante"
    QString value;  // UnknownType only: the type text found
};

struct StructureImport {
    enum class Outcome {
        Levels,            // `levels` replaces the structure
        InvalidJson,       // "Invalid JSON file"
        NotAList,          // the JSON is not an array: nothing changes, nothing is logged
        EmptyList,         // an empty array: nothing changes, nothing is logged
        InvalidStructure,  // "Invalid blind level structure in JSON"; `elementNumber` and `fault` say why
    };
    Outcome outcome = Outcome::NotAList;
    Levels levels;
    // How many elements came without a usable id or repeated an earlier one and were given a fresh id.
    int repairedIds = 0;
    // InvalidStructure: the first element that failed, counted from 1 as the operator counts rows.
    int elementNumber = 0;
    LevelElementFault fault;
};

// Reads a structure file's bytes (UTF-8, a leading byte-order mark allowed). Every element must be an object
// whose "type" is a known type text and whose "duration" is a number above 0; blind levels also need numeric
// "smallBlind", "bigBlind" and "ante", none below 0. Elements are kept as they are, unknown members and
// fractions included, except that an element without a text id, or repeating an earlier element's id, gets a
// fresh one: rows are edited, removed and dragged by id.
StructureImport parseStructureFile(const QByteArray& bytes);

// The diagnostic log line for a failed import; empty for outcomes that log nothing.
QString structureImportLogText(StructureImport::Outcome outcome);
