#pragma once

#include <QString>
#include <optional>

// The file name (without ".json") a template called `name` is stored under: the last component of `name`
// read as a path, "/" and "\" both separating and a trailing separator ignored. nullopt when that component
// is not an ordinary name (empty, ".", "..", ending in "..", a bare drive such as "C:"), so a template name
// can never reach outside the templates folder.
std::optional<QString> templateFileName(const QString& name);

// The template name a directory entry stands for: its name without the extension when the extension (the
// text after the last point, unless the name begins with that point) is exactly "json"; otherwise nullopt.
std::optional<QString> templateNameOfEntry(const QString& entryName);
