/*
 * Checks the blind structure table against the tournament and timer stores: rows are shown,
 * edited, added, removed and reordered by pointer or keyboard, and the result is read back from
 * the levels in the store and from the row widgets. Tests begin with show(), which fills the store
 * and only then builds a table on it. The helpers at the top make levels with known ids, so a
 * whole order can be written as one string. Durations are stored in seconds and shown in minutes.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/core/views/Button.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/setup/views/LevelRow.h"
#include "ui/setup/views/NumberCell.h"
#include "ui/setup/views/RowDragController.h"
#include "ui/setup/views/StructureTable.h"

namespace {

// The big blind is twice the small one, and 900 seconds is shown as 15 minutes. Tests count on the
// factor: blind(id, 100) has a big blind of 200.
Level blind(const QString& id, double sb, double duration = 900, double ante = 0) {
    Level level;
    level.id = id;
    level.smallBlind = sb;
    level.bigBlind = 2 * sb;
    level.ante = ante;
    level.duration = duration;
    return level;
}

// A break lasts 600 seconds and any other type 60, shown as 10 and 1 minutes. `storedLabel` is
// saved with the level, but the rows take their name from the dictionary, so it may be any text.
Level pause(const QString& id, LevelType type, const QString& storedLabel) {
    Level level;
    level.id = id;
    level.type = type;
    level.duration = type == LevelType::Break ? 600 : 60;
    level.label = storedLabel;
    return level;
}

// Ten blind levels "L1".."L10".
Levels tenLevels() {
    Levels levels;
    for (int i = 1; i <= 10; ++i) {
        levels.push_back(blind(QStringLiteral("L%1").arg(i), 100 * i));
    }
    return levels;
}

QStringList idsOf(const Levels& levels) {
    QStringList ids;
    for (const Level& level : levels) {
        ids << level.id;
    }
    return ids;
}

// "L1,L3,L4" -> the ids in that order.
QStringList ids(const char* list) {
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

class StructureTableTest : public ::testing::Test {
protected:
    StructureTableTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
    }

    void show(Levels levels) {
        // The levels are stored before the table is built. Each call makes a new table and drops
        // the old one, so row and cell pointers from an earlier show() are no longer valid.
        tournament().setLevels(std::move(levels));
        table = std::make_unique<StructureTable>(services->context());
        table->resize(900, 700);
        table->show();
        // Focus checks need an active window, and row positions settle only once pending layout
        // events have run, so the pitch is measured after both. With fewer than two rows there is
        // nothing to measure and it is 0.
        QApplication::setActiveWindow(table.get());
        QApplication::processEvents();
        m_pitch = table->rowCount() > 1 ? table->row(1)->y() - table->row(0)->y() : 0;
    }

    TournamentStore& tournament() { return *services->context().tournament; }
    TimerStore& timer() { return *services->context().timer; }
    const Levels& levels() { return tournament().state().levels; }

    NumberCell* cell(int row, LevelField field) { return table->row(row)->cell(field); }

    // Opens a cell with a click, replaces its text and presses Enter.
    void type(NumberCell* target, const QString& text) {
        // The text goes in as one insertion, not key by key, so a character such as the U+2212
        // minus needs no key code. Enter may be refused, and then the cell is left open.
        QTest::mouseClick(target->displayButton(), Qt::LeftButton);
        target->editor()->clear();
        target->editor()->insert(text);
        QTest::keyClick(target->editor(), Qt::Key_Return);
    }

    // Moves the held pointer to `global`. Events go to the grip that took the press, in its own coordinates,
    // and the grip travels with its row, as a real grabbed pointer does.
    static void moveHeld(RowGrip* grip, QPoint global) {
        QTest::mouseMove(grip, grip->mapFromGlobal(global));
    }

    // Presses the grip of `row`, moves the pointer by `dy` in small steps and lets go.
    void dragRow(int row, int dy) {
        // The start is kept in global coordinates, because the grip moves with its row during the
        // drag and its own coordinates move along.
        RowGrip* grip = table->row(row)->grip();
        const QPoint start = grip->mapToGlobal(grip->rect().center());
        QTest::mousePress(grip, Qt::LeftButton, {}, grip->rect().center());
        // One step per full 10 pixels, but at least one. Multiplying before dividing makes the
        // last step land exactly on dy: for -35 there are three, at -11, -23 and -35.
        const int steps = std::max(1, std::abs(dy) / 10);
        for (int i = 1; i <= steps; ++i) {
            moveHeld(grip, start + QPoint(0, dy * i / steps));
        }
        QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFromGlobal(start + QPoint(0, dy)));
    }

    // The distance between the tops of neighbouring rows at rest.
    int pitch() const { return m_pitch; }

    // Members are destroyed from the last to the first: the table goes before the services it
    // reads, and those before the clock and the data directory they were built on.
    TempDataDir data;
    FakeClock clock;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<StructureTable> table;
    int m_pitch = 0;
};

TEST_F(StructureTableTest, RowsShowTheirTypeNumberAndDictionaryName) {
    show({blind(QStringLiteral("a"), 100, 900, 0), pause(QStringLiteral("b"), LevelType::Break, "Перерва"),
          pause(QStringLiteral("c"), LevelType::RegistrationClose, "custom"),
          blind(QStringLiteral("d"), 200, 1200, 25)});
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_FALSE(table->placeholder()->isVisible());

    // Numbers count each row, pauses included, so the second blind level is 4. The stored labels
    // Перерва and custom do not appear, as the name comes from the dictionary of the current
    // language.
    const struct {
        const char* kind;
        const char* number;
        const char* tone;
        const char* name;
        const char* minutes;
    } rows[] = {
        {"blind", "1", "", "", "15 мин"},
        {"break", "2", "amber", "Перерыв", "10 мин"},
        {"marker", "3", "blue", "Закрытие регистрации", "1 мин"},
        {"blind", "4", "", "", "20 мин"},
    };
    for (int i = 0; i < 4; ++i) {
        LevelRow* row = table->row(i);
        EXPECT_EQ(row->kind(), QString::fromLatin1(rows[i].kind)) << i;
        EXPECT_EQ(row->numberLabel()->text(), QString::fromLatin1(rows[i].number)) << i;
        EXPECT_EQ(row->numberLabel()->property("tone").toString(), QString::fromLatin1(rows[i].tone)) << i;
        EXPECT_EQ(row->pauseText(), QString::fromUtf8(rows[i].name)) << i;
        EXPECT_EQ(row->cell(LevelField::Duration)->displayText(), QString::fromUtf8(rows[i].minutes)) << i;
        // Breaks and markers have no blind columns.
        EXPECT_EQ(row->cell(LevelField::SmallBlind) != nullptr, i == 0 || i == 3) << i;
    }
    // An ante of 0 is shown dimmed, one of 25 is not.
    EXPECT_TRUE(cell(0, LevelField::Ante)->isDim());
    EXPECT_FALSE(cell(3, LevelField::Ante)->isDim());
    EXPECT_EQ(table->row(1)->removeButton()->toolTip(), QStringLiteral("Удалить"));

    // A language switch renames breaks and markers; their stored labels stay as they were.
    services->context().language->setLang(QStringLiteral("en"));
    EXPECT_EQ(table->row(1)->pauseText(), QStringLiteral("Break"));
    EXPECT_EQ(table->row(2)->pauseText(), QStringLiteral("Registration closed"));
    EXPECT_EQ(table->row(0)->cell(LevelField::Duration)->displayText(), QStringLiteral("15 min"));
    EXPECT_EQ(levels()[1].label, QStringLiteral("Перерва"));
}

TEST_F(StructureTableTest, AppendButtonsAddAtTheEndWithFreshIds) {
    show({blind(QStringLiteral("a"), 400, 900, 100), pause(QStringLiteral("b"), LevelType::Break, "x")});
    QTest::mouseClick(table->addLevelButton(), Qt::LeftButton);
    QTest::mouseClick(table->addBreakButton(), Qt::LeftButton);
    QTest::mouseClick(table->addRegistrationCloseButton(), Qt::LeftButton);

    ASSERT_EQ(levels().size(), 5u);
    // The new level is built from the last blind level, not from the break after it: 400/800
    // doubles to 800/1600, while the ante of 100 and the 900 seconds are carried over.
    const Level& added = levels()[2];
    EXPECT_EQ(added.type, LevelType::Blind);
    EXPECT_EQ(added.smallBlind, 800);
    EXPECT_EQ(added.bigBlind, 1600);
    EXPECT_EQ(added.ante, 100);
    EXPECT_EQ(added.duration, 900);
    EXPECT_EQ(levels()[3].type, LevelType::Break);
    EXPECT_EQ(levels()[3].label, QStringLiteral("Перерыв"));
    EXPECT_EQ(levels()[4].type, LevelType::RegistrationClose);
    EXPECT_EQ(levels()[4].duration, 60);
    // A set drops duplicates, so a size of 5 means that all five ids differ.
    QSet<QString> unique;
    for (const Level& level : levels()) {
        EXPECT_FALSE(level.id.isEmpty());
        unique.insert(level.id);
    }
    EXPECT_EQ(unique.size(), 5);
    EXPECT_EQ(table->rowCount(), 5);
    // Non-digits are removed so that the check does not depend on how the cell groups thousands.
    EXPECT_EQ(table->row(2)->cell(LevelField::BigBlind)->displayText().remove(QRegularExpression("\\D")),
              QStringLiteral("1600"));
}

TEST_F(StructureTableTest, MinuteCellRoundTrip) {
    // 90 seconds is 1.5 minutes, which the cell rounds to 2; saved back, that is 2 * 60 = 120
    // seconds.
    show({blind(QStringLiteral("a"), 100, 90)});
    NumberCell* minutes = cell(0, LevelField::Duration);
    EXPECT_EQ(minutes->displayText(), QStringLiteral("2 мин"));

    // Opened and saved unchanged: the shown two minutes are stored.
    QTest::mouseClick(minutes->displayButton(), Qt::LeftButton);
    ASSERT_TRUE(minutes->isEditing());
    EXPECT_EQ(minutes->editor()->text(), QStringLiteral("2"));
    EXPECT_TRUE(minutes->editor()->hasFocus());
    QTest::keyClick(minutes->editor(), Qt::Key_Return);
    EXPECT_FALSE(minutes->isEditing());
    EXPECT_EQ(levels()[0].duration, 120);

    // The fraction is cut, not rounded: 7.9 is read as 7 and stored as 7 * 60 = 420 seconds.
    type(minutes, QStringLiteral("7.9"));
    EXPECT_EQ(levels()[0].duration, 420);
    EXPECT_EQ(minutes->displayText(), QStringLiteral("7 мин"));

    // Chips are stored as typed, without any unit.
    type(cell(0, LevelField::BigBlind), QStringLiteral("250"));
    EXPECT_EQ(levels()[0].bigBlind, 250);
    EXPECT_EQ(levels()[0].smallBlind, 100);
}

TEST_F(StructureTableTest, RefusedInputKeepsTheCellOpenAndChangesNothing) {
    // The setup page's buy-in field stores 0 for abc and for empty text; a table cell refuses
    // both. The last case uses the typographic minus U+2212, which has to be refused like the
    // plain one.
    for (const char* typed : {"-5", "abc", "", "−3"}) {
        show({blind(QStringLiteral("a"), 100)});
        const Levels before = levels();
        NumberCell* ante = cell(0, LevelField::Ante);
        type(ante, QString::fromUtf8(typed));
        EXPECT_TRUE(ante->isEditing()) << typed;
        EXPECT_EQ(levels(), before) << typed;

        // Leaving the input does not close it either; Escape does, without saving.
        table->addLevelButton()->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(ante->isEditing()) << typed;
        ante->editor()->setFocus();
        QTest::keyClick(ante->editor(), Qt::Key_Escape);
        EXPECT_FALSE(ante->isEditing()) << typed;
        EXPECT_EQ(levels()[0], before[0]) << typed;
    }
}

TEST_F(StructureTableTest, EscapeDropsAValidEditAndLeavingTheInputSubmitsIt) {
    show({blind(QStringLiteral("a"), 100)});
    NumberCell* small = cell(0, LevelField::SmallBlind);
    QTest::mouseClick(small->displayButton(), Qt::LeftButton);
    small->editor()->selectAll();
    QTest::keyClicks(small->editor(), QStringLiteral("999"));
    QTest::keyClick(small->editor(), Qt::Key_Escape);
    EXPECT_FALSE(small->isEditing());
    EXPECT_EQ(levels()[0].smallBlind, 100);

    QTest::mouseClick(small->displayButton(), Qt::LeftButton);
    small->editor()->selectAll();
    QTest::keyClicks(small->editor(), QStringLiteral("150"));
    // Moving the focus away saves valid text and closes the cell, whereas refused text would keep
    // it open.
    table->addLevelButton()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(small->isEditing());
    EXPECT_EQ(levels()[0].smallBlind, 150);
}

TEST_F(StructureTableTest, OpeningAnotherCellOfTheRowSubmitsOrDropsTheOpenOne) {
    show({blind(QStringLiteral("a"), 100)});
    NumberCell* small = cell(0, LevelField::SmallBlind);
    NumberCell* big = cell(0, LevelField::BigBlind);
    NumberCell* ante = cell(0, LevelField::Ante);

    QTest::mouseClick(small->displayButton(), Qt::LeftButton);
    small->editor()->selectAll();
    QTest::keyClicks(small->editor(), QStringLiteral("150"));
    // The click that opens the big blind cell is enough to save 150. The big blind stays at 200
    // and does not follow to 300.
    QTest::mouseClick(big->displayButton(), Qt::LeftButton);
    EXPECT_EQ(levels()[0].smallBlind, 150);
    EXPECT_FALSE(small->isEditing());
    EXPECT_TRUE(big->isEditing());

    // Refused input is dropped when another cell of the row opens.
    big->editor()->selectAll();
    QTest::keyClicks(big->editor(), QStringLiteral("-1"));
    QTest::mouseClick(ante->displayButton(), Qt::LeftButton);
    EXPECT_FALSE(big->isEditing());
    EXPECT_TRUE(ante->isEditing());
    EXPECT_EQ(table->row(0)->editingField(), LevelField::Ante);
    EXPECT_EQ(levels()[0].bigBlind, 200);
}

TEST_F(StructureTableTest, StoreChangesUpdateRowsInPlace) {
    show(tenLevels());
    // Row pointers are kept to show that rows are moved, not rebuilt: after L1 goes to the end,
    // position i holds the widget that was at i + 1.
    std::vector<LevelRow*> before;
    for (int i = 0; i < table->rowCount(); ++i) {
        before.push_back(table->row(i));
    }
    // An input open elsewhere keeps what is being typed while another row changes.
    NumberCell* open = cell(6, LevelField::BigBlind);
    QTest::mouseClick(open->displayButton(), Qt::LeftButton);
    open->editor()->selectAll();
    QTest::keyClicks(open->editor(), QStringLiteral("12"));

    // L3 is at index 2 here and at index 1 after the move, which is where the ante of 50 is looked
    // for below. The open cell belongs to L7 and goes with its row from index 6 to 5.
    tournament().updateLevel(QStringLiteral("L3"), cellPatch(LevelField::Ante, 50));
    tournament().moveLevel(0, 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(table->row(i), before[static_cast<std::size_t>(i + 1)]) << i;
        EXPECT_EQ(table->row(i)->numberLabel()->text(), QString::number(i + 1)) << i;
    }
    EXPECT_EQ(table->row(9), before[0]);
    EXPECT_EQ(table->row(1)->cell(LevelField::Ante)->displayText(), QStringLiteral("50"));
    EXPECT_TRUE(open->isEditing());
    EXPECT_EQ(open->editor()->text(), QStringLiteral("12"));
}

TEST_F(StructureTableTest, TabWalksTheRowsInListOrderAfterAMove) {
    show(tenLevels());
    tournament().moveLevel(0, 9);  // the first-made row is now the last
    // The remove button is the last stop of a row and the grip the first. Qt's default tab order
    // follows creation, so the chain has to be renewed after a move for Tab to reach the row now
    // at the end.
    table->row(8)->removeButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), table->row(9)->grip());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cell(9, LevelField::SmallBlind)->displayButton());
}

TEST_F(StructureTableTest, RemovingARowAboveTheClockMovesTheHighlightNotTheClock) {
    show(tenLevels());
    // The clock points at a position, not at a level id. Index 3 is L4 before the removal and L5
    // after it, so the highlight stays on the fourth row while the timer state is left as it was.
    TimerState clockState;
    clockState.currentLevelIndex = 3;
    clockState.timeRemainingMs = 123'000;
    timer().replaceState(clockState);
    EXPECT_TRUE(table->row(3)->isActive());
    EXPECT_FALSE(table->row(4)->isActive());

    QTest::mouseClick(table->row(0)->removeButton(), Qt::LeftButton);
    QApplication::processEvents();

    EXPECT_EQ(timer().state(), clockState);
    ASSERT_EQ(table->rowCount(), 9);
    EXPECT_EQ(idsOf(levels()).first(), QStringLiteral("L2"));
    EXPECT_EQ(table->row(3)->levelId(), QStringLiteral("L5"));
    for (int i = 0; i < table->rowCount(); ++i) {
        EXPECT_EQ(table->row(i)->isActive(), i == 3) << i;
    }
}

TEST_F(StructureTableTest, PointerDragMovesWithPreMoveIndices) {
    // The target is a position in the list as it was before the move: from 1 by 3 rows gives 4, so
    // L2 ends at index 4, after L5. Twenty rows down from 0 is held to the last index, 9.
    const struct {
        int row;
        int rows;  // how far, in rows
        const char* order;
    } cases[] = {
        {1, 3, "L1,L3,L4,L5,L2,L6,L7,L8,L9,L10"},   // row 2 onto row 5: lands after it
        {7, -5, "L1,L2,L8,L3,L4,L5,L6,L7,L9,L10"},  // row 8 onto row 3: lands before it
        {0, 20, "L2,L3,L4,L5,L6,L7,L8,L9,L10,L1"},  // past the end: stays within the list
        {4, 0, "L1,L2,L3,L4,L5,L6,L7,L8,L9,L10"},   // dropped on itself
    };
    for (const auto& c : cases) {
        show(tenLevels());
        // The case of 0 rows still moves 8 pixels, enough to start a drag, so it tests a drop on
        // the same place rather than a click.
        const int moves = std::abs(c.rows) * pitch() + (c.rows == 0 ? 8 : 0);
        dragRow(c.row, c.rows < 0 ? -moves : moves);
        EXPECT_EQ(idsOf(levels()), ids(c.order)) << c.row << " by " << c.rows;
        EXPECT_FALSE(table->dragController()->isDragging());
        // Every row is back in its place with nothing left faded.
        for (int i = 0; i < table->rowCount(); ++i) {
            EXPECT_EQ(table->row(i)->levelId(), levels()[static_cast<std::size_t>(i)].id);
            // The first row sits at y 0, so a row at rest is at its index times the pitch; a
            // leftover slide offset would show here.
            EXPECT_EQ(table->row(i)->y(), i * pitch());
            EXPECT_EQ(table->row(i)->graphicsEffect(), nullptr);
        }
    }
}

TEST_F(StructureTableTest, PointerMustMoveFivePixelsBeforeADragStarts) {
    show(tenLevels());
    // Attached after show(), so that filling the store is not counted.
    QSignalSpy changes(&tournament(), &TournamentStore::changed);
    RowGrip* grip = table->row(1)->grip();
    const QPoint start = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, {}, start);
    QTest::mouseMove(grip, start + QPoint(3, 3));  // 4.2 px
    EXPECT_FALSE(table->dragController()->isDragging());
    // The limit itself counts: 5 pixels straight down starts the drag, while 3 both ways is
    // sqrt(18) and falls short although the two sum to 6.
    QTest::mouseMove(grip, start + QPoint(0, 5));
    EXPECT_TRUE(table->dragController()->isDragging());
    EXPECT_EQ(table->dragController()->draggedRow(), table->row(1));
    EXPECT_NE(table->row(1)->graphicsEffect(), nullptr);
    // The row is dropped where it was, and the store must not even signal a change; comparing the
    // order alone would miss a needless write.
    QTest::mouseRelease(grip, Qt::LeftButton, {}, start + QPoint(0, 5));
    EXPECT_EQ(changes.count(), 0);

    // A plain click on a grip does nothing.
    QTest::mouseClick(grip, Qt::LeftButton);
    EXPECT_FALSE(table->dragController()->isDragging());
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(StructureTableTest, OtherRowsSlideAsideWhileCarrying) {
    show(tenLevels());
    RowGrip* grip = table->row(1)->grip();
    const QPoint start = grip->mapToGlobal(grip->rect().center());
    QTest::mousePress(grip, Qt::LeftButton, {}, grip->rect().center());
    // A first move of 10 pixels starts the drag; the second carries the row three places, from
    // index 1 to target 4.
    moveHeld(grip, start + QPoint(0, 10));
    moveHeld(grip, start + QPoint(0, 3 * pitch()));
    EXPECT_EQ(table->dragController()->targetIndex(), 4);
    QTest::qWait(400);  // the slide animations
    // Rows 3 to 5 moved up one place to open the gap at row 5; the rows after it did not move.
    for (int i = 2; i <= 4; ++i) {
        // row(i) goes by the list order, which does not change before the drop: the row at index 2
        // is still row(2) but is drawn in place 1.
        EXPECT_EQ(table->row(i)->y(), (i - 1) * pitch()) << i;
    }
    EXPECT_EQ(table->row(5)->y(), 5 * pitch());
    EXPECT_EQ(table->row(1)->y(), 4 * pitch());
    // Escape ends the drag while the button is still down. The release that follows must not drop
    // the row, so the store keeps its order.
    QTest::keyClick(grip, Qt::Key_Escape);
    EXPECT_FALSE(table->dragController()->isDragging());
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFromGlobal(start + QPoint(0, 3 * pitch())));
    EXPECT_EQ(idsOf(levels()), idsOf(tenLevels()));
}

TEST_F(StructureTableTest, KeyboardReordering) {
    // Space, Return or the keypad's Enter picks the row up; Space, Enter or Tab puts it down, and
    // Escape cancels. Each arrow key moves the carried row one place: from index 4, two ups lead
    // to 2, so L5 lands before L3.
    const struct {
        int row;
        std::vector<int> keys;
        const char* order;
    } cases[] = {
        {1,
         {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space},
         "L1,L3,L4,L5,L2,L6,L7,L8,L9,L10"},
        {1,
         {Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Tab},
         "L1,L3,L4,L5,L2,L6,L7,L8,L9,L10"},
        {4, {Qt::Key_Enter, Qt::Key_Up, Qt::Key_Up, Qt::Key_Enter}, "L1,L2,L5,L3,L4,L6,L7,L8,L9,L10"},
        {1, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape}, "L1,L2,L3,L4,L5,L6,L7,L8,L9,L10"},
        {1,
         {Qt::Key_Space, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Space},
         "L2,L1,L3,L4,L5,L6,L7,L8,L9,L10"},  // stops at the top
        {3, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Up, Qt::Key_Space}, "L1,L2,L3,L4,L5,L6,L7,L8,L9,L10"},
    };
    for (const auto& c : cases) {
        show(tenLevels());
        RowGrip* grip = table->row(c.row)->grip();
        grip->setFocus();
        for (int key : c.keys) {
            QTest::keyClick(grip, static_cast<Qt::Key>(key));
        }
        EXPECT_EQ(idsOf(levels()), ids(c.order)) << c.row << " " << c.keys.size();
        EXPECT_FALSE(table->dragController()->isDragging());
        // The grip keeps the focus, so the row can be carried on at once.
        EXPECT_TRUE(grip->hasFocus());
    }
}

TEST_F(StructureTableTest, EmptyListShowsThePlaceholder) {
    show({});
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(table->placeholder()->isVisible());
    QStringList texts;
    // Collects the text of each label inside the placeholder, so the checks do not depend on their
    // order.
    for (QLabel* label : table->placeholder()->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Добавьте уровни блайндов")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Добавить уровень / Добавить перерыв")));

    // With no blind level to double, the first one starts at a small blind of 100 and 900 seconds,
    // and the placeholder gives way to the row.
    QTest::mouseClick(table->addLevelButton(), Qt::LeftButton);
    EXPECT_FALSE(table->placeholder()->isVisible());
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(levels()[0].smallBlind, 100);
    EXPECT_EQ(levels()[0].duration, 900);
}

}  // namespace
