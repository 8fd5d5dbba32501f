/*
 * Shows one player of a tournament as a row of labels and buttons and reports button clicks
 * through actionTriggered. The constructor creates every widget once and records each button with
 * its action in m_buttons; after that setModel() only changes texts, styles and visibility, and
 * arrange() only moves the groups between one line and two. Lookup, focus order and Enter handling
 * all read m_buttons, so its order and completeness matter. The name column takes the spare width,
 * and its texts are elided again whenever the model or that width changes.
 */
#include "ui/players/views/PlayerRow.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/Format.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

namespace {

constexpr int kGroupSpacing = 14;
// inGameActionsWidth() adds up the same spacing that the group layouts use, so both must take it
// from here.
constexpr int kItemSpacing = 6;
constexpr int kMarkWidth = 28;
// The payment and badge columns of a one-line row: room for a due amount with both buttons, and for three
// or four badges.
constexpr int kPaymentColumnWidth = 186;
constexpr int kBadgeColumnWidth = 214;

// The remove cross: drawn only while the pointer is over its row or the cross itself has the focus, yet
// always there, so the keyboard reaches it and the row never shifts when it appears.
class RevealedButton final : public Button {
public:
    using Button::Button;

    // The parent is the row itself, and Qt counts a widget as under the mouse also while the
    // pointer is over one of its children, so the cross stays drawn over the row's other buttons.
    bool revealed() const {
        return hasFocus() || (parentWidget() != nullptr && parentWidget()->underMouse());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (revealed()) {
            Button::paintEvent(event);
        }
    }
};

QString chipsText(double chips) {
    return formatUkrainianNumber(chips);
}

// A comment may hold line breaks; its line under the name shows it as one line.
QString oneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line.simplified();
}

}  // namespace

// Needs no row widget, only the model and the arrangement: a second line in the model picks the
// taller base, and stacking adds its extra on top of either.
int PlayerRow::heightFor(const PlayerRowModel& model, bool stacked) {
    return (model.hasSecondLine() ? kHeightWithComment : kHeight) + (stacked ? kStackedExtra : 0);
}

