// The reports chart as the application gets it: from its own module, loaded by path like the loader does,
// never linked in.
#include <gtest/gtest.h>

#include <QDir>
#include <QLibrary>
#include <QWidget>

#include "ui/reports/views/TrendChart.h"

TEST(ChartsModule, ExportsItsEntryPointAndDrawsTheBarsItIsGiven) {
    QLibrary module(
        QDir(QStringLiteral(BLINDCLOCK_BINARY_DIR)).filePath(QStringLiteral("blindclock-charts")));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    const auto create = reinterpret_cast<CreateTrendChartFunction>(module.resolve(kChartsModuleEntryPoint));
    ASSERT_NE(create, nullptr) << module.errorString().toStdString();

    QWidget card;
    TrendChart* chart = create(
        TrendChartLook{QStringLiteral("Прибыль"), QStringLiteral("Клубный сбор"), Qt::red, QFont()}, &card);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->widget()->parentWidget(), &card) << "the card owns the chart's widget";
    chart->showBars({300, 0, -50}, {100, 0, 20},
                    {QStringLiteral("Окт"), QStringLiteral("Ноя"), QStringLiteral("Дек")});
    EXPECT_EQ(chart->profitValues(), (QList<qreal>{300, 0, -50}));
    EXPECT_EQ(chart->clubFeeValues(), (QList<qreal>{100, 0, 20}));
    EXPECT_EQ(chart->periodLabels(),
              (QStringList{QStringLiteral("Окт"), QStringLiteral("Ноя"), QStringLiteral("Дек")}));

    // A second showing replaces the bars rather than adding to them.
    chart->showBars({5}, {1}, {QStringLiteral("Янв")});
    EXPECT_EQ(chart->profitValues(), (QList<qreal>{5}));
    EXPECT_EQ(chart->periodLabels(), (QStringList{QStringLiteral("Янв")}));
}
