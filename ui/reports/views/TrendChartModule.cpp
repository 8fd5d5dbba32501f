// The entry point of the chart module, the only symbol it exports (see TrendChart.h). Built into the module
// only; in the static libraries nothing refers to it.
#include <QtGlobal>

#include "ui/reports/views/QtTrendChart.h"

extern "C" Q_DECL_EXPORT TrendChart* blindclock_create_trend_chart(const TrendChartLook& look,
                                                                   QWidget* parent) {
    return createQtTrendChart(look, parent);
}
