/*
 * Draws the roster of the tournament and turns the operator's clicks into calls on the players
 * store. The results come back through signals: a change of players leads to refreshRoster(),
 * while a change of the tournament or of the clock's level leads to refreshGate(), which works out
 * whether registration is closed and then redraws the roster too. Row clicks arrive in
 * runRowAction(), which either writes to the store at once or opens a pop-up through
 * togglePopup(). A pop-up that confirms is closed first, by closeConfirmed(), and only then does
 * its handler write. One pop-up is open at a time, remembered with its kind, player and anchor
 * button.
 */
#include "ui/players/views/PlayersPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/club/DatabaseStore.h"
#include "ui/core/Format.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/CentredColumn.h"
#include "ui/core/views/IconLabel.h"
#include "ui/core/views/Theme.h"
#include "ui/game/Knockouts.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/Registration.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TotalOwed.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/players/NewPlayerNames.h"
#include "ui/players/RosterView.h"
#include "ui/players/views/BulkAddDialog.h"
#include "ui/players/views/PickerPopup.h"
#include "ui/players/views/PlayerNameEntry.h"
#include "ui/players/views/RebuyTypeMenu.h"
#include "ui/players/views/RosterListView.h"
#include "ui/players/views/RowEditors.h"
#include "ui/players/views/SuggestionList.h"

namespace {
// Wide screens keep the roster at a readable width instead of stretching each row across the room.
constexpr int kMaxColumnWidth = 1480;
}  // namespace

// Widgets are built first, signals connected next, and refreshGate() runs last, because it writes
// to the banner, the name field, the buttons and the list, which are null until built. The context
// is held by reference, so it must outlive the page.
PlayersPage::PlayersPage(const AppContext& context, QWidget* parent)
    : QFrame(parent), m_context(context), m_bulkCount(kBulkDefaultCount) {
    setObjectName(QStringLiteral("playersPage"));
    QVBoxLayout* column = addCentredColumn(this, kMaxColumnWidth, QMargins(28, 24, 28, 24));
    // The box that carries the centred column is the parent of what stands in it. The pop-ups and
    // the bulk dialog are given the page itself instead.
    QWidget* columnBox = column->parentWidget();
    column->setSpacing(14);

    buildHeader(column);

    m_banner = new QFrame(columnBox);
    m_banner->setObjectName(QStringLiteral("registrationBanner"));
    auto* banner = new QHBoxLayout(m_banner);
    banner->setContentsMargins(14, 10, 14, 10);
    banner->setSpacing(10);
    banner->addWidget(iconLabel(QStringLiteral("ban"), Palette::infoSoft, 18, m_banner));
    auto* bannerText = new QLabel(context.texts->text(u"prizes.regClosed"), m_banner);
    bannerText->setObjectName(QStringLiteral("registrationBannerText"));
    banner->addWidget(bannerText, 1);
    column->addWidget(m_banner);

    m_nameEntry = new PlayerNameEntry(context, this, columnBox);
    column->addWidget(m_nameEntry);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    m_quickAdd = new Button(context.texts->text(u"players.quickAdd"), Button::Variant::Secondary,
                            Button::Size::Medium, columnBox);
    m_quickAdd->setIconName(QStringLiteral("plus"));
    m_bulkAdd = new Button(context.texts->text(u"players.bulkAdd"), Button::Variant::Secondary,
                           Button::Size::Medium, columnBox);
    m_bulkAdd->setIconName(QStringLiteral("users"));
    m_clearAll = new Button(context.texts->text(u"players.clearAll"), Button::Variant::Ghost,
                            Button::Size::Medium, columnBox);
    m_clearAll->setIconName(QStringLiteral("trash"));
    actions->addWidget(m_quickAdd);
    actions->addWidget(m_bulkAdd);
    actions->addStretch(1);
    actions->addWidget(m_clearAll);
    column->addLayout(actions);

    buildListCard(columnBox);
    column->addWidget(m_listCard);
    column->addStretch(1);

    connect(m_quickAdd, &Button::clicked, this, &PlayersPage::quickAdd);
    connect(m_bulkAdd, &Button::clicked, this, &PlayersPage::openBulkDialog);
    connect(m_clearAll, &Button::clicked, m_context.players, &PlayersStore::resetPlayers);
    connect(m_list, &RosterListView::actionTriggered, this, &PlayersPage::runRowAction);
    // A row pop-up hangs under a button of the list, so it has to be placed again when the rows
    // move beneath it.
    connect(m_list, &RosterListView::rowsMoved, this, [this] {
        if (m_popup) {
            m_popup->reposition();
        }
    });

    // The flag is set while addPlayers() runs. Without it the view could be rebuilt for each
    // player of the group.
    connect(context.players, &PlayersStore::changed, this, [this] {
        if (!m_addingGroup) {
            refreshRoster();
        }
    });
    connect(context.tournament, &TournamentStore::changed, this, &PlayersPage::refreshGate);
    // The running clock writes its state every frame; only a move to another level can open or close
    // registration.
    connect(context.timer, &TimerStore::changed, this, [this] {
        // refreshGate() stores the index it worked with, so going from level 3 to level 4 passes
        // this test once and later ticks on level 4 stop here.
        if (m_context.timer->state().currentLevelIndex != m_shownLevelIndex) {
            refreshGate();
        }
    });
    // A database change concerns the suggestions of the name field alone, so the roster is not
    // rebuilt for it.
    connect(context.database, &DatabaseStore::changed, m_nameEntry, &PlayerNameEntry::refreshSuggestions);
    // No signal has come yet, so this call gives the counters, the gate and the list their first
    // contents.
    refreshGate();
}

