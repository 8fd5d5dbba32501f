#pragma once

#include "src/app/AppServices.h"
#include "support/TempDataDir.h"
#include "ui/core/Clock.h"
#include "ui/records/XlsxWriter.h"
#include "ui/records/views/QtTrendChart.h"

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
