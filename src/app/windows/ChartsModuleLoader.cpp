/*
 * Looks up the chart module's entry point on each call, casts the untyped address to
 * CreateTrendChartFunction and lets that function build the chart for the given parent.
 */
#include "src/app/windows/ChartsModuleLoader.h"

#include <QtDebug>

#include "src/app/ModuleLoading.h"

TrendChart* createTrendChartFromModule(const TrendChartLook& look, QWidget* parent) {
    QString failure;
    const auto create = reinterpret_cast<CreateTrendChartFunction>(
        loadModuleEntryPoint(QStringLiteral("blindclock-charts"), kChartsModuleEntryPoint, failure));
    if (create == nullptr) {
        qWarning().noquote() << "[reports] the chart module could not be loaded:" << failure;
        return nullptr;
    }
    return create(look, parent);
}