// The list, or with nobody registered the empty state, in one card that is as tall as its rows (up to the
// room there is; then the list scrolls).
void PlayersPage::buildListCard(QWidget* parent) {
    m_listCard = new QFrame(parent);
    m_listCard->setObjectName(QStringLiteral("rosterCard"));
    setStyleProperty(m_listCard, "card", QStringLiteral("true"));
    // Maximum makes the size hint the upper limit: the card may shrink on a low window but does
    // not grow past its contents, and the stretch added after it in the column takes the room left
    // over.
    m_listCard->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* card = new QVBoxLayout(m_listCard);
    card->setContentsMargins(10, 10, 6, 10);
    m_list = new RosterListView(*m_context.texts, m_listCard);
    card->addWidget(m_list);

    // Shares the card with the list. refreshRoster() shows exactly one of the two, and a hidden
    // widget takes no room in the layout.
    m_empty = new QFrame(m_listCard);
    m_empty->setObjectName(QStringLiteral("rosterEmpty"));
    auto* empty = new QVBoxLayout(m_empty);
    empty->setContentsMargins(20, 36, 20, 40);
    empty->setSpacing(8);
    empty->addWidget(iconLabel(QStringLiteral("users"), Palette::textMuted, 44, m_empty), 0,
                     Qt::AlignHCenter);
    empty->addSpacing(6);
    auto* emptyTitle = new QLabel(m_context.texts->text(u"players.noPlayers"), m_empty);
    setStyleProperty(emptyTitle, "role", QStringLiteral("section"));
    empty->addWidget(emptyTitle, 0, Qt::AlignHCenter);
    auto* emptyHint = new QLabel(m_context.texts->text(u"players.noPlayersHint"), m_empty);
    setStyleProperty(emptyHint, "role", QStringLiteral("muted"));
    emptyHint->setWordWrap(true);
    emptyHint->setAlignment(Qt::AlignCenter);
    empty->addWidget(emptyHint);
    card->addWidget(m_empty);
}

// Defined here because turning the QPointer into a BulkAddDialog pointer needs the complete class,
// which the header only forward-declares. Null while no dialog is open.
BulkAddDialog* PlayersPage::bulkDialog() const {
    return m_bulkDialog;
}

// Out of line for the same reason as bulkDialog().
FloatingPopup* PlayersPage::openPopup() const {
    return m_popup;
}

