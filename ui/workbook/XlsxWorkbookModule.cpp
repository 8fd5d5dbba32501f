// The entry point of the workbook module (see XlsxWriter.h). Built into the module only; in the static
// libraries nothing refers to it.
#include <QtGlobal>

#include "ui/workbook/XlsxWriter.h"

extern "C" Q_DECL_EXPORT XlsxRenderer blindclock_workbook_renderer() {
    return &renderXlsx;
}
