#pragma once

#include <QString>

#include "ui/setup/StructureFile.h"
#include "ui/setup/TemplateOperations.h"

class TextLookup;

// The setup page's sentences about an import or a template file, in the interface language.

// Why an import changed nothing ("Element 3: the small blind is not a number. The structure is unchanged."),
// or how many levels it loaded.
QString structureImportMessage(const TextLookup& texts, const StructureImport& result);
// The import file could not be read at all.
QString structureUnreadableMessage(const TextLookup& texts, const QString& error);
// The template stays in the list; its file was not written, and why.
QString templateFileFailureMessage(const TextLookup& texts, const TemplateFileFailure& failure);