void PlayersPage::buildHeader(QLayout* column) {
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("playersHeader"));
    setStyleProperty(header, "card", QStringLiteral("true"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 14, 24, 14);
    row->setSpacing(28);
    auto* title = new QLabel(m_context.texts->text(u"players.title"), header);
    setStyleProperty(title, "role", QStringLiteral("title"));
    row->addWidget(title);
    row->addStretch(1);
    // Stacks a small label over a figure and returns the figure, which stays blank until
    // refreshRoster() writes the number.
    const auto counter = [&](const char16_t* key, const QString& tone) {
        auto* box = new QVBoxLayout;
        box->setSpacing(0);
        auto* label = new QLabel(m_context.texts->text(key), header);
        setStyleProperty(label, "role", QStringLiteral("label"));
        label->setAlignment(Qt::AlignRight);
        auto* figure = new QLabel(header);
        setStyleProperty(figure, "role", QStringLiteral("figure"));
        setStyleProperty(figure, "mono", true);
        setStyleProperty(figure, "tone", tone);
        figure->setAlignment(Qt::AlignRight);
        box->addWidget(label);
        box->addWidget(figure);
        row->addLayout(box);
        return figure;
    };
    m_total = counter(u"players.total", QString());
    m_remaining = counter(u"players.remaining", QStringLiteral("green"));
    column->addWidget(header);
}

// Works out the gate from the levels and the clock's current level and passes the answer to the
// controls that add players. It also runs on any tournament change, since the levels, the rebuy
// types and the entry settings are all read from that state.
void PlayersPage::refreshGate() {
    const TournamentState& tournament = m_context.tournament->state();
    m_shownLevelIndex = m_context.timer->state().currentLevelIndex;
    const bool closed = isRegistrationClosed(tournament.levels, m_shownLevelIndex);
    // The menu's lines were drawn for the old terms; it is reopened rather than left stale.
    if (m_popupKind == Popup::RebuyMenu) {
        closePopup(CloseReason::Toggle);
    }
    // Must be set before refreshRoster() below, which builds the rows from it. The handlers that
    // add players or rebuys read the flag again when they act, so a request that arrives after
    // closing is dropped.
    m_registrationClosed = closed;
    m_banner->setVisible(closed);
    m_nameEntry->setRegistrationClosed(closed);
    m_quickAdd->setEnabled(!closed);
    m_bulkAdd->setEnabled(!closed);
    // A dialog that is already open stays open and only its adding is switched, so it becomes
    // usable again if registration reopens.
    if (m_bulkDialog) {
        m_bulkDialog->setAddEnabled(!closed);
    }
    refreshRoster();
}

// Rebuilds the whole view from the store rather than patching it, so it can be called after any
// change without knowing what changed.
void PlayersPage::refreshRoster() {
    const Players& players = m_context.players->state().players;
    RosterView view = buildRosterView(players, m_context.tournament->state().config, m_registrationClosed);
    m_total->setText(QString::number(view.total));
    m_remaining->setText(QString::number(view.remaining));
    m_clearAll->setVisible(!players.empty());
    m_list->setVisible(!players.empty());
    m_empty->setVisible(players.empty());
    // The pop-up is tied to a player id, not to a position in the list, so it stays open while
    // other players come and go.
    if (m_popup && m_context.players->findPlayer(m_popupPlayer) == nullptr) {
        closePopup(CloseReason::Toggle);  // the player is gone, and with them what the pop-up was for
    }
    // The rows are moved out of the view here, so anything else needed from them has to be read
    // before this line.
    m_list->setItems(std::move(view.items));
    m_nameEntry->refreshSuggestions();
    if (m_bulkDialog) {
        // The dialog received the roster length when it opened. Players may be added or removed
        // while it is up, so the number is kept in step.
        m_bulkDialog->setRosterLength(static_cast<int>(players.size()));
    }
}

// The button is disabled while registration is closed, but this method is public and can be called
// without it, so it checks for itself. The default name is made from the roster length before the
// new player is added.
void PlayersPage::quickAdd() {
    if (m_registrationClosed) {
        return;
    }
    const auto length = static_cast<int>(m_context.players->state().players.size());
    m_context.players->addPlayer(quickAddName(m_context.texts->text(u"players.defaultName"), length));
}

// Does nothing while a dialog is already open, so there is never a second one on top of it.
void PlayersPage::openBulkDialog() {
    if (m_registrationClosed || m_bulkDialog) {
        return;
    }
    const auto length = static_cast<int>(m_context.players->state().players.size());
    m_bulkDialog = new BulkAddDialog(this, *m_context.texts, m_bulkCount, length);
    // The count lives on the page because the dialog is deleted on closing. The next dialog starts
    // from the last number chosen, and the first one from kBulkDefaultCount.
    connect(m_bulkDialog, &BulkAddDialog::countChanged, this, [this](int count) { m_bulkCount = count; });
    // addPlayers() refuses by itself if registration has closed since the dialog opened; the
    // dialog goes away in either case.
    connect(m_bulkDialog, &BulkAddDialog::confirmed, this, [this](int count) {
        addPlayers(count);
        closeBulkDialog();
    });
    connect(m_bulkDialog, &Modal::closeRequested, this, &PlayersPage::closeBulkDialog);
    m_bulkDialog->openForTyping();
}