PlayerRow::PlayerRow(const TextLookup& texts, QWidget* parent) : QFrame(parent), m_texts(texts) {
    setObjectName(QStringLiteral("playerRow"));
    // With this attribute Qt repaints the row when the pointer enters or leaves it, which a hover
    // style needs.
    setAttribute(Qt::WA_Hover);

    auto* lines = new QVBoxLayout(this);
    lines->setSpacing(4);
    m_firstLine = new QHBoxLayout;
    m_firstLine->setSpacing(kGroupSpacing);
    m_secondLine = new QHBoxLayout;
    m_secondLine->setSpacing(kGroupSpacing);
    lines->addLayout(m_firstLine, 1);
    lines->addLayout(m_secondLine);

    // Every control keeps its own size: the name column alone gives way when room is short.
    const auto group = [this](const QString& name) {
        auto* box = new QWidget(this);
        box->setObjectName(name);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(kItemSpacing);
        return box;
    };
    const auto place = [](QWidget* box, QWidget* widget) {
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        static_cast<QHBoxLayout*>(box->layout())->addWidget(widget, 0, Qt::AlignVCenter);
    };
    // Registers the button in m_buttons as it is created, so the order of the calls below is also
    // the order focusOrder() gives within a group. The signal carries the button along with the
    // action, so the receiver knows which widget was pressed.
    const auto addButton = [this, place](QWidget* box, const QString& text, RowAction action,
                                         Button::Variant variant) {
        auto* button = new Button(text, variant, Button::Size::Small, box);
        // The list moves the focus itself (see the class comment).
        button->setFocusPolicy(Qt::NoFocus);
        place(box, button);
        m_buttons.append({button, action});
        connect(button, &Button::clicked, this,
                [this, button, action] { Q_EMIT actionTriggered(action, button); });
        return button;
    };
    const auto addBadge = [place](QWidget* box, const QString& pill, const QString& tooltip) {
        auto* badge = new QLabel(box);
        setStyleProperty(badge, "pill", pill);
        setStyleProperty(badge, "mono", true);
        badge->setToolTip(tooltip);
        place(box, badge);
        return badge;
    };

    m_mark = new QLabel(this);
    m_mark->setObjectName(QStringLiteral("playerMark"));
    m_mark->setFixedWidth(kMarkWidth);
    m_mark->setAlignment(Qt::AlignCenter);

    m_nameColumn = new QWidget(this);
    // Ignored keeps the length of the name out of the layout's sums: the column takes whatever the
    // other groups leave, down to 80 pixels. It also means that eliding the labels cannot change
    // the column's width and set off another resize.
    m_nameColumn->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_nameColumn->setMinimumWidth(80);
    // The texts depend on the width of this column, not of the row, so its own Resize event is
    // watched; eventFilter() then elides them again.
    m_nameColumn->installEventFilter(this);
    auto* nameColumn = new QVBoxLayout(m_nameColumn);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->setSpacing(1);
    nameColumn->addStretch(1);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(4);
    m_name = new QLabel(m_nameColumn);
    m_name->setObjectName(QStringLiteral("playerName"));
    m_name->setTextFormat(Qt::PlainText);
    nameLine->addWidget(m_name);
    m_commentIcon = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, m_nameColumn);
    m_commentIcon->setObjectName(QStringLiteral("commentMark"));
    m_commentIcon->setIconName(QStringLiteral("comment"));
    m_commentIcon->setFocusPolicy(Qt::NoFocus);
    // The Comment action now has two buttons, this mark beside the name and the one in the action
    // group. actionButton() leaves this one out, while actionOf() knows both.
    m_buttons.append({m_commentIcon, RowAction::Comment});
    connect(m_commentIcon, &Button::clicked, this,
            [this] { Q_EMIT actionTriggered(RowAction::Comment, m_commentIcon); });
    nameLine->addWidget(m_commentIcon, 0, Qt::AlignVCenter);
    m_linkBadge = new QLabel(m_nameColumn);
    m_linkBadge->setObjectName(QStringLiteral("playerLinkBadge"));
    m_linkBadge->setPixmap(
        tintedPixmap(QStringLiteral("database"), Palette::infoSoft, QSize(13, 13), devicePixelRatioF()));
    m_linkBadge->setToolTip(texts.text(u"players.linkedToDatabase"));
    nameLine->addWidget(m_linkBadge, 0, Qt::AlignVCenter);
    // The stretch takes the rest of the line, so the comment mark and the link badge stay right
    // after the name instead of drifting to the edge.
    nameLine->addStretch(1);
    nameColumn->addLayout(nameLine);
    auto* secondLine = new QHBoxLayout;
    secondLine->setSpacing(6);
    m_knockedOutLine = new QLabel(m_nameColumn);
    m_knockedOutLine->setObjectName(QStringLiteral("playerKnockedOutBy"));
    m_knockedOutLine->setTextFormat(Qt::PlainText);
    secondLine->addWidget(m_knockedOutLine);
    m_commentLine = new QLabel(m_nameColumn);
    m_commentLine->setObjectName(QStringLiteral("playerComment"));
    m_commentLine->setTextFormat(Qt::PlainText);
    secondLine->addWidget(m_commentLine, 1);
    nameColumn->addLayout(secondLine);
    nameColumn->addStretch(1);

    m_payment = group(QStringLiteral("paymentGroup"));
    m_due = new QLabel(m_payment);
    m_due->setObjectName(QStringLiteral("playerDue"));
    setStyleProperty(m_due, "mono", true);
    place(m_payment, m_due);
    Button* cash = addButton(m_payment, QStringLiteral("₴ ") + texts.text(u"players.cashShort"),
                             RowAction::PayCash, Button::Variant::Secondary);
    cash->setToolTip(texts.text(u"players.cash"));
    setStyleProperty(cash, "payMethod", QStringLiteral("cash"));
    Button* card = addButton(m_payment, QStringLiteral("💳 ") + texts.text(u"players.card"),
                             RowAction::PayCard, Button::Variant::Secondary);
    card->setToolTip(texts.text(u"players.card"));
    setStyleProperty(card, "payMethod", QStringLiteral("card"));
    m_paid = new QLabel(m_payment);
    // Styled as a pill from the start: its size is measured with the pill's padding.
    setStyleProperty(m_paid, "pill", QStringLiteral("green"));
    place(m_payment, m_paid);
    static_cast<QHBoxLayout*>(m_payment->layout())->addStretch(1);

    m_badges = group(QStringLiteral("badgeGroup"));
    m_rebuyBadge = addBadge(m_badges, QStringLiteral("purple"), texts.text(u"players.rebuys"));
    m_addonBadge = addBadge(m_badges, QStringLiteral("blue"), texts.text(u"players.addAddon"));
    m_bountyBadge = addBadge(m_badges, QStringLiteral("amber"), texts.text(u"players.bounty"));
    // Bonus chips have two widgets with the same text: this button, which opens the editing while
    // the player is in the game, and the plain label below for an eliminated one. showModel()
    // shows at most one of them.
    m_bonusBadgeButton = new QPushButton(m_badges);
    m_bonusBadgeButton->setObjectName(QStringLiteral("bonusBadge"));
    setStyleProperty(m_bonusBadgeButton, "mono", true);
    m_bonusBadgeButton->setToolTip(texts.text(u"players.bonusChips"));
    m_bonusBadgeButton->setCursor(Qt::PointingHandCursor);
    m_bonusBadgeButton->setFocusPolicy(Qt::NoFocus);
    place(m_badges, m_bonusBadgeButton);
    m_buttons.append({m_bonusBadgeButton, RowAction::EditBonus});
    connect(m_bonusBadgeButton, &QPushButton::clicked, this,
            [this] { Q_EMIT actionTriggered(RowAction::EditBonus, m_bonusBadgeButton); });
    m_bonusBadgeLabel = addBadge(m_badges, QStringLiteral("green"), texts.text(u"players.bonusChips"));
    m_extraBadge = addBadge(m_badges, QStringLiteral("pink"), texts.text(u"players.extraTotal"));
    static_cast<QHBoxLayout*>(m_badges->layout())->addStretch(1);

    m_actions = group(QStringLiteral("actionGroup"));
    // A row of an eliminated player keeps the width of the in-game buttons, its one button on the right,
    // so the payment and badge columns stay in line across both sections.
    static_cast<QHBoxLayout*>(m_actions->layout())->addStretch(1);
    addButton(m_actions, texts.text(u"players.addRebuy"), RowAction::Rebuy, Button::Variant::Secondary);
    addButton(m_actions, texts.text(u"players.addAddon"), RowAction::Addon, Button::Variant::Secondary);
    Button* menu = addButton(m_actions, texts.text(u"players.typedRebuyMenu"), RowAction::RebuyMenu,
                             Button::Variant::Secondary);
    menu->setIconName(QStringLiteral("chevron-down"));
    menu->setLayoutDirection(Qt::RightToLeft);  // the arrow after the text
    addButton(m_actions, texts.text(u"players.addBounty"), RowAction::Bounty, Button::Variant::Secondary);
    addButton(m_actions, texts.text(u"players.addBonus"), RowAction::NewBonus, Button::Variant::Secondary)
        ->setToolTip(texts.text(u"players.bonusChipsHint"));
    Button* extra = addButton(m_actions, QStringLiteral("+") + texts.text(u"players.extra"), RowAction::Extra,
                              Button::Variant::Secondary);
    setStyleProperty(extra, "extraSale", true);
    Button* comment = addButton(m_actions, QString(), RowAction::Comment, Button::Variant::Secondary);
    comment->setObjectName(QStringLiteral("commentButton"));
    comment->setButtonSize(Button::Size::Icon);
    setStyleProperty(comment, "miniIcon", true);
    comment->setToolTip(texts.text(u"common.comment"));
    addButton(m_actions, texts.text(u"players.eliminate"), RowAction::Eliminate, Button::Variant::Danger);
    addButton(m_actions, texts.text(u"players.restore"), RowAction::Restore, Button::Variant::Secondary);

    // Its parent must be the row: revealed() asks the parent whether the pointer is over it, and
    // focusOrder() finds the cross by that parent. showsRemoveCross() relies on the type created
    // here for its cast.
    m_removeCross = new RevealedButton(QString(), Button::Variant::Ghost, Button::Size::Icon, this);
    setStyleProperty(m_removeCross, "miniIcon", true);
    m_removeCross->setIconName(QStringLiteral("close"));
    m_removeCross->setToolTip(texts.text(u"common.delete"));
    m_removeCross->setFocusPolicy(Qt::NoFocus);
    m_removeCross->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_buttons.append({m_removeCross, RowAction::Remove});
    connect(m_removeCross, &Button::clicked, this,
            [this] { Q_EMIT actionTriggered(RowAction::Remove, m_removeCross); });

    // Called directly because setStacked() does nothing unless the arrangement changes, and the
    // two lines are still empty here.
    arrange(false);
}

