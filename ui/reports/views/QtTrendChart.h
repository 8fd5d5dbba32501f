#pragma once

#include "ui/reports/views/TrendChart.h"

// The trend chart on Qt Charts. The application gets it from the chart module; tests and tools, which link
// the widgets directly, call this. Qt Charts' own headers stay inside the implementation.
TrendChart* createQtTrendChart(const TrendChartLook& look, QWidget* parent);