// Reached from the dialog's own signals, so the dialog is hidden at once but deleted later;
// deleting it here would destroy the sender in the middle of its signal. Clearing the pointer lets
// a new dialog open before the old one is really gone.
void PlayersPage::closeBulkDialog() {
    if (m_bulkDialog) {
        m_bulkDialog->hide();
        m_bulkDialog->deleteLater();
        m_bulkDialog = nullptr;
    }
}

void PlayersPage::addPlayers(int count) {
    if (m_registrationClosed) {
        return;
    }
    // The length is taken once and the names are made as one list before the first add, so the
    // roster growing inside the loop does not shift them.
    const auto length = static_cast<int>(m_context.players->state().players.size());
    m_addingGroup = true;
    for (const QString& name : bulkAddNames(m_context.texts->text(u"players.defaultName"), length, count)) {
        m_context.players->addPlayer(name);
    }
    // Changes reported during the loop were ignored, so the flag is cleared and the roster redrawn
    // by hand. Without that call the new players would stay unseen until some later change.
    m_addingGroup = false;
    refreshRoster();
}

// Looks the player up by id first, so an action for somebody no longer in the roster is dropped.
// The switch has no default, which lets a compiler with switch warnings point out a new RowAction
// that is not handled here.
void PlayersPage::runRowAction(const QString& playerId, RowAction action, QWidget* source) {
    PlayersStore& store = *m_context.players;
    const Player* player = store.findPlayer(playerId);
    if (player == nullptr) {
        return;
    }
    const TournamentConfig& config = m_context.tournament->state().config;
    switch (action) {
        case RowAction::PayCash:
        case RowAction::PayCard:
            // The sum is computed from the store at the moment of the click, not taken from what
            // the row displays, so it follows the current entry settings.
            store.markPaid(playerId, computeTotalOwed(*player, config),
                           action == RowAction::PayCash ? PaymentMethod::Cash : PaymentMethod::Card);
            return;
        case RowAction::Rebuy:
            // Rebuys stop when registration closes while add-ons go on; makeRebuyMenu() applies
            // the same rule to typed entries.
            if (!m_registrationClosed) {
                store.addRebuy(playerId);
            }
            return;
        case RowAction::Addon:
            store.addAddon(playerId);
            return;
        case RowAction::Bounty:
            store.addBountyWin(playerId);
            return;
        case RowAction::Eliminate:
            // Nobody else in play: nobody to name.
            if (knockoutCandidates(store.state().players, playerId).empty()) {
                store.eliminatePlayer(playerId, std::nullopt, config.bountyEnabled);
                return;
            }
            togglePopup(Popup::Knockout, playerId, source,
                        [this, playerId] { return makeKnockoutPicker(playerId); });
            return;
        case RowAction::Restore:
            store.restorePlayer(playerId, config.bountyEnabled);
            return;
        case RowAction::Remove:
            store.removePlayer(playerId);
            return;
        case RowAction::RebuyMenu:
            togglePopup(Popup::RebuyMenu, playerId, source,
                        [this, playerId] { return makeRebuyMenu(playerId); });
            return;
        case RowAction::EditBonus:
        case RowAction::NewBonus: {
            // Read before togglePopup() is called, because that may first close a comment editor
            // and so write to the store. For the same reason the makers look the player up again
            // by id instead of using the pointer from above.
            const QString text =
                action == RowAction::EditBonus ? formatPlainNumber(player->bonusChips) : QString();
            togglePopup(Popup::Bonus, playerId, source,
                        [this, playerId, text] { return makeBonusEditor(playerId, text); });
            return;
        }
        case RowAction::Extra:
            togglePopup(Popup::Extra, playerId, source,
                        [this, playerId] { return makeExtraEditor(playerId); });
            return;
        case RowAction::Comment:
            togglePopup(Popup::Comment, playerId, source,
                        [this, playerId] { return makeCommentEditor(playerId); });
            return;
    }
}

