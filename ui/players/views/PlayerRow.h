#pragma once

#include <QFrame>
#include <QList>

#include "ui/players/RosterView.h"

class Button;
class QHBoxLayout;
class QLabel;
class QPushButton;
class TextLookup;

// What a row asks the page to do for its player.
enum class RowAction {
    PayCash,
    PayCard,
    Rebuy,
    Addon,
    RebuyMenu,
    Bounty,
    EditBonus,  // the bonus badge: the editor filled with the bonus
    NewBonus,   // "+Бонус": the editor empty
    Extra,
    Comment,
    Eliminate,
    Restore,
    Remove,
};

// One player of the roster list, left to right: place mark, name with its comment, payment, badges, actions
// and the remove cross. Rows are reused for other players as the list scrolls, so a row holds nothing but
// its model; every click goes out as actionTriggered() and the page acts on the store.
//
// The buttons take no focus from the Tab chain of the window: the list moves the focus between them itself,
// because rows out of view do not exist. Enter presses a focused button as Space does.
class PlayerRow final : public QFrame {
    Q_OBJECT

public:
    static constexpr int kHeight = 52;
    static constexpr int kHeightWithComment = 68;
    // A stacked row puts payment and badges on a second line, for lists too narrow for one.
    static constexpr int kStackedExtra = 30;
    static int heightFor(const PlayerRowModel& model, bool stacked);

    explicit PlayerRow(const TextLookup& texts, QWidget* parent = nullptr);

    // Redraws only when the model differs from the one shown.
    void setModel(const PlayerRowModel& model);
    const PlayerRowModel& model() const { return m_model; }
    void setStacked(bool stacked);
    bool isStacked() const { return m_stacked; }
    const QString& playerId() const { return m_model.id; }

    // The control behind an action (the bonus badge for EditBonus); null when the row has none.
    QPushButton* actionButton(RowAction action) const;
    // The action of one of the row's buttons; nullopt for anything else.
    std::optional<RowAction> actionOf(const QWidget* widget) const;
    // The buttons the keyboard can reach now, in visual order.
    QList<QPushButton*> focusOrder() const;

    QLabel* markLabel() const { return m_mark; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* commentLine() const { return m_commentLine; }
    // "Knocked out by …" under the name of an eliminated player; hidden when nobody was named.
    QLabel* knockedOutLine() const { return m_knockedOutLine; }
    // The database mark after the name of a linked player.
    QLabel* linkBadge() const { return m_linkBadge; }
    QLabel* dueLabel() const { return m_due; }
    QLabel* paidBadge() const { return m_paid; }
    QLabel* rebuyBadge() const { return m_rebuyBadge; }
    QLabel* addonBadge() const { return m_addonBadge; }
    QLabel* bountyBadge() const { return m_bountyBadge; }
    QLabel* bonusBadgeLabel() const { return m_bonusBadgeLabel; }
    QLabel* extraBadge() const { return m_extraBadge; }
    // Whether the remove cross is drawn (pointer over the row, or the cross has the focus).
    bool showsRemoveCross() const;

Q_SIGNALS:
    // `source` is the button that was pressed, for anchoring a pop-up under it.
    void actionTriggered(RowAction action, QWidget* source);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange(bool stacked);
    void showModel();
    int inGameActionsWidth() const;
    void elideTexts();

    const TextLookup& m_texts;
    PlayerRowModel m_model;
    bool m_shown = false;
    bool m_stacked = false;
    QHBoxLayout* m_firstLine = nullptr;
    QHBoxLayout* m_secondLine = nullptr;
    QWidget* m_payment = nullptr;
    QWidget* m_badges = nullptr;
    QWidget* m_actions = nullptr;

    QLabel* m_mark = nullptr;
    QWidget* m_nameColumn = nullptr;
    QLabel* m_name = nullptr;
    Button* m_commentIcon = nullptr;
    QLabel* m_commentLine = nullptr;
    QLabel* m_knockedOutLine = nullptr;
    QLabel* m_linkBadge = nullptr;
    QLabel* m_due = nullptr;
    QLabel* m_paid = nullptr;
    QLabel* m_rebuyBadge = nullptr;
    QLabel* m_addonBadge = nullptr;
    QLabel* m_bountyBadge = nullptr;
    QPushButton* m_bonusBadgeButton = nullptr;
    QLabel* m_bonusBadgeLabel = nullptr;
    QLabel* m_extraBadge = nullptr;
    Button* m_removeCross = nullptr;
    // Every button of the row, created (and so kept) in visual order, with the action it stands for.
    QList<QPair<QPushButton*, RowAction>> m_buttons;
};
