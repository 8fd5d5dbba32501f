/*
 * Checks that a wheel turn over a spin box, slider or combo box scrolls the page while the field
 * lacks the focus, and changes the field's value once it has it. The fixture installs the guard as
 * an event filter on the whole application and puts one field of each kind into a scroll area.
 * Both tests send the same wheel event to the three fields in turn. They share one scroll area, so
 * each round compares with figures read just before its own turn.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/core/views/WheelGuard.h"

namespace {
// A page taller than its window, with a field of each kind the wheel could change.
class WheelGuardTest : public ::testing::Test {
protected:
    WheelGuardTest() {
        qApp->installEventFilter(&guard);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        spin = new QSpinBox(page);
        spin->setRange(0, 100);
        // Values start mid-range, so a step in either direction would show.
        spin->setValue(50);
        slider = new QSlider(Qt::Horizontal, page);
        slider->setRange(0, 100);
        slider->setValue(50);
        combo = new QComboBox(page);
        combo->addItems({"a", "b", "c"});
        combo->setCurrentIndex(1);
        column->addWidget(spin);
        column->addWidget(slider);
        column->addWidget(combo);
        // Makes the page far taller than the 300-pixel window, which gives the scroll bar room to
        // move.
        column->addSpacing(3000);
        area.setWidget(page);
        area.setWidgetResizable(true);
        area.resize(400, 300);
        area.show();
        // hasFocus() is true only inside the active window.
        QApplication::setActiveWindow(&area);
    }
    ~WheelGuardTest() override { qApp->removeEventFilter(&guard); }

    // One notch of the wheel towards the user over the middle of `target`.
    static void turnWheel(QWidget* target) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        // Angle deltas count eighths of a degree, so 120 is a 15-degree notch.
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }

    int valueOf(QWidget* widget) const {
        if (widget == spin) {
            return spin->value();
        }
        if (widget == slider) {
            return slider->value();
        }
        return combo->currentIndex();
    }

    // Declared before `area`, so it outlives the widgets; the page, and the fields with it, belong
    // to `area`.
    WheelGuard guard;
    QScrollArea area;
    QSpinBox* spin = nullptr;
    QSlider* slider = nullptr;
    QComboBox* combo = nullptr;
};
}  // namespace

TEST_F(WheelGuardTest, WithoutFocusTheWheelScrollsThePageAndLeavesTheValue) {
    for (QWidget* field :
         {static_cast<QWidget*>(spin), static_cast<QWidget*>(slider), static_cast<QWidget*>(combo)}) {
        SCOPED_TRACE(field->metaObject()->className());
        // Takes the focus off the fields, whichever held it.
        area.setFocus();
        const int before = valueOf(field);
        const int scrolled = area.verticalScrollBar()->value();
        turnWheel(field);
        EXPECT_EQ(valueOf(field), before);
        EXPECT_GT(area.verticalScrollBar()->value(), scrolled);
        EXPECT_FALSE(field->hasFocus()) << "the turn must not hand it the focus";
    }
}

TEST_F(WheelGuardTest, WithFocusTheWheelChangesTheValueAndThePageStays) {
    for (QWidget* field :
         {static_cast<QWidget*>(spin), static_cast<QWidget*>(slider), static_cast<QWidget*>(combo)}) {
        SCOPED_TRACE(field->metaObject()->className());
        field->setFocus();
        // Without the focus the rest would test the opposite case, so the test stops here.
        ASSERT_TRUE(field->hasFocus());
        const int before = valueOf(field);
        const int scrolled = area.verticalScrollBar()->value();
        turnWheel(field);
        EXPECT_NE(valueOf(field), before);
        EXPECT_EQ(area.verticalScrollBar()->value(), scrolled);
    }
}
