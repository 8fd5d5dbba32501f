#pragma once

#include <QString>
#include <QTimer>

#include "ui/core/AppContext.h"
#include "ui/core/views/Modal.h"
#include "ui/finish/FinishPlaces.h"

class Button;
class FinishChecklistSection;
class FinishDatabaseSection;
class FinishPlacesSection;
class FinishStaffSection;
class QFrame;
class QLabel;

// The dialog that ends the tournament: the game's summary, the checklist of what may still be amiss (money
// owed, bounties nobody collected, payouts not finalised or not adding up, players without a place; it only
// warns), the places of the entries still in play, the players not in the database with a tick each to add
// them, the staff on game, then Cancel and Finish and save. Finishing is the
// finisher's job; the dialog starts it with the chosen places and waits: while the record files are being
// written nothing in it can be pressed, a failure is shown in red under the buttons (the roster is
// unchanged, so the operator may press again, which completes whatever is left), and success emits
// gameFinished(). Cancel, the cross, Escape and the backdrop emit closeRequested() and change nothing.
class FinishGameDialog final : public Modal {
    Q_OBJECT

public:
    static constexpr int kPanelWidth = 640;

    enum SummaryFigure {
        PlayersFigure,
        PoolFigure,
        DurationFigure,
        RebuysFigure,
        AddonsFigure,
        SummaryFigureCount
    };

    FinishGameDialog(QWidget* anchor, const AppContext& context);

    const PlaceAssignment& assignment() const { return m_assignment; }
    // The finisher is writing the record files: the dialog must stay open.
    bool isBusy() const;

    QLabel* summaryValue(SummaryFigure figure) const { return m_summaryValues[figure]; }
    // The checklist's line about payouts not finalised.
    QWidget* prizesWarning() const;
    FinishChecklistSection* checklistSection() const { return m_checklist; }
    FinishPlacesSection* placesSection() const { return m_places; }
    FinishDatabaseSection* databaseSection() const { return m_database; }
    QLabel* placesShortage() const { return m_shortage; }
    FinishStaffSection* staffSection() const { return m_staff; }
    Button* cancelButton() const { return m_cancel; }
    Button* finishButton() const { return m_finish; }
    // The red line under the buttons: why the last attempt did not finish the game.
    QLabel* failureLabel() const { return m_failure; }

    // Reads the stores again (the pages call it through the stores' signals; the staff times also by a
    // timer).
    void refresh();

Q_SIGNALS:
    // The game is in the history and the table is clear.
    void gameFinished();

private:
    QWidget* buildSummary();
    void refreshChecklist();
    void awardRestToWinner();
    void refreshStaff();
    void refreshButtons();
    void onPlacePressed(const QString& entryId, int place);
    void startFinish();
    void showFailure(const QString& text);

    const AppContext& m_context;
    PlaceAssignment m_assignment;
    int m_activeCount = 0;
    bool m_awaitingFinish = false;
    QLabel* m_summaryValues[SummaryFigureCount] = {};
    FinishChecklistSection* m_checklist = nullptr;
    FinishPlacesSection* m_places = nullptr;
    FinishDatabaseSection* m_database = nullptr;
    QLabel* m_shortage = nullptr;
    FinishStaffSection* m_staff = nullptr;
    Button* m_cancel = nullptr;
    Button* m_finish = nullptr;
    QLabel* m_failure = nullptr;
    QTimer m_staffTicker;
};