// A second click on what opened a pop-up closes it (by the pop-up's rule for a press outside); a click on
// another row's button has closed it already, by the press, and opens its own.
void PlayersPage::togglePopup(Popup kind, const QString& playerId, QWidget* anchor,
                              const std::function<FloatingPopup*()>& make) {
    // Both kind and player must match: Extra twice on one player closes the pop-up, while Extra
    // and then Comment on that player goes on and replaces it.
    if (m_popup && m_popupKind == kind && m_popupPlayer == playerId) {
        closePopup(CloseReason::Toggle);
        return;
    }
    // Treated as a press outside so that a comment still being typed is saved before the next
    // pop-up opens. With nothing open this does nothing.
    closePopup(CloseReason::PressOutside);
    if (anchor == nullptr) {
        return;
    }
    // Taken before the new pop-up grabs the focus, and after the previous one is closed, since
    // closePopup() still reads the old value. It decides whether the focus goes back to the button
    // at the end.
    m_popupFromKeyboard = anchor->hasFocus();
    m_popupKind = kind;
    m_popupPlayer = playerId;
    m_popupAnchor = anchor;
    // The pin lasts as long as the pop-up; closePopup() takes it off with an empty id.
    m_list->setPinnedPlayer(playerId);
    m_popup = make();
    connect(m_popup, &FloatingPopup::pressedOutside, this, [this] { closePopup(CloseReason::PressOutside); });
    connect(m_popup, &FloatingPopup::escapePressed, this, [this] { closePopup(CloseReason::Escape); });
    m_popup->showUnder(anchor);
    // Each pop-up puts the focus on what it asks for first.
    if (auto* bonus = qobject_cast<BonusEditor*>(m_popup)) {
        bonus->focusField();
    } else if (auto* extra = qobject_cast<ExtraSaleEditor*>(m_popup)) {
        extra->focusFirst();
    } else if (auto* comment = qobject_cast<CommentEditor*>(m_popup)) {
        comment->focusText();
    } else if (auto* menu = qobject_cast<RebuyTypeMenu*>(m_popup)) {
        menu->focusFirst();
    } else if (auto* picker = qobject_cast<PickerPopup*>(m_popup)) {
        picker->focusInput();
    }
}

// Clears the page's record of the pop-up before hiding it or touching the store, so a call that
// comes back here meanwhile finds nothing open and returns. The reason matters only to the comment
// editor: PressOutside and Toggle save the text, Escape drops it, and Done leaves the saving to
// the handler that confirmed.
void PlayersPage::closePopup(CloseReason reason) {
    if (!m_popup) {
        return;
    }
    FloatingPopup* popup = m_popup;
    const Popup kind = m_popupKind;
    const QString playerId = m_popupPlayer;
    const QPointer<QWidget> anchor = m_popupAnchor;
    m_popup = nullptr;
    m_popupKind = Popup::None;
    m_popupPlayer.clear();
    popup->hide();
    // Deletion is deferred because the text is still read from the editor below, and because this
    // call may come from one of the pop-up's own signals.
    popup->deleteLater();
    // The comment editor keeps what was typed when the operator clicks elsewhere; the other pop-ups forget.
    if (kind == Popup::Comment && (reason == CloseReason::PressOutside || reason == CloseReason::Toggle)) {
        // The cast holds because the Comment kind is only ever set together with
        // makeCommentEditor().
        m_context.players->setComment(playerId, static_cast<CommentEditor*>(popup)->trimmedText());
    }
    m_list->setPinnedPlayer(QString());
    // Someone who opened the pop-up with the keyboard gets the focus back on the same button. The
    // guarded pointer turns null if the button was destroyed meanwhile, and a hidden or disabled
    // button is passed over.
    if (m_popupFromKeyboard && anchor && anchor->isVisible() && anchor->isEnabled()) {
        anchor->setFocus(Qt::OtherFocusReason);
    }
}

// Closes the pop-up that confirmed; false when it is no longer the open one (the key that confirmed it can
// reach it again while it closes, and must not count twice).
bool PlayersPage::closeConfirmed(FloatingPopup* popup) {
    if (m_popup != popup) {
        return false;
    }
    closePopup(CloseReason::Done);
    return true;
}

