// The blind structure table: the default structure, breaks and a marker with the clock on the fourth row, an
// open number cell, an empty list, and a row being dragged.

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "src/app/windows/MainWindow.h"
#include "src/base/Ids.h"
#include "tools/screens/Scenes.h"
#include "ui/core/views/Theme.h"
#include "ui/game/DefaultStructure.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/LevelRules.h"
#include "ui/setup/views/LevelRow.h"
#include "ui/setup/views/NumberCell.h"
#include "ui/setup/views/RowDragController.h"
#include "ui/setup/views/StructureTable.h"

namespace {

// The table on the setup tab. Where the tab does not hold one yet, the table is shown on its own in a
// card over the tab's page, as the setup page would place it.
StructureTable* showStructure(SceneStage& stage) {
    stage.showTab(Screen::Blinds);
    QWidget* screen = stage.window->frame() != nullptr ? stage.window->frame()->currentScreen() : nullptr;
    if (screen == nullptr) {
        return nullptr;
    }
    if (auto* table = screen->findChild<StructureTable*>()) {
        for (QWidget* w = table->parentWidget(); w != nullptr; w = w->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget()) {
                // The card's heading and the table's top at the top of the page.
                const int top = table->mapTo(scroll->widget(), QPoint(0, 0)).y();
                scroll->verticalScrollBar()->setValue(top - 120);
                break;
            }
        }
        return table;
    }

    auto* scroll = new QScrollArea(screen);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("mainArea"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 28, 32, 28);
    auto* card = new QFrame(page);
    setStyleProperty(card, "card", QStringLiteral("true"));
    auto* inCard = new QVBoxLayout(card);
    inCard->setContentsMargins(20, 18, 20, 18);
    auto* title = new QLabel(stage.context.texts->text(u"blindStructure.title"), card);
    setStyleProperty(title, "role", QStringLiteral("section"));
    inCard->addWidget(title);
    auto* table = new StructureTable(stage.context, card);
    inCard->addWidget(table);
    column->addWidget(card);
    column->addStretch(1);
    scroll->setWidget(page);
    scroll->setGeometry(screen->rect());
    scroll->show();
    scroll->raise();
    return table;
}

// The clock paused on entry `index` with `remainingMs` left.
void pauseAt(SceneStage& stage, int index, qint64 remainingMs) {
    TimerState state;
    state.currentLevelIndex = index;
    state.timeRemainingMs = remainingMs;
    state.totalElapsedMs = state.totalElapsedBeforePause = 41 * 60'000;
    stage.context.timer->replaceState(state);
}

const SceneRegistration structureScenes{
    {QStringLiteral("structure-default"), {}, [](SceneStage& stage) { showStructure(stage); }},
    {QStringLiteral("structure-breaks-marker-clock-row4"),
     [](SceneStage& stage) {
         Levels levels = defaultStructure();
         // Registration closes after the sixth entry; a hand-edited level of 90 seconds shows as 2 minutes.
         levels.insert(levels.begin() + 6, newRegistrationCloseLevel(newId(), QStringLiteral("Закрытие")));
         levels[2].duration = 90;
         levels[3].ante = 0;
         stage.context.tournament->setLevels(levels);
         pauseAt(stage, 3, 6 * 60'000);
     },
     [](SceneStage& stage) { showStructure(stage); }},
    {QStringLiteral("structure-cell-editing"),
     {},
     [](SceneStage& stage) {
         StructureTable* table = showStructure(stage);
         if (table != nullptr && table->rowCount() > 2) {
             table->row(2)->cell(LevelField::BigBlind)->startEditing();
         }
     }},
    {QStringLiteral("structure-empty"), [](SceneStage& stage) { stage.context.tournament->setLevels({}); },
     [](SceneStage& stage) { showStructure(stage); }},
    {QStringLiteral("structure-drag-in-progress"),
     {},
     [](SceneStage& stage) {
         StructureTable* table = showStructure(stage);
         if (table == nullptr || table->rowCount() < 6) {
             return;
         }
         // Row 2 picked up by its grip and carried down about two and a half rows: held there, mid-way.
         LevelRow* row = table->row(1);
         const QPoint start = row->grip()->mapToGlobal(row->grip()->rect().center());
         RowDragController* drag = table->dragController();
         drag->pointerPressed(row, start);
         drag->pointerMoved(start + QPoint(0, 20));
         drag->pointerMoved(start + QPoint(0, 2 * (LevelRow::kHeight + 4) + 30));
     }},
};

}  // namespace
