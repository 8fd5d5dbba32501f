/*
 * Checks an overlay dialog that covers its top-level window, centres a panel and asks to be closed
 * through a signal. The fixture shows a real active window with a field on the page and an open
 * modal with a field of its own, then records closeRequested. Tests send keys and clicks to chosen
 * widgets and count those requests. The modal does not go away by itself on a request: its owner
 * has to delete it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "ui/core/views/Button.h"
#include "ui/core/views/Modal.h"

namespace {

// A window with a page under the modal (holding a text field), and an open modal whose content has its own
// field.
class ModalTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(900, 640);
        auto* column = new QVBoxLayout(&window);
        pageField = new QLineEdit(&window);
        column->addWidget(pageField);
        column->addStretch();

        auto* content = new QWidget;
        auto* contentColumn = new QVBoxLayout(content);
        contentColumn->addWidget(new QLabel(QStringLiteral("Player name")));
        contentField = new QLineEdit;
        contentColumn->addWidget(contentField);

        window.show();
        window.activateWindow();
        // Focus and Tab handling need an active window. A failed assertion in SetUp() keeps the
        // test body from running with modal still null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The anchor is the page's field and not the window, so the modal has to find the
        // top-level window from it.
        modal = new Modal(pageField, QStringLiteral("Add player"), content);
        modal->open();
        QApplication::processEvents();
        closes = std::make_unique<QSignalSpy>(modal, &Modal::closeRequested);
    }

    // A left click at `pos` of the window, delivered to whatever widget is there, as a real click would be.
    void clickWindowAt(QPoint pos) {
        // childAt() gives the deepest visible child at that point, or null if there is none. The
        // click position is then mapped into that child's own coordinates.
        QWidget* target = window.childAt(pos);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&window, pos));
    }

    // The panel's geometry is used as window coordinates, which holds while the modal fills the
    // window from its top left corner.
    QPoint panelPoint(QPoint offsetInPanel) const {
        return modal->panel()->geometry().topLeft() + offsetInPanel;
    }

    // Declared first and so destroyed last, after the spy. It owns the page field and the modal as
    // children, so the fixture deletes neither.
    QWidget window;
    QLineEdit* pageField = nullptr;
    QLineEdit* contentField = nullptr;
    Modal* modal = nullptr;
    std::unique_ptr<QSignalSpy> closes;
};

TEST_F(ModalTest, CoversTheWindowWithANarrowCentredPanelAndFollowsResizes) {
    EXPECT_EQ(modal->parentWidget(), &window)
        << "the overlay belongs to the top-level window, not the anchor";
    EXPECT_EQ(modal->geometry(), window.rect());
    const QRect panel = modal->panel()->geometry();
    EXPECT_LE(panel.width(), Modal::kDefaultPanelWidth);
    // One pixel of slack, because the centre of a rectangle with an even side falls between two
    // pixels and is rounded.
    EXPECT_NEAR(panel.center().x(), window.width() / 2, 1);
    EXPECT_NEAR(panel.center().y(), window.height() / 2, 1);
    EXPECT_TRUE(panel.contains(modal->content()->mapTo(&window, QPoint(1, 1))));

    window.resize(360, 300);
    QApplication::processEvents();
    EXPECT_EQ(modal->geometry(), window.rect());
    EXPECT_TRUE(window.rect().contains(modal->panel()->geometry())) << "a narrow window shrinks the panel";
}

// Wrapped text is measured at the width the panel gives it: too short a panel shows a scroll bar and cuts the
// buttons, too tall a one leaves a hole under the text. A styled border must not tip it into scrolling.
TEST(ModalSizeTest, PanelFitsWrappedContentWithoutScrollingOrGaps) {
    QWidget window;
    window.resize(1280, 800);
    // The border takes 3 px on each side, 6 in height and 6 in width, so a panel sized for its
    // content alone would be too small and start to scroll.
    window.setStyleSheet(QStringLiteral("#modalPanel { border: 3px solid #444; }"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* text =
        new QLabel(QStringLiteral("This will replace the current blind structure and the tournament "
                                  "settings with those of the template. Continue with loading it now?"));
    text->setWordWrap(true);
    column->addWidget(text);
    column->addWidget(new Button(QStringLiteral("Load"), Button::Variant::Primary, Button::Size::Medium));
    window.show();
    auto* modal = new Modal(&window, QStringLiteral("Load template"), content);
    modal->open();
    QApplication::processEvents();

    auto* scroll = modal->findChild<QScrollArea*>(QStringLiteral("modalScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    // Asks for the height at the width really available, since wrapped text grows taller as it
    // gets narrower. If 120 is needed, a viewport of 120 to 124 passes.
    const int needed = content->heightForWidth(scroll->viewport()->width());
    EXPECT_GE(scroll->viewport()->height(), needed);
    EXPECT_LE(scroll->viewport()->height(), needed + 4) << "no empty band under the content";
}

TEST_F(ModalTest, EscapeAnywhereInTheWindowAsksToClose) {
    const struct {
        const char* where;
        QWidget* target;
    } cases[] = {
        {"field inside the modal", contentField},
        {"field of the page under the modal", pageField},
        {"the close button", modal->closeButton()},
    };
    for (const auto& c : cases) {
        // The spy is emptied for each target, so a count of 1 also rules out a key that is handled
        // twice on its way up from child to parent.
        closes->clear();
        QTest::keyClick(c.target, Qt::Key_Escape);
        EXPECT_EQ(closes->count(), 1) << c.where;
    }

    closes->clear();
    QTest::keyClick(contentField, Qt::Key_A);
    EXPECT_EQ(closes->count(), 0) << "other keys go to the field";
    EXPECT_EQ(contentField->text(), "a");
}

TEST_F(ModalTest, EscapeInAnotherWindowOrWhileClosedIsLeftAlone) {
    QLineEdit otherWindow;
    otherWindow.show();
    QTest::keyClick(&otherWindow, Qt::Key_Escape);
    EXPECT_EQ(closes->count(), 0);

    // Hidden but not deleted: a modal that still exists must stop listening once it is closed.
    modal->hide();
    QTest::keyClick(pageField, Qt::Key_Escape);
    EXPECT_EQ(closes->count(), 0);
}

TEST_F(ModalTest, ClicksCloseOnTheBackdropAndTheCrossButNotInsideThePanel) {
    // The points are worked out once, before the first click. That is enough because a request
    // leaves the modal open and its geometry unchanged.
    const struct {
        const char* where;
        QPoint point;
        int closes;
    } cases[] = {
        {"panel padding", panelPoint(QPoint(6, modal->panel()->height() / 2)), 0},
        {"title", modal->panel()->mapTo(&window, QPoint(30, 30)), 0},
        {"content label", modal->content()->mapTo(&window, QPoint(8, 8)), 0},
        {"backdrop top-left", QPoint(5, 5), 1},
        {"backdrop beside the panel", QPoint(modal->panel()->geometry().right() + 20, window.height() / 2),
         1},
        {"close cross", modal->closeButton()->mapTo(&window, modal->closeButton()->rect().center()), 1},
    };
    for (const auto& c : cases) {
        closes->clear();
        clickWindowAt(c.point);
        EXPECT_EQ(closes->count(), c.closes) << c.where;
    }
}

TEST_F(ModalTest, ClickThatStartsInThePanelAndEndsOnTheBackdropDoesNotClose) {
    // Pressing in the panel (say, to select text) and letting go over the backdrop is not a backdrop click.
    QTest::mousePress(modal->panel(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 40));
    // The release goes straight to the modal, so a modal that looked only at where the button was
    // let go would close here.
    QTest::mouseRelease(modal, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(closes->count(), 0);
}

TEST_F(ModalTest, OnlyTheTopmostOfTwoModalsAnswersEscape) {
    auto* second = new Modal(&window, QStringLiteral("Confirm"));
    second->open();
    QSignalSpy secondCloses(second, &Modal::closeRequested);

    // The key goes to a field of the lower modal, yet the one opened last has to answer: the order
    // of opening decides, not the focus.
    QTest::keyClick(contentField, Qt::Key_Escape);
    EXPECT_EQ(secondCloses.count(), 1);
    EXPECT_EQ(closes->count(), 0);

    delete second;  // what an owner does on closeRequested
    // Deleting the upper modal must also take it out of that order, or the lower one would stay
    // deaf to Escape.
    QTest::keyClick(contentField, Qt::Key_Escape);
    EXPECT_EQ(closes->count(), 1);
}

TEST_F(ModalTest, OwnerMayDeleteTheModalRightAwayOnEveryWayOfClosing) {
    const struct {
        const char* how;
        std::function<void()> close;
    } cases[] = {
        {"Escape", [this] { QTest::keyClick(contentField, Qt::Key_Escape); }},
        {"backdrop", [this] { clickWindowAt(QPoint(5, 5)); }},
        {"cross", [this] { QTest::mouseClick(modal->closeButton(), Qt::LeftButton); }},
    };
    for (const auto& c : cases) {
        // The first pass uses the fixture's modal, which its close handler deletes. Later passes
        // need a new modal and a new field, as the old field went with the old content; the
        // lambdas above read both through this, so they see the new ones.
        if (!modal) {
            contentField = new QLineEdit;
            modal = new Modal(&window, QStringLiteral("Again"), contentField);
            modal->open();
        }
        QPointer<Modal> watched = modal;
        // The sender is deleted while its own signal is still being delivered, so the modal must
        // not touch its members after emitting. The connection dies with the modal and is made
        // again on each pass.
        QObject::connect(modal, &Modal::closeRequested, [this] {
            delete modal;
            modal = nullptr;
        });
        c.close();
        QApplication::processEvents();
        EXPECT_TRUE(watched.isNull()) << c.how;
        // No page widget reaches this corner, so a hit here could only be a piece of the overlay.
        EXPECT_EQ(window.childAt(QPoint(5, 5)), nullptr) << c.how << ": nothing of the overlay is left";
    }
}

TEST_F(ModalTest, TabStaysInsideThePanel) {
    contentField->setFocus();
    for (int i = 0; i < 4; ++i) {
        // The key goes to whichever widget has the focus now, so the four presses walk along the
        // Tab order and give it the chance to wrap round or leave the panel.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(modal->panel()->isAncestorOf(QApplication::focusWidget()))
            << "focus escaped to " << QApplication::focusWidget()->metaObject()->className();
    }
}

}  // namespace
