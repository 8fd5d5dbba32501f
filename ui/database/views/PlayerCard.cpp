/*
 * Builds the page of one database player once, then refills the same widgets whenever the store
 * reports a change or another player is chosen. The id of the shown player is the one piece of
 * player data kept here; the record itself is looked up in the store on each refresh. Edits and
 * rating adjustments are written to the store, and the card follows through the store's change
 * signal instead of updating its labels itself. The build functions have to run before the signals
 * are connected, as they create the buttons that are connected.
 */
#include "ui/database/views/PlayerCard.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

#include "ui/club/DatabaseFormat.h"
#include "ui/club/DatabaseStore.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/CentredColumn.h"
#include "ui/core/views/IconLabel.h"
#include "ui/core/views/Theme.h"
#include "ui/database/GameRecordListModel.h"
#include "ui/database/views/GameRecordDelegate.h"
#include "ui/database/views/PlayerFormDialog.h"
#include "ui/database/views/RatingPanel.h"
#include "ui/i18n/Plural.h"
#include "ui/i18n/TextLookup.h"

namespace {
constexpr int kCardMaxWidth = 1100;

// A card of the page (header, history) with its layout.
template <typename Layout>
std::pair<QFrame*, Layout*> cardWithLayout(const char* objectName, const QMargins& margins, int spacing) {
    // The frame is made without a parent. It gets one, and with it an owner, when the constructor
    // adds the built section to the column layout.
    auto* card = new QFrame;
    card->setObjectName(QString::fromLatin1(objectName));
    setStyleProperty(card, "card", QStringLiteral("true"));
    auto* layout = new Layout(card);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return {card, layout};
}

// Maps the sign of an amount to the value of the "tone" style property. Zero leaves the switch and
// shares the final return, so an unexpected value would also come out as "secondary".
QString toneOf(AmountTone tone) {
    switch (tone) {
        case AmountTone::Positive:
            return QStringLiteral("green");
        case AmountTone::Negative:
            return QStringLiteral("red");
        case AmountTone::Zero:
            break;
    }
    return QStringLiteral("secondary");
}
}  // namespace

// The context is kept by reference, so it has to outlive the card, as do the texts, the theme and
// the store reached through it.
PlayerCard::PlayerCard(const AppContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("playerCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("playerCardScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);

    auto* page = new QWidget(m_scroll);
    page->setObjectName(QStringLiteral("playerCardContent"));
    QVBoxLayout* column = addCentredColumn(page, kCardMaxWidth, QMargins(28, 20, 28, 32));
    column->setSpacing(16);
    // The column layout sits on a widget of its own, and the widgets made below take that widget
    // as their parent.
    QWidget* columnBox = column->parentWidget();

    m_back = new Button(context.texts->text(u"database.title"), Button::Variant::Ghost, Button::Size::Small,
                        columnBox);
    m_back->setObjectName(QStringLiteral("cardBackLink"));
    m_back->setIconName(QStringLiteral("chevron-left"));
    column->addWidget(m_back, 0, Qt::AlignLeft);
    column->addWidget(buildHeader());
    column->addWidget(buildTiles());
    m_rating = new RatingPanel(*context.texts, columnBox);
    setStyleProperty(m_rating, "card", QStringLiteral("true"));
    column->addWidget(m_rating);
    column->addWidget(buildHistory());
    column->addStretch(1);
    // The scroll area takes ownership of the page. The page is handed over with its layout already
    // in place, which QScrollArea needs to size and show it.
    m_scroll->setWidget(page);

    // Escape leads back as the link does (an open dialog takes Escape for itself first).
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // The shortcut works while the focus is on the card or on a widget inside it, so Escape
    // elsewhere in the window does not lead back. The action has to be added to the card for the
    // shortcut to be active.
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(escape);
    connect(escape, &QAction::triggered, this, &PlayerCard::backRequested);
    connect(m_back, &Button::clicked, this, &PlayerCard::backRequested);
    connect(m_edit, &Button::clicked, this, &PlayerCard::openEditDialog);
    // The id is read when the button is clicked, not when the connection is made, so the signal
    // names the player shown at that moment.
    connect(m_delete, &Button::clicked, this, [this] { Q_EMIT deleteRequested(m_playerId); });
    connect(m_rating, &RatingPanel::adjustmentEntered, this, [this](qint64 adjustment) {
        // A refusal (the file not read yet) is logged by the store.
        (void)m_context.database->adjustRating(m_playerId, adjustment);
    });
    // The refresh does not ask what changed: any change in the store refills the whole card.
    connect(context.database, &DatabaseStore::changed, this, &PlayerCard::refresh);
}