void PlayerRow::setStacked(bool stacked) {
    if (stacked != m_stacked) {
        arrange(stacked);
    }
}

// One line: mark, name, payment, badges, actions, cross; payment and badges in columns of their own
// width, so they line up from row to row. Stacked: payment and badges go to a second line under the name.
void PlayerRow::arrange(bool stacked) {
    m_stacked = stacked;
    // Both lines are emptied first, as the groups may be in either. The widgets stay children of
    // the row throughout, so their state and connections survive the move.
    for (QHBoxLayout* line : {m_firstLine, m_secondLine}) {
        while (QLayoutItem* item = line->takeAt(0)) {
            delete item;  // the layout item only; the widget stays
        }
    }
    layout()->setContentsMargins(10, stacked ? 4 : 0, 10, stacked ? 8 : 0);
    m_firstLine->addWidget(m_mark, 0, Qt::AlignVCenter);
    m_firstLine->addWidget(m_nameColumn, 1);
    if (!stacked) {
        m_firstLine->addWidget(m_payment, 0, Qt::AlignVCenter);
        m_firstLine->addWidget(m_badges, 0, Qt::AlignVCenter);
    }
    m_firstLine->addWidget(m_actions, 0, Qt::AlignVCenter);
    m_firstLine->addWidget(m_removeCross, 0, Qt::AlignVCenter);
    if (stacked) {
        // Under the name (a box layout puts no spacing beside a spacer).
        m_secondLine->addSpacing(kMarkWidth + kGroupSpacing);
        m_secondLine->addWidget(m_payment, 0, Qt::AlignVCenter);
        m_secondLine->addWidget(m_badges, 0, Qt::AlignVCenter);
        m_secondLine->addStretch(1);
    }
    // On one line the minimum holds a column open even when nothing in it is shown: a row without
    // badges still gives them 214 pixels. On a second line there is no column to keep, so each
    // group takes only the width of its contents.
    m_payment->setMinimumWidth(stacked ? 0 : kPaymentColumnWidth);
    m_badges->setMinimumWidth(stacked ? 0 : kBadgeColumnWidth);
    for (QWidget* box : {m_payment, m_badges}) {
        box->setSizePolicy(stacked ? QSizePolicy::Fixed : QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
}

// Gives the button by which the row offers an action, or null if none was registered. showModel()
// and inGameActionsWidth() use the result unchecked, so every action they name must have its
// button created in the constructor.
QPushButton* PlayerRow::actionButton(RowAction action) const {
    for (const auto& [button, buttonAction] : m_buttons) {
        if (buttonAction == action && (action != RowAction::Comment || button != m_commentIcon)) {
            return button;
        }
    }
    return nullptr;
}

// The reverse lookup: a widget that is not one of the row's registered buttons, or a null pointer,
// gives no action.
std::optional<RowAction> PlayerRow::actionOf(const QWidget* widget) const {
    for (const auto& [button, action] : m_buttons) {
        if (button == widget) {
            return action;
        }
    }
    return std::nullopt;
}

QList<QPushButton*> PlayerRow::focusOrder() const {
    // Reading order: the groups as the current arrangement places them, each group left to right (the
    // buttons were created in that order).
    const QList<const QWidget*> groups =
        m_stacked ? QList<const QWidget*>{m_nameColumn, m_actions, this, m_payment, m_badges}
                  : QList<const QWidget*>{m_nameColumn, m_payment, m_badges, m_actions, this};
    QList<QPushButton*> order;
    for (const QWidget* group : groups) {
        for (const auto& [button, action] : m_buttons) {
            // isHidden() tells whether the button itself was hidden, so the order is right even
            // while the row is not on screen yet; isVisible() would then be false for all of them.
            // Disabled buttons are skipped, as they could not take the focus.
            if (button->parentWidget() == group && !button->isHidden() && button->isEnabled()) {
                order.append(button);
            }
        }
    }
    return order;
}

bool PlayerRow::showsRemoveCross() const {
    return static_cast<const RevealedButton*>(m_removeCross)->revealed();
}

void PlayerRow::setModel(const PlayerRowModel& model) {
    // Equal models are skipped to spare the restyling and layout work. m_shown lets the first
    // model through even if it equals the default one, because the widgets have not been filled by
    // then.
    if (m_shown && model == m_model) {
        return;
    }
    m_model = model;
    m_shown = true;
    showModel();
}

// Rewrites every part that depends on the model, so nothing is left over from the model shown
// before. The visibility set here feeds the width sums at the end, so those steps come last.
void PlayerRow::showModel() {
    const PlayerRowModel& m = m_model;
    const bool inGame = !m.isEliminated;
    setStyleProperty(this, "out", m.isEliminated);

    // A known place replaces the dot, so place 3 reads "#3"; without one the dot's style tells
    // players in the game from those who are out.
    if (m.place) {
        m_mark->setText(QStringLiteral("#") + QString::number(*m.place));
        setStyleProperty(m_mark, "mark", QStringLiteral("place"));
    } else {
        m_mark->setText(QStringLiteral("●"));
        setStyleProperty(m_mark, "mark", inGame ? QStringLiteral("in") : QStringLiteral("out"));
    }

    setStyleProperty(m_name, "struck", m.isEliminated);
    m_commentIcon->setVisible(m.hasComment());
    m_commentIcon->setToolTip(m.comment);
    m_commentLine->setVisible(m.hasComment());
    m_commentLine->setToolTip(m.comment);
    m_knockedOutLine->setVisible(!m.knockedOutBy.isEmpty());
    m_linkBadge->setVisible(m.linkedToDatabase);

    // Due and paid exclude each other, as both come from the one payment state. Any state other
    // than due or the two paid ones leaves the whole group empty, and its column is held open only
    // by the minimum width.
    const bool due = m.payment == PaymentState::Due;
    m_due->setVisible(due);
    m_due->setText(due ? formatPlainNumber(m.due) : QString());
    actionButton(RowAction::PayCash)->setVisible(due);
    actionButton(RowAction::PayCard)->setVisible(due);
    const bool paid = m.payment == PaymentState::PaidCash || m.payment == PaymentState::PaidCard;
    m_paid->setVisible(paid);
    if (paid) {
        const bool card = m.payment == PaymentState::PaidCard;
        m_paid->setText(QStringLiteral("✓ ") + m_texts.text(card ? u"players.card" : u"players.cash"));
        setStyleProperty(m_paid, "pill", card ? QStringLiteral("blue") : QStringLiteral("green"));
    }

    // The counters appear only above zero; two rebuys read "R 2".
    m_rebuyBadge->setVisible(m.rebuys > 0);
    m_rebuyBadge->setText(QStringLiteral("R ") + QString::number(m.rebuys));
    m_addonBadge->setVisible(m.addons > 0);
    m_addonBadge->setText(QStringLiteral("A ") + QString::number(m.addons));
    m_bountyBadge->setVisible(m.bounties > 0);
    m_bountyBadge->setText(QStringLiteral("B ") + QString::number(m.bounties));
    const QString bonus = QStringLiteral("+") + chipsText(m.bonusChips);
    m_bonusBadgeButton->setVisible(m.bonusChips > 0 && inGame);
    m_bonusBadgeButton->setText(bonus);
    m_bonusBadgeLabel->setVisible(m.bonusChips > 0 && !inGame);
    m_bonusBadgeLabel->setText(bonus);
    m_extraBadge->setVisible(m.extrasTotal > 0);
    m_extraBadge->setText(m_texts.text(u"players.extra") + QLatin1Char(' ') +
                          formatUkrainianNumber(m.extrasTotal));

    QPushButton* rebuy = actionButton(RowAction::Rebuy);
    // With typed rebuys a single menu button takes the place of the separate rebuy and add-on
    // buttons. A rebuy that is not allowed disables its button but keeps it in view, so the
    // buttons after it do not move.
    rebuy->setVisible(inGame && !m.typedRebuys);
    rebuy->setEnabled(m.rebuyEnabled);
    actionButton(RowAction::Addon)->setVisible(inGame && !m.typedRebuys);
    QPushButton* menu = actionButton(RowAction::RebuyMenu);
    menu->setVisible(inGame && m.typedRebuys);
    menu->setEnabled(m.typedMenuEnabled);
    actionButton(RowAction::Bounty)->setVisible(inGame && m.bountyButton);
    actionButton(RowAction::NewBonus)->setVisible(inGame && m.bonusButton);
    actionButton(RowAction::Extra)->setVisible(inGame);
    QPushButton* comment = actionButton(RowAction::Comment);
    comment->setVisible(inGame);
    setStyleProperty(comment, "commentSet", m.hasComment());
    // Tinted here rather than by the button: the yellow mark of a written comment is this row's own colour.
    comment->setIcon(
        tintedIcon(QStringLiteral("comment"), m.hasComment() ? Palette::yellow : Palette::textPrimary));
    // Rows of players in the game keep the bonus button's room, so their buttons line up.
    QPushButton* newBonus = actionButton(RowAction::NewBonus);
    QSizePolicy keep = newBonus->sizePolicy();
    // A hidden widget normally gives up its room in a layout; this keeps it for players in the
    // game. An eliminated player's row must not keep it, since the minimum width set below already
    // counts this button.
    keep.setRetainSizeWhenHidden(inGame);
    newBonus->setSizePolicy(keep);
    actionButton(RowAction::Eliminate)->setVisible(inGame);
    actionButton(RowAction::Restore)->setVisible(!inGame);
    // Eliminated rows reserve the full width and leave it to the group's leading stretch to push
    // the restore button to the right; rows in the game are as wide as their buttons.
    m_actions->setMinimumWidth(inGame ? 0 : inGameActionsWidth());

    // Runs after the visibility of the comment mark and the link badge is set, because their
    // widths are taken off the name's room.
    elideTexts();
}

// The width the buttons of a player in the game take under the same tournament settings.
int PlayerRow::inGameActionsWidth() const {
    const PlayerRowModel& m = m_model;
    // The list must follow the visibility rules in showModel(), or the columns of the two sections
    // drift apart. NewBonus is counted whether or not it is shown, because rows in the game keep
    // its room even when it is hidden. The size hints can be read although the buttons are hidden
    // in this row.
    QList<RowAction> shown = {RowAction::NewBonus, RowAction::Extra, RowAction::Comment,
                              RowAction::Eliminate};
    if (m.typedRebuys) {
        shown << RowAction::RebuyMenu;
    } else {
        shown << RowAction::Rebuy << RowAction::Addon;
    }
    if (m.bountyButton) {
        shown << RowAction::Bounty;
    }
    int width = 0;
    for (RowAction action : shown) {
        width += actionButton(action)->sizeHint().width();
    }
    // There is one gap fewer than buttons: with plain rebuys and no bounty button six are counted,
    // giving 5 * 6 = 30 pixels of spacing.
    return width + static_cast<int>(shown.size() - 1) * kItemSpacing;
}

// Starts from the full texts in m_model, not from what the labels show, so a name that was cut
// comes back whole when the column widens.
void PlayerRow::elideTexts() {
    const int width = m_nameColumn->width();
    // The 4 is the spacing of the name line. In a column 200 wide, a comment mark of 24 and a
    // badge of 13 leave the name 200 - 28 - 17 = 155 pixels. Hidden ones take nothing.
    const int iconWidth = (m_commentIcon->isHidden() ? 0 : m_commentIcon->sizeHint().width() + 4) +
                          (m_linkBadge->isHidden() ? 0 : m_linkBadge->sizeHint().width() + 4);
    m_name->setText(
        m_name->fontMetrics().elidedText(m_model.name, Qt::ElideRight, std::max(0, width - iconWidth)));
    int commentWidth = width;
    if (!m_model.knockedOutBy.isEmpty()) {
        const QString knocker = m_texts.text(u"players.knockedOutBy").arg(m_model.knockedOutBy);
        // The knocked-out text comes first and may fill the whole column; the comment gets the
        // rest less the spacing of 6. In a column of 200, a text of 120 leaves it 74, while one of
        // 200 would leave -6, which is raised to 0 below.
        const QString shown = m_knockedOutLine->fontMetrics().elidedText(knocker, Qt::ElideRight, width);
        m_knockedOutLine->setText(shown);
        commentWidth -= m_knockedOutLine->fontMetrics().horizontalAdvance(shown) + 6;
    }
    m_commentLine->setText(m_commentLine->fontMetrics().elidedText(oneLine(m_model.comment), Qt::ElideRight,
                                                                   std::max(0, commentWidth)));
}

void PlayerRow::enterEvent(QEnterEvent* event) {
    QFrame::enterEvent(event);
    // The cross decides in its paintEvent whether to draw, and the pointer may enter the row far
    // from it, so it has to be told to repaint. The same holds on leaving, when it must vanish.
    m_removeCross->update();
}

void PlayerRow::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    m_removeCross->update();
}

// Key presses that the focused button does not handle come up to the row, which makes Return and
// Enter press that button. The focus must be on a registered button; anything else goes on to the
// base class.
void PlayerRow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (enter && focused != nullptr && actionOf(focused)) {
        focused->click();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool PlayerRow::eventFilter(QObject* watched, QEvent* event) {
    // Only reacts to the resize and lets the event pass on, so the column still lays out its own
    // children.
    if (watched == m_nameColumn && event->type() == QEvent::Resize) {
        elideTexts();
    }
    return QFrame::eventFilter(watched, event);
}
