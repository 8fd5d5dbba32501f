// The workbook writer as the application gets it: from its own module, loaded by path like the loader does,
// never linked in.
#include <gtest/gtest.h>

#include <QDir>
#include <QLibrary>

#include "ui/workbook/XlsxWriter.h"

TEST(WorkbookModule, HandsOutAWriterThatMakesAnXlsxFile) {
    QLibrary module(
        QDir(QStringLiteral(BLINDCLOCK_BINARY_DIR)).filePath(QStringLiteral("blindclock-workbook")));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    const auto entry = reinterpret_cast<WorkbookRendererEntry>(module.resolve(kWorkbookModuleEntryPoint));
    ASSERT_NE(entry, nullptr) << module.errorString().toStdString();
    const XlsxRenderer render = entry();
    ASSERT_NE(render, nullptr);

    XlsxSheet sheet;
    sheet.name = QStringLiteral("Отчёт");
    sheet.rows = {{XlsxCell{QStringLiteral("Фишки"), std::nullopt}, XlsxCell{1500.0, std::nullopt}}};
    const Result<QByteArray> bytes = render(XlsxWorkbook{{sheet}});
    ASSERT_TRUE(bytes.isOk()) << bytes.error().toStdString();
    EXPECT_TRUE(bytes.value().startsWith("PK")) << "an .xlsx file is a zip archive";
}