QWidget* PlayerCard::buildHeader() {
    const auto [header, row] = cardWithLayout<QHBoxLayout>("playerCardHeader", QMargins(20, 18, 18, 18), 18);

    m_avatar = new QLabel(header);
    m_avatar->setObjectName(QStringLiteral("cardAvatar"));
    m_avatar->setAlignment(Qt::AlignCenter);
    m_avatar->setFixedSize(68, 68);
    row->addWidget(m_avatar, 0, Qt::AlignTop);

    auto* details = new QVBoxLayout;
    details->setSpacing(6);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(10);
    m_name = new QLabel(header);
    m_name->setObjectName(QStringLiteral("cardName"));
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_nickname = new QLabel(header);
    m_nickname->setObjectName(QStringLiteral("cardNickname"));
    setStyleProperty(m_nickname, "pill", QStringLiteral("grey"));
    nameLine->addWidget(m_name, 0);
    nameLine->addWidget(m_nickname, 0, Qt::AlignVCenter);
    nameLine->addStretch(1);
    details->addLayout(nameLine);

    // The icon and the number share one widget, so that refresh() can hide both together when
    // there is no phone.
    m_phoneLine = new QWidget(header);
    auto* phoneRow = new QHBoxLayout(m_phoneLine);
    phoneRow->setContentsMargins(0, 0, 0, 0);
    phoneRow->setSpacing(6);
    phoneRow->addWidget(iconLabel(QStringLiteral("phone"), Palette::textSecondary, 14, m_phoneLine));
    m_phone = new QLabel(m_phoneLine);
    m_phone->setObjectName(QStringLiteral("cardPhone"));
    m_phone->setTextInteractionFlags(Qt::TextSelectableByMouse);
    phoneRow->addWidget(m_phone);
    phoneRow->addStretch(1);
    details->addWidget(m_phoneLine);

    m_notes = new QLabel(header);
    m_notes->setObjectName(QStringLiteral("cardNotes"));
    m_notes->setWordWrap(true);
    m_notes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont italic = m_notes->font();
    italic.setItalic(true);
    m_notes->setFont(italic);
    details->addWidget(m_notes);
    details->addStretch(1);
    // The details take all the spare width, which pushes the two buttons to the right edge.
    row->addLayout(details, 1);

    m_edit = new Button(QString(), Button::Variant::Secondary, Button::Size::Icon, header);
    m_edit->setObjectName(QStringLiteral("editPlayerButton"));
    m_edit->setIconName(QStringLiteral("pencil"));
    m_edit->setToolTip(m_context.texts->text(u"database.editPlayer"));
    // The button has an icon and no text, so the tooltip doubles as the name for screen readers;
    // it has to be set before it is read back here.
    m_edit->setAccessibleName(m_edit->toolTip());
    m_delete = new Button(QString(), Button::Variant::Danger, Button::Size::Icon, header);
    m_delete->setObjectName(QStringLiteral("deletePlayerButton"));
    m_delete->setIconName(QStringLiteral("trash"));
    m_delete->setToolTip(m_context.texts->text(u"common.delete"));
    m_delete->setAccessibleName(m_delete->toolTip());
    row->addWidget(m_edit, 0, Qt::AlignTop);
    row->addWidget(m_delete, 0, Qt::AlignTop);
    return header;
}

