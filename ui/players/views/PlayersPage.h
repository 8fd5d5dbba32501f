#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>

#include "ui/core/AppContext.h"
#include "ui/players/views/PlayerRow.h"

class BulkAddDialog;
class Button;
class FloatingPopup;
class PlayerNameEntry;
class QLabel;
class RosterListView;

// The "players" tab: the roster of the running tournament. Top to bottom: the header card with the two
// counters, the registration-closed banner, the name field, the row of group actions, and the list (or,
// with nobody registered, the empty state). The page follows the roster, the clock's level, the structure
// and the entry settings as they change anywhere; each roster change costs one pass over the roster and a
// redraw of the rows in view.
class PlayersPage final : public QFrame {
    Q_OBJECT

public:
    // The pop-ups a row opens; one at a time.
    enum class Popup { None, Bonus, Extra, Comment, RebuyMenu, Knockout };

    explicit PlayersPage(const AppContext& context, QWidget* parent = nullptr);

    QLabel* totalLabel() const { return m_total; }
    QLabel* remainingLabel() const { return m_remaining; }
    QFrame* registrationBanner() const { return m_banner; }
    PlayerNameEntry* nameEntry() const { return m_nameEntry; }
    Button* quickAddButton() const { return m_quickAdd; }
    Button* bulkAddButton() const { return m_bulkAdd; }
    Button* clearAllButton() const { return m_clearAll; }
    RosterListView* rosterList() const { return m_list; }
    QFrame* emptyState() const { return m_empty; }
    BulkAddDialog* bulkDialog() const;
    bool registrationClosed() const { return m_registrationClosed; }

    // The open row pop-up; null when none is open.
    FloatingPopup* openPopup() const;

    void quickAdd();
    void openBulkDialog();
    // Carries out a row's action for the player, as a click on the row's button does.
    void runRowAction(const QString& playerId, RowAction action, QWidget* source);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class CloseReason { Done, PressOutside, Escape, Toggle };

    void buildHeader(QLayout* column);
    void buildListCard(QWidget* parent);
    void refreshGate();
    void refreshRoster();
    void addPlayers(int count);
    void closeBulkDialog();
    void togglePopup(Popup kind, const QString& playerId, QWidget* anchor,
                     const std::function<FloatingPopup*()>& make);
    void closePopup(CloseReason reason);
    bool closeConfirmed(FloatingPopup* popup);
    FloatingPopup* makeBonusEditor(const QString& playerId, const QString& text);
    FloatingPopup* makeExtraEditor(const QString& playerId);
    FloatingPopup* makeCommentEditor(const QString& playerId);
    FloatingPopup* makeRebuyMenu(const QString& playerId);
    FloatingPopup* makeKnockoutPicker(const QString& playerId);

    const AppContext& m_context;
    bool m_registrationClosed = false;
    int m_shownLevelIndex = -1;
    bool m_addingGroup = false;  // a bulk add redraws once, at its end
    int m_bulkCount;

    QLabel* m_total = nullptr;
    QLabel* m_remaining = nullptr;
    QFrame* m_banner = nullptr;
    PlayerNameEntry* m_nameEntry = nullptr;
    Button* m_quickAdd = nullptr;
    Button* m_bulkAdd = nullptr;
    Button* m_clearAll = nullptr;
    QFrame* m_listCard = nullptr;
    RosterListView* m_list = nullptr;
    QFrame* m_empty = nullptr;
    QPointer<BulkAddDialog> m_bulkDialog;

    QPointer<FloatingPopup> m_popup;
    Popup m_popupKind = Popup::None;
    QString m_popupPlayer;
    QPointer<QWidget> m_popupAnchor;
    bool m_popupFromKeyboard = false;
};
