// The projector's layouts at every window the room may have: a projector from 1280×720 to 4K, half of a
// screen, a small floating window, an old 5:4 display. No part may stand on another or leave the window, and
// a narrow window is filled rather than given a band of the full HD picture.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <vector>

#include "ui/projector/RoomFormat.h"
#include "ui/projector/views/CashProjectorView.h"
#include "ui/projector/views/ProjectorPainters.h"
#include "ui/projector/views/ProjectorView.h"

namespace {

const std::vector<QSize> kProjectorWindows{
    {1280, 720},  {1366, 768}, {1920, 1080}, {2560, 1440}, {3840, 2160}, {1920, 1200},
    {1280, 1024}, {960, 1080}, {1280, 1440}, {1920, 2160}, {640, 480},   {2560, 1080},
};

QString sizeName(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

void expectApart(const std::vector<std::pair<const char*, QRectF>>& parts, const QRectF& window) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(window.contains(parts[i].second)) << parts[i].first << " leaves the window";
        EXPECT_FALSE(parts[i].second.isEmpty()) << parts[i].first << " is empty";
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(parts[i].second.intersects(parts[j].second))
                << parts[i].first << " overlaps " << parts[j].first;
        }
    }
}

TEST(ProjectorLayoutTest, NoPartStandsOnAnotherAtAnyWindowSize) {
    for (const QSize& size : kProjectorWindows) {
        SCOPED_TRACE(sizeName(size).toStdString());
        const double scale = projectorScale(QSizeF(size));
        const QSizeF design = QSizeF(size) / scale;
        const QRectF window(QPointF(0, 0), design);

        const ProjectorView::Layout t = ProjectorView::layoutFor(design);
        expectApart({{"title", t.title}, {"left", t.left}, {"centre", t.centre}, {"right", t.right}}, window);
        EXPECT_TRUE(t.centre.contains(t.ring)) << "the ring leaves the centre";
        EXPECT_TRUE(t.centre.contains(t.below)) << "the blinds leave the centre";
        EXPECT_FALSE(t.ring.intersects(t.below));
        EXPECT_GE(t.ring.width(), 336) << "the ring is too small to read";

        const CashProjectorView::Layout c = CashProjectorView::layoutFor(design);
        expectApart({{"title", c.title},
                     {"banner", c.banner},
                     {"session", c.session},
                     {"blinds", c.blinds},
                     {"bottom", c.bottom}},
                    window);
    }
}

// Half of a screen is a window taller than wide: the picture fills its width instead of shrinking to the
// full HD proportions (which left it at half size in a band across the middle).
TEST(ProjectorLayoutTest, AHalfScreenWindowIsFilled) {
    const struct {
        QSize window;
        double atLeast;
    } cases[] = {
        {{960, 1080}, 0.8},    // half of a full HD screen
        {{1280, 1440}, 1.06},  // half of a 2560 × 1440 one
        {{1920, 2160}, 1.6},   // half of a 4K one
        {{1280, 1024}, 0.94},  // a 5:4 display: the height is what limits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sizeName(c.window).toStdString());
        EXPECT_GE(projectorScale(QSizeF(c.window)), c.atLeast);
    }
    // Wide windows keep the full HD design, scaled to their height.
    EXPECT_DOUBLE_EQ(projectorScale(QSizeF(1920, 1080)), 1.0);
    EXPECT_DOUBLE_EQ(projectorScale(QSizeF(3840, 2160)), 2.0);
    EXPECT_DOUBLE_EQ(projectorScale(QSizeF(1280, 720)), 720.0 / 1080.0);
}

// The sign after an amount keeps clear of its last digit, measured on the glyphs' own outlines, at every size
// the projector draws money (its tiles, prize rows and rebuy prices, from a 720p window to 4K and made
// smaller to fit) and for every currency the operator can choose.
TEST(ProjectorLayoutTest, ACurrencySignNeverTouchesTheAmount) {
    const QStringList currencies{QStringLiteral("$"),   QStringLiteral("€"),    QStringLiteral("₴"),
                                 QStringLiteral("₽"), QStringLiteral("₸"),    QStringLiteral("£"),
                                 QStringLiteral("zł"),  QStringLiteral("USDT"), QStringLiteral("₿")};
    for (const double size : {9.0, 13.0, 19.0, 31.0, 34.0, 41.0, 62.0, 80.0, 124.0, 160.0}) {
        const QFont font = projectorDigitsFont(size);
        const QFontMetricsF metrics(font);
        for (const QString& currency : currencies) {
            for (const RoomLanguage language : {RoomLanguage::Ukrainian, RoomLanguage::English}) {
                const QString text = roomMoney(250000, currency, language);
                SCOPED_TRACE((QString::number(size) + QLatin1Char(' ') + text).toStdString());
                const MoneyRun run = moneyRun(font, text, currency);
                ASSERT_EQ(run.symbol, currency);
                EXPECT_EQ(run.amount + run.symbol, text);
                const QRectF amountInk = metrics.tightBoundingRect(run.amount);
                const QRectF symbolInk = metrics.tightBoundingRect(run.symbol).translated(run.symbolLeft, 0);
                // A pixel of rounding in the outlines' own boxes.
                EXPECT_GE(symbolInk.left() - amountInk.right(), size * 0.1 - 1.0);
                EXPECT_GE(run.width, run.symbolLeft + metrics.horizontalAdvance(run.symbol) - 0.01);
                // What is made to fit is measured with the gap.
                const QFont fitted = fittedFont(font, text, run.width * 0.8, currency);
                EXPECT_LE(moneyRun(fitted, text, currency).width, run.width * 0.8 + 0.01);
            }
        }
    }
    // Text that is not money in the currency is drawn whole.
    const QFont font = projectorDigitsFont(62);
    EXPECT_TRUE(moneyRun(font, QStringLiteral("128"), QStringLiteral("$")).symbol.isEmpty());
    EXPECT_TRUE(moneyRun(font, QStringLiteral("$"), QStringLiteral("$")).symbol.isEmpty());
    EXPECT_TRUE(moneyRun(font, QStringLiteral("11:23"), QString()).symbol.isEmpty());
}

}  // namespace