QWidget* PlayerCard::buildTiles() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(14);
    // The Tile value decides both the slot in m_tiles and the place in the grid, so the order of
    // this table does not matter, but each Tile before TileCount needs an entry: refresh() writes
    // to all of their labels without a null check.
    const struct {
        Tile tile;
        const char16_t* captionKey;
        const char* icon;
    } tiles[] = {
        {TotalGames, u"database.totalGames", nullptr}, {Winnings, u"database.totalWinnings", nullptr},
        {Spent, u"database.totalSpent", nullptr},      {NetResult, u"database.netResult", nullptr},
        {BestPlace, u"database.bestPlace", "trophy"},  {AveragePlace, u"database.avgPlace", nullptr},
    };
    for (const auto& tile : tiles) {
        auto* frame = new QFrame(box);
        frame->setObjectName(QStringLiteral("statTile"));
        auto* column = new QVBoxLayout(frame);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(6);
        auto* captionRow = new QHBoxLayout;
        captionRow->setSpacing(6);
        if (tile.icon != nullptr) {
            captionRow->addWidget(iconLabel(QString::fromLatin1(tile.icon), Palette::gold, 14, frame));
        }
        auto* caption = new QLabel(m_context.texts->text(QStringView(tile.captionKey)), frame);
        setStyleProperty(caption, "role", QStringLiteral("label"));
        captionRow->addWidget(caption);
        captionRow->addStretch(1);
        column->addLayout(captionRow);
        auto* value = new QLabel(frame);
        value->setObjectName(QStringLiteral("statValue"));
        setStyleProperty(value, "mono", true);
        column->addWidget(value);
        m_tiles[tile.tile] = value;
        if (tile.tile == Winnings) {
            m_bountiesNote = new QLabel(frame);
            m_bountiesNote->setObjectName(QStringLiteral("winningsBountiesNote"));
            setStyleProperty(m_bountiesNote, "role", QStringLiteral("muted"));
            column->addWidget(m_bountiesNote);
        }
        // Three tiles to a row: Winnings (1) goes to row 0, column 1, and AveragePlace (5) to row
        // 1, column 2. Reordering the enum moves the tiles.
        grid->addWidget(frame, tile.tile / 3, tile.tile % 3);
    }
    for (int c = 0; c < 3; ++c) {
        grid->setColumnStretch(c, 1);
    }
    // These two tones are fixed, whatever the amounts. The tone of the net result depends on its
    // sign, so refresh() sets it.
    setStyleProperty(m_tiles[Winnings], "tone", QStringLiteral("green"));
    setStyleProperty(m_tiles[Spent], "tone", QStringLiteral("secondary"));
    return box;
}

QWidget* PlayerCard::buildHistory() {
    const auto [panel, column] =
        cardWithLayout<QVBoxLayout>("gameHistoryPanel", QMargins(20, 16, 20, 16), 12);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(m_context.texts->text(u"database.gameHistory"), panel);
    setStyleProperty(title, "role", QStringLiteral("section"));
    m_historyCount = new QLabel(panel);
    setStyleProperty(m_historyCount, "role", QStringLiteral("muted"));
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(m_historyCount);
    column->addLayout(header);

    m_noHistory = new QLabel(m_context.texts->text(u"database.noHistory"), panel);
    m_noHistory->setObjectName(QStringLiteral("noHistory"));
    m_noHistory->setAlignment(Qt::AlignCenter);
    setStyleProperty(m_noHistory, "role", QStringLiteral("muted"));
    column->addWidget(m_noHistory);

    // The records are painted rows, as many as the player has; the card's scroll area does the scrolling,
    // and only the rows in view are painted.
    m_historyModel = new GameRecordListModel(*m_context.texts, this);
    m_historyView = new QListView(panel);
    m_historyView->setObjectName(QStringLiteral("gameHistoryList"));
    setStyleProperty(m_historyView, "flat", true);
    m_historyView->setModel(m_historyModel);
    // A view does not take ownership of its delegate, so the delegate is made a child of the view
    // to be deleted with it.
    m_historyView->setItemDelegate(new GameRecordDelegate(m_context.theme, m_historyView));
    // This holds because GameRecordDelegate gives every row the same height; it spares the view
    // from measuring each record.
    m_historyView->setUniformItemSizes(true);
    m_historyView->setSelectionMode(QAbstractItemView::NoSelection);
    m_historyView->setFocusPolicy(Qt::NoFocus);
    m_historyView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is not needed, as refresh() makes the list as tall as all its rows together.
    m_historyView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_historyView->setFrameShape(QFrame::NoFrame);
    column->addWidget(m_historyView);
    return panel;
}

void PlayerCard::showPlayer(const QString& playerId) {
    // A different player starts at the top of the page with rating adjustment closed. Showing the
    // same id again keeps the scroll position and the panel as they are, so the comparison has to
    // come before m_playerId is assigned.
    if (playerId != m_playerId) {
        m_rating->setAdjusting(false);
        m_scroll->verticalScrollBar()->setValue(0);
    }
    m_playerId = playerId;
    refresh();
}