// The pop-up makers share one pattern: the handler keeps its own copy of the player id, since
// m_popupPlayer is cleared on closing, then closes the pop-up, and writes to the store last. The
// redraw that follows the write then finds no pop-up open.
FloatingPopup* PlayersPage::makeBonusEditor(const QString& playerId, const QString& text) {
    auto* editor = new BonusEditor(this, *m_context.texts, text);
    connect(editor, &BonusEditor::confirmed, this, [this, editor, playerId](qint64 chips) {
        if (!closeConfirmed(editor)) {
            return;
        }
        m_context.players->setBonusChips(playerId, static_cast<double>(chips));
    });
    return editor;
}

FloatingPopup* PlayersPage::makeExtraEditor(const QString& playerId) {
    auto* editor = new ExtraSaleEditor(this, *m_context.texts);
    connect(editor, &ExtraSaleEditor::confirmed, this,
            [this, editor, playerId](const QString& category, double amount) {
                if (!closeConfirmed(editor)) {
                    return;
                }
                // The editor that sent the category is only marked for deletion by the close
                // above, so the reference can still be read here.
                ExtraSale sale;
                sale.category = category;
                sale.amount = amount;
                m_context.players->addExtra(playerId, sale);
            });
    return editor;
}

// Starts from the stored comment, or empty if the player cannot be found.
FloatingPopup* PlayersPage::makeCommentEditor(const QString& playerId) {
    const Player* player = m_context.players->findPlayer(playerId);
    auto* editor = new CommentEditor(this, *m_context.texts, player ? player->comment : QString());
    connect(editor, &CommentEditor::confirmed, this, [this, editor, playerId](const QString& comment) {
        if (!closeConfirmed(editor)) {
            return;
        }
        // Closing with Done does not save the text, so this is the one write for a confirmed
        // comment.
        m_context.players->setComment(playerId, comment);
    });
    return editor;
}

FloatingPopup* PlayersPage::makeRebuyMenu(const QString& playerId) {
    const TournamentConfig& config = m_context.tournament->state().config;
    auto* menu =
        new RebuyTypeMenu(this, rebuyMenuLines(config.rebuyTypes, m_registrationClosed), config.currency);
    connect(menu, &RebuyTypeMenu::chosen, this, [this, menu, playerId](const RebuyType& type) {
        if (!closeConfirmed(menu)) {
            return;
        }
        // With registration closed, a type marked as an add-on still goes through and a rebuy is
        // dropped. The flag is read at the moment of choosing, not when the menu was drawn.
        if (type.isAddon || !m_registrationClosed) {
            m_context.players->addRebuyTyped(playerId, rebuyEntryFor(type));
        }
    });
    return menu;
}

// Who knocked the player out: the players still in, "nobody" first so that Enter alone skips the question.
FloatingPopup* PlayersPage::makeKnockoutPicker(const QString& playerId) {
    const Players& players = m_context.players->state().players;
    const Player* player = m_context.players->findPlayer(playerId);
    const TextLookup& texts = *m_context.texts;
    auto* picker =
        new PickerPopup(this, texts.text(u"players.knockoutTitle").arg(player ? player->name : QString()),
                        texts.text(u"players.knockoutFilter"));
    std::vector<PickerPopup::Choice> choices;
    // The empty id stands for nobody. The handler below turns it into nullopt, the same value
    // runRowAction() passes when there is no candidate to name.
    choices.push_back({QString(), texts.text(u"players.knockoutNobody"), QString(), true});
    for (const Player* candidate : knockoutCandidates(players, playerId)) {
        choices.push_back({candidate->id, candidate->name, QString(), false});
    }
    picker->setChoices(std::move(choices));
    connect(picker, &PickerPopup::picked, this, [this, picker, playerId](const QString& knockerId) {
        if (!closeConfirmed(picker)) {
            return;
        }
        // The bounty setting is read when the choice is made, so a change while the picker is open
        // counts.
        m_context.players->eliminatePlayer(playerId,
                                           knockerId.isEmpty() ? std::nullopt : std::optional(knockerId),
                                           m_context.tournament->state().config.bountyEnabled);
    });
    return picker;
}

// The row pop-up and the suggestion list are not moved by the column layout, so after a resize
// they have to be placed again.
void PlayersPage::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (m_popup) {
        m_popup->reposition();
    }
    m_nameEntry->suggestions()->reposition();
}
