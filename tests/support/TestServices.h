#pragma once

#include "src/app/windows/AppServices.h"
#include "src/base/Clock.h"
#include "tests/support/TempDataDir.h"
#include "ui/reports/views/QtTrendChart.h"
#include "ui/workbook/XlsxWriter.h"

// The application's services as a test builds them: the local storage in the test's own folder, time from
// the test's clock, the reports page's chart built in rather than loaded from its module.
inline AppServices::Options testServicesOptions(const TempDataDir& data, const Clock& clock) {
    AppServices::Options options;
    options.storageFile = data.filePath(QStringLiteral("local-storage.json"));
    options.clock = &clock;
    options.trendChart = &createQtTrendChart;
    options.renderWorkbook = &renderXlsx;
    return options;
}
