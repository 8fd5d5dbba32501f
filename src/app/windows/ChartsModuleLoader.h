#pragma once

#include "ui/reports/views/TrendChart.h"

// The reports page's trend chart from the module built with the application (Qt Charts stays out of the
// executable until the page is first opened). Null, with one line logged, when the module cannot be found or
// loaded: the page then shows its figures without the chart and says so.
TrendChart* createTrendChartFromModule(const TrendChartLook& look, QWidget* parent);
