/*
 * Renders a workbook to bytes through the separately loaded workbook module, or returns an error
 * with the loader's reasons.
 */
#include "src/app/WorkbookModuleLoader.h"

#include "src/app/ModuleLoading.h"

Result<QByteArray> renderXlsxFromModule(const XlsxWorkbook& workbook) {
    QString failure;
    const auto entry = reinterpret_cast<WorkbookRendererEntry>(
        loadModuleEntryPoint(QStringLiteral("blindclock-workbook"), kWorkbookModuleEntryPoint, failure));
    if (entry == nullptr) {
        return Result<QByteArray>::fail(
            QStringLiteral("the workbook module could not be loaded: %1").arg(failure));
    }
    // The entry point returns the renderer, and the second call runs it.
    return entry()(workbook);
}