// Refills the card from the store. It also runs from within showPlayer(), so for an unknown id
// playerGone() is emitted before that call returns.
void PlayerCard::refresh() {
    const DatabaseStore& store = *m_context.database;
    const DbPlayer* player = store.findDbPlayer(m_playerId);
    if (player == nullptr) {
        if (m_editDialog) {
            // Emitting the dialog's own signal runs the closing handler set up in
            // openEditDialog(), which clears m_editDialog and schedules the deletion.
            Q_EMIT m_editDialog->closeRequested();
        }
        // An empty id means that no player has been chosen yet, so a store change at that time is
        // not reported as a lost player. Otherwise the id is kept, and a further store change
        // repeats the signal until another player is shown.
        if (!m_playerId.isEmpty()) {
            Q_EMIT playerGone();
        }
        return;
    }
    m_avatar->setText(avatarInitial(player->name));
    m_name->setText(player->name);
    m_nickname->setText(player->nickname);
    m_nickname->setVisible(!player->nickname.isEmpty());
    m_phone->setText(player->phone);
    m_phoneLine->setVisible(!player->phone.isEmpty());
    m_notes->setText(player->notes);
    m_notes->setVisible(!player->notes.isEmpty());

    const GameHistory::Records& records = store.state().gameHistory.recordsOf(m_playerId);
    // The figures are worked out anew from the game records on each refresh, so they cannot drift
    // from the history listed below them.
    const PlayerStats stats = computePlayerStats(records);
    m_tiles[TotalGames]->setText(QString::number(stats.totalGames));
    m_tiles[Winnings]->setText(moneyText(stats.totalWinnings));
    m_bountiesNote->setText(
        m_context.texts->text(u"database.includingBounties").arg(moneyText(stats.bountyEarnings)));
    m_bountiesNote->setVisible(stats.bountyEarnings > 0);
    m_tiles[Spent]->setText(moneyText(stats.totalSpent));
    m_tiles[NetResult]->setText(signedMoneyText(stats.netResult));
    setStyleProperty(m_tiles[NetResult], "tone", toneOf(amountTone(stats.netResult)));
    m_tiles[BestPlace]->setText(placementText(stats.bestPlacement));
    m_tiles[AveragePlace]->setText(averagePlacementText(stats.avgPlacement));

    const qint64 points = gamePoints(records);
    // The shown rating is the points earned in games plus the manual adjustment: 120 points with
    // an adjustment of -20 give 100, passed along with both parts.
    m_rating->showRating(points + player->ratingAdjustment, points, player->ratingAdjustment);

    m_historyCount->setText(
        countText(*m_context.texts, u"plural.records", static_cast<qint64>(records.size())));
    m_historyModel->setRecords(records);
    m_noHistory->setVisible(records.empty());
    m_historyView->setVisible(!records.empty());
    // The list gets its full height, 12 records making 12 * 70 = 840, so that the card's scroll
    // area moves it with the rest of the page. Any spacing added between rows would have to be
    // counted here too.
    m_historyView->setFixedHeight(static_cast<int>(records.size()) * GameRecordDelegate::kRowHeight);
}

void PlayerCard::openEditDialog() {
    const DbPlayer* player = m_context.database->findDbPlayer(m_playerId);
    // One dialog at a time: a second request while one is open does nothing, and neither does a
    // request for a player the store does not have.
    if (player == nullptr || m_editDialog) {
        return;
    }
    m_editDialog = new PlayerFormDialog(this, *m_context.texts, PlayerFormDialog::Purpose::Edit,
                                        {player->name, player->nickname, player->phone, player->notes});
    PlayerFormDialog* dialog = m_editDialog;
    // The id is copied, so a submission goes to the player the dialog was opened for even if the
    // card has moved on to another.
    const QString id = m_playerId;
    connect(dialog, &PlayerFormDialog::submitted, this, [this, dialog, id](const PlayerFormValues& typed) {
        // A refusal (the file not read yet) is logged by the store.
        (void)m_context.database->updateDbPlayer(id, editPatchFor(typed));
        // The dialog closes whether or not the store accepted the update, since the result is
        // dropped above.
        Q_EMIT dialog->closeRequested();
    });
    connect(dialog, &Modal::closeRequested, this, [this, dialog] {
        // The pointer is cleared at once, so a new dialog can be opened before this one is gone.
        // The deletion itself waits for the event loop, because this handler runs inside a signal
        // of the dialog and the submit handler may still be using it.
        m_editDialog.clear();
        dialog->hide();
        dialog->deleteLater();
    });
    dialog->openForTyping();
}
