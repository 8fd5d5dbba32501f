/*
 * Checks how a themed push button looks and reacts, by its dynamic properties, its graphics effect
 * and the colour of real rendered pixels. The theme's style sheet is put on the application once
 * for the whole suite, and the colour tests place a button on a plain host, grab it and sample one
 * point of its face. Those samples are compared with palette colours by tolerance and not exactly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"

namespace {

// Buttons only look like anything once the style sheet is on the application.
class ButtonTest : public ::testing::Test {
protected:
    // The sheet is global to the application and costly to apply, so it is set once for the suite.
    // It is taken off again at the end so that later suites in the same process do not inherit it.
    static void SetUpTestSuite() {
        s_theme = new Theme;
        s_theme->apply(*qApp);
    }
    static void TearDownTestSuite() {
        qApp->setStyleSheet(QString());
        delete s_theme;
        s_theme = nullptr;
    }

    // The button alone on a plain background, rendered as the screen would show it.
    static QImage render(Button& button) {
        QWidget host;
        host.setAutoFillBackground(true);
        QPalette p = host.palette();
        p.setColor(QPalette::Window, Palette::background);
        host.setPalette(p);
        auto* row = new QHBoxLayout(&host);
        row->setContentsMargins(10, 10, 10, 10);
        button.setParent(&host);
        row->addWidget(&button);
        host.show();
        // Layout and style changes are settled by events, so they run before the grab; otherwise
        // the button's geometry could still be the old one.
        QApplication::processEvents();
        const QImage image = host.grab().toImage().copy(button.geometry());
        // The host deletes its children when it goes out of scope, and the button belongs to the
        // caller, often on the stack. It has to be detached first or it would be destroyed twice.
        button.setParent(nullptr);
        return image;
    }

    // A point of the button's face away from its border, rounded corners and text.
    static QColor face(const QImage& image) { return image.pixelColor(6, image.height() / 2); }

    static inline Theme* s_theme = nullptr;
};

// Sum of the channel differences, from 0 for equal colours to 765 for black against white. For
// (10, 20, 30) and (13, 18, 30) it is 3 + 2 + 0 = 5.
double distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST_F(ButtonTest, EachVariantAndSizeIsStyledThroughItsProperties) {
    const struct {
        Button::Variant variant;
        const char* id;
    } variants[] = {{Button::Variant::Primary, "primary"},
                    {Button::Variant::Secondary, "secondary"},
                    {Button::Variant::Ghost, "ghost"},
                    {Button::Variant::Danger, "danger"}};
    for (const auto& v : variants) {
        Button button(QStringLiteral("Go"), v.variant);
        EXPECT_EQ(button.property("variant").toString(), v.id);
        // No size was passed, so this pins medium as the default.
        EXPECT_EQ(button.property("buttonSize").toString(), "md");
        const QColor c = face(render(button));
        switch (v.variant) {
            case Button::Variant::Primary:
                EXPECT_LT(distance(c, Palette::green), 12) << c.name().toStdString();
                break;
            case Button::Variant::Secondary:  // a faint light fill over the background
                EXPECT_GT(c.lightness(), Palette::background.lightness() + 5) << c.name().toStdString();
                EXPECT_LT(c.lightness(), 60) << c.name().toStdString();
                break;
            case Button::Variant::Ghost:  // nothing but text until hovered
                EXPECT_LT(distance(c, Palette::background), 6) << c.name().toStdString();
                break;
            case Button::Variant::Danger: {  // a red tint: red rises well above the background, the rest
                                             // barely
                const int red = c.red() - Palette::background.red();
                EXPECT_GT(red, c.green() - Palette::background.green() + 10) << c.name().toStdString();
                EXPECT_GT(red, c.blue() - Palette::background.blue() + 10) << c.name().toStdString();
                break;
            }
        }
    }

    const struct {
        Button::Size size;
        const char* id;
    } sizes[] = {{Button::Size::Small, "sm"},
                 {Button::Size::Medium, "md"},
                 {Button::Size::Large, "lg"},
                 {Button::Size::Icon, "icon"}};
    // Each text size must be taller than the one before, so the table has to list them from small
    // to large. The icon size stands outside this order and only has to be square.
    int previousHeight = 0;
    for (const auto& s : sizes) {
        Button button(s.size == Button::Size::Icon ? QString() : QStringLiteral("Go"),
                      Button::Variant::Primary, s.size);
        button.setIconName(QStringLiteral("plus"));
        EXPECT_EQ(button.property("buttonSize").toString(), s.id);
        const QSize hint = button.sizeHint();
        if (s.size == Button::Size::Icon) {
            EXPECT_EQ(hint.width(), hint.height());
        } else {
            EXPECT_GT(hint.height(), previousHeight) << s.id;
            previousHeight = hint.height();
        }
    }
}

TEST_F(ButtonTest, ChangingTheVariantRestylesAtOnce) {
    Button button(QStringLiteral("Finish"));
    const QColor before = face(render(button));
    // With style sheets, Qt does not pick up a changed property by itself; the widget has to be
    // polished again. Rendering the same button before and after shows whether that happened.
    button.setVariant(Button::Variant::Danger);
    EXPECT_EQ(button.property("variant").toString(), "danger");
    const QColor after = face(render(button));
    EXPECT_GT(distance(before, after), 60)
        << before.name().toStdString() << " " << after.name().toStdString();
}

TEST_F(ButtonTest, DisabledButtonTakesNoClicksAndFadesWithItsIcon) {
    QWidget window;
    auto* button =
        new Button(QStringLiteral("Start"), Button::Variant::Primary, Button::Size::Large, &window);
    button->setIconName(QStringLiteral("play"));
    button->setGlow(true);
    window.show();
    QSignalSpy clicks(button, &QPushButton::clicked);

    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    // A widget holds one graphics effect at a time and setting another deletes the first, so the
    // fade takes the place of the glow while the button is disabled.
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(button->graphicsEffect());
    ASSERT_NE(fade, nullptr) << "a disabled button must fade as a whole (text and icon)";
    EXPECT_DOUBLE_EQ(fade->opacity(), 0.4);

    button->setEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    // One click in total: the click sent while the button was disabled must not turn up later.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_NE(qobject_cast<QGraphicsDropShadowEffect*>(button->graphicsEffect()), nullptr)
        << "the glow comes back once the button is enabled again";

    button->setGlow(false);
    // With the glow off and the button enabled, no effect may stay behind, not even an idle one.
    EXPECT_EQ(button->graphicsEffect(), nullptr);
}

TEST_F(ButtonTest, DisabledButtonIsDrawnFaded) {
    Button enabled(QStringLiteral("Go"));
    Button disabled(QStringLiteral("Go"));
    disabled.setEnabled(false);
    const QColor full = face(render(enabled));
    const QColor faded = face(render(disabled));
    // 40 % green over the dark background.
    const auto expected = [](int fg, int bg) { return 0.4 * fg + 0.6 * bg; };
    EXPECT_NEAR(faded.green(), expected(full.green(), Palette::background.green()), 6);
    EXPECT_NEAR(faded.red(), expected(full.red(), Palette::background.red()), 6);
}

}  // namespace
