/*
 * Checks the application theme: the style sheet filled in from a template for each accent colour,
 * the switch between accents, the fonts and the tinted icons. Sheet tests look at the generated
 * text, or let Qt parse and paint it while a message handler collects complaints. Icon tests
 * render to an image and compare its most frequent opaque colour with the tint asked for. Tests
 * that apply a theme clear the application's sheet at the end, since it is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/core/AccentColors.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Theme.h"

namespace {

// Global because a Qt message handler is a plain function without user data. It has to be cleared
// before each use.
QStringList g_styleWarnings;

// Keeps messages that mention "style" or "parse" in any case. Other messages are dropped and not
// passed on, so the handler should be installed only briefly.
void collectStyleWarnings(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QLatin1String("style"), Qt::CaseInsensitive) ||
        message.contains(QLatin1String("parse"), Qt::CaseInsensitive)) {
        g_styleWarnings.append(message);
    }
}

// The colour most of an image's opaque pixels have.
QColor dominantOpaqueColor(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Smoothed edges are partly transparent, so they are left out and only fully covered
            // pixels vote.
            if (c.alpha() == 255) {
                ++counts[c.rgb()];
            }
        }
    }
    QRgb best = 0;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // On a tie the first colour in the hash's order wins, and that order is not fixed. The
        // result is reliable only when one colour clearly leads.
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    // With no opaque pixel the result is an invalid colour, so an empty image cannot pass for a
    // black one.
    return bestCount ? QColor::fromRgb(best) : QColor();
}

TEST(ThemeStyleSheet, EveryPlaceholderIsFilledForEachAccent) {
    Theme theme;
    ASSERT_FALSE(Theme::styleSheetTemplate().isEmpty());
    for (const AccentColors& accent : accentColorTable()) {
        QStringList unfilled;
        // The list collects placeholders that got no value. The brace checks below look at the
        // text itself, so a marker that was never recognised as a placeholder is found too.
        const QString sheet = theme.styleSheet(accent.id, &unfilled);
        EXPECT_TRUE(unfilled.isEmpty())
            << accent.id.toStdString() << ": " << unfilled.join(", ").toStdString();
        EXPECT_FALSE(sheet.contains(QLatin1String("{{"))) << accent.id.toStdString();
        EXPECT_FALSE(sheet.contains(QLatin1String("}}"))) << accent.id.toStdString();
        // The accent's translucent shades appear alpha first, as style sheets read them.
        EXPECT_TRUE(sheet.contains(accent.dim.name(QColor::HexArgb))) << accent.id.toStdString();
        EXPECT_TRUE(sheet.contains(accent.accent.name(QColor::HexRgb))) << accent.id.toStdString();
    }
    EXPECT_EQ(theme.styleSheet(QStringLiteral("orange")), theme.styleSheet(QStringLiteral("green")))
        << "an unknown accent shows green";
    EXPECT_NE(theme.styleSheet(QStringLiteral("blue")), theme.styleSheet(QStringLiteral("purple")));
}

TEST(ThemeStyleSheet, ImagesItRefersToExistAndAreTinted) {
    Theme theme;
    const QString sheet = theme.styleSheet(QStringLiteral("blue"));
    // Captures what stands between "url(" and the next closing bracket, so url(a/b.svg) gives
    // a/b.svg.
    static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    int images = 0;
    for (auto it = url.globalMatch(sheet); it.hasNext(); ++images) {
        const QString path = it.next().captured(1);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray svg = file.readAll();
        // A leftover currentColor would mean that the tint was never written into the image.
        EXPECT_FALSE(svg.contains("currentColor")) << path.toStdString();
    }
    // Without this a sheet that refers to no image at all would pass, as the loop would check
    // nothing.
    EXPECT_GT(images, 0);
}

TEST(ThemeStyleSheet, AppliesWithoutParseErrors) {
    g_styleWarnings.clear();
    // Installed before the theme exists and put back after the block, so building, painting and
    // tearing down are all watched.
    const QtMessageHandler previous = qInstallMessageHandler(collectStyleWarnings);
    {
        Theme theme;
        theme.apply(*qApp);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->addWidget(new QLineEdit);
        column->addWidget(new QComboBox);
        column->addWidget(new QTableView);
        column->addWidget(new Button(QStringLiteral("Go"), Button::Variant::Danger, Button::Size::Large));
        auto* pill = new QLabel(QStringLiteral("Live"));
        setStyleProperty(pill, "pill", QStringLiteral("green"));
        column->addWidget(pill);
        page.show();
        // Grabbing makes Qt polish and paint the widgets, so rules are applied and not merely
        // stored. The second grab does the same for the sheet of the new accent.
        page.grab();
        theme.setAccentId(QStringLiteral("purple"));
        page.grab();
    }
    qInstallMessageHandler(previous);
    qApp->setStyleSheet(QString());
    EXPECT_TRUE(g_styleWarnings.isEmpty()) << g_styleWarnings.join("\n").toStdString();
}

TEST(ThemeAccent, ChangingTheAccentReappliesTheSheetOnce) {
    Theme theme;
    // Applied before the spy is made, so only signals from the accent changes below are counted.
    theme.apply(*qApp);
    QSignalSpy changes(&theme, &Theme::accentChanged);
    const QString greenSheet = qApp->styleSheet();

    theme.setAccentId(QStringLiteral("red"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(theme.accent().accent, accentColorsFor(QStringLiteral("red")).accent);
    EXPECT_NE(qApp->styleSheet(), greenSheet);
    EXPECT_EQ(qApp->styleSheet(), theme.styleSheet(QStringLiteral("red")));
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight),
              accentColorsFor(QStringLiteral("red")).accent);

    theme.setAccentId(QStringLiteral("red"));
    EXPECT_EQ(changes.count(), 1) << "the same accent again changes nothing";
    qApp->setStyleSheet(QString());
}

TEST(ThemeFonts, ClockFontHasEqualWidthDigits) {
    const QFont mono = Theme::monoFont(48);
    EXPECT_TRUE(QFontInfo(mono).fixedPitch()) << QFontInfo(mono).family().toStdString();
    const QFontMetricsF metrics(mono);
    // The width of "0" is the measure for the other digits and the colon; with equal widths a
    // running clock does not shift sideways as its digits change.
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QLatin1Char(digit)), zero) << digit;
    }
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QLatin1Char(':')), zero);

    // The text font is one that is really there, not a silent substitute.
    EXPECT_EQ(QFontInfo(Theme::uiFont()).family(), Theme::uiFontFamily());
    EXPECT_EQ(QFontInfo(mono).family(), Theme::monoFontFamily());
}

TEST(Icons, EveryIconTheScreensUseIsThereAndTakesItsTint) {
    const char* needed[] = {"clock",    "layers",    "users",       "trophy",   "history",   "database",
                            "document", "gear",      "play",        "pause",    "skip-back", "skip-forward",
                            "reset",    "user-plus", "close",       "stop",     "power",     "ban",
                            "grip",     "plus",      "upload",      "download", "trash",     "pencil",
                            "comment",  "check",     "chevron-down"};
    const QStringList available = iconNames();
    for (const char* name : needed) {
        const QString icon = QString::fromLatin1(name);
        ASSERT_TRUE(available.contains(icon)) << name;
        // Two different tints are tried, so an icon with one of these colours fixed in its drawing
        // fails on the other.
        for (const QColor& tint : {Palette::green, Palette::danger}) {
            const QImage image = tintedPixmap(icon, tint, QSize(48, 48)).toImage();
            ASSERT_FALSE(image.isNull()) << name;
            EXPECT_EQ(dominantOpaqueColor(image), tint) << name << " in " << tint.name().toStdString();
        }
    }
}

TEST(Icons, TintedIconKeepsItsColourWhenDisabledAndScales) {
    const QIcon icon = tintedIcon(QStringLiteral("gear"), Palette::warning);
    ASSERT_FALSE(icon.isNull());
    // A disabled button fades as a whole; a greyed icon inside it would fade twice.
    const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    EXPECT_EQ(dominantOpaqueColor(disabled), Palette::warning);
    EXPECT_EQ(icon.pixmap(QSize(64, 64)).size(), QSize(64, 64)) << "drawn from the vector at any size";

    // An unknown name gives a null icon and a null pixmap, which a caller can test for, and not a
    // blank picture.
    EXPECT_TRUE(tintedIcon(QStringLiteral("no-such-icon"), Palette::warning).isNull());
    EXPECT_TRUE(tintedPixmap(QStringLiteral("no-such-icon"), Palette::warning, QSize(16, 16)).isNull());
    EXPECT_FALSE(appIcon().isNull());
}

}  // namespace
