#pragma once

#include <QString>
#include <iosfwd>

#include "src/base/Json.h"
#include "src/base/Result.h"

// The JSON arguments of `--command` and `--query`: the text itself, or "-" to read it from standard input
// (a record file's text is larger than one command-line argument may be). An empty standard input is an
// empty object.
Result<Json> readJsonArguments(const QString& argument, std::istream& in);
