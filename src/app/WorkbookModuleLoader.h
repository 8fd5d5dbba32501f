#pragma once

#include "ui/workbook/XlsxWriter.h"

// Renders through the workbook module built with the application, so that libxlsxwriter with its zip and
// crypto libraries is loaded on the first export, not on every start. When the module cannot be found or
// loaded, the export fails with the reason.
Result<QByteArray> renderXlsxFromModule(const XlsxWorkbook& workbook);
