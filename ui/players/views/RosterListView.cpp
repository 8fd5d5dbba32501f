/*
 * Lays the roster out as a column of slots with known tops and heights, and keeps row widgets only
 * for the slots near the view. New items and resizes go through updateScrollRange and then
 * placeItems, with layoutSlots first whenever heights may have changed; a scroll or a new pinned
 * player needs placeItems alone. Slots are in content coordinates, and the scroll value is
 * subtracted only when a widget is placed. m_slots and m_indexByPlayer mirror m_items, so they
 * must be rebuilt before anything looks up a position. The focus methods choose an item by index,
 * scroll to it, have its row built and only then focus a button.
 */
#include "ui/players/views/RosterListView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <algorithm>

#include "ui/i18n/TextLookup.h"

RosterListView::RosterListView(const TextLookup& texts, QWidget* parent)
    : QAbstractScrollArea(parent), m_texts(texts) {
    setObjectName(QStringLiteral("rosterList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With a Maximum vertical policy the size hint is the upper limit: the list never grows past
    // its content, but may shrink to the minimum hint and scroll.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // One stop of the window's Tab chain; the focus then moves on into the rows (see focusInEvent).
    setFocusPolicy(Qt::TabFocus);
    viewport()->setObjectName(QStringLiteral("rosterViewport"));
    verticalScrollBar()->setSingleStep(PlayerRow::kHeight / 2);

    m_divider = new QFrame(viewport());
    m_divider->setObjectName(QStringLiteral("eliminatedDivider"));
    auto* line = new QHBoxLayout(m_divider);
    line->setContentsMargins(4, 10, 4, 4);
    line->setSpacing(12);
    const auto rule = [this] {
        auto* separator = new QFrame(m_divider);
        separator->setObjectName(QStringLiteral("dividerRule"));
        separator->setFixedHeight(1);
        return separator;
    };
    // The two rules share the stretch equally, which keeps the label centred between them.
    line->addWidget(rule(), 1);
    m_dividerLabel = new QLabel(m_divider);
    m_dividerLabel->setObjectName(QStringLiteral("dividerLabel"));
    line->addWidget(m_dividerLabel);
    line->addWidget(rule(), 1);
    m_divider->hide();
}

QWidget* RosterListView::divider() const {
    return m_divider;
}

void RosterListView::setItems(std::vector<RosterItem> items) {
    // The focused button may vanish or change meaning with the new items (an eliminated player's row moves
    // under the divider and shows "restore" instead). Hold the focus on the list meanwhile; it goes back
    // only to the same button of the same player, still in view. Otherwise it stays on the list (Tab goes
    // on from the rows in view), so a second key press never acts on someone else, or undoes the first.
    QWidget* focused = QApplication::focusWidget();
    // Player and action are noted before the items change, because afterwards the same widget may
    // be showing another player.
    PlayerRow* focusedRow = rowContaining(focused);
    QString focusedPlayer;
    std::optional<RowAction> focusedAction;
    if (focusedRow != nullptr) {
        focusedPlayer = focusedRow->playerId();
        focusedAction = focusedRow->actionOf(focused);
        // This reason is neither Tab nor Backtab, so focusInEvent leaves the focus on the list
        // instead of sending it into a row.
        setFocus(Qt::OtherFocusReason);
    }

    m_items = std::move(items);
    // The order matters: the scroll range needs the new content height, and changing the range can
    // move the scroll value, which calls placeItems through scrollContentsBy and so needs finished
    // slots. The explicit placeItems below covers the case where the value stays put.
    layoutSlots();
    updateGeometry();
    updateScrollRange();
    placeItems();

    if (!focusedPlayer.isEmpty()) {
        PlayerRow* row = rowForPlayer(focusedPlayer);
        const int index = itemIndexOf(focusedPlayer);
        const int scroll = verticalScrollBar()->value();
        const bool inView = row != nullptr && index >= 0 &&
                            m_slots[index].top < scroll + viewport()->height() &&
                            m_slots[index].top + m_slots[index].height > scroll;
        // Being built is not enough, since a row in the margin or a pinned one may lie outside the
        // view; hence the overlap test above.
        QPushButton* same = inView && focusedAction ? row->actionButton(*focusedAction) : nullptr;
        if (same != nullptr && row->focusOrder().contains(same)) {
            same->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Stacks the items from 0 downwards with a gap after each. A divider at top 100 is 44 high, so the
// next item starts at 100 + 44 + 6 = 150. Dividers get a slot but no entry in the player index.
void RosterListView::layoutSlots() {
    m_slots.clear();
    m_slots.reserve(m_items.size());
    m_indexByPlayer.clear();
    m_indexByPlayer.reserve(static_cast<qsizetype>(m_items.size()));
    int top = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const auto* player = std::get_if<PlayerRowModel>(&m_items[i]);
        const int height = player ? PlayerRow::heightFor(*player, m_stacked) : kDividerHeight;
        if (player) {
            m_indexByPlayer.insert(player->id, static_cast<int>(i));
        }
        m_slots.push_back({top, height});
        top += height + kRowGap;
    }
    // The loop adds a gap after the last item too; it is taken off again here. An empty list has
    // no such gap, and would otherwise come out at -6.
    m_contentHeight = m_items.empty() ? 0 : top - kRowGap;
}

PlayerRow* RosterListView::rowForPlayer(const QString& playerId) const {
    return m_rowByPlayer.value(playerId, nullptr);
}

QList<PlayerRow*> RosterListView::builtRows() const {
    QList<PlayerRow*> rows = m_rowByPlayer.values();
    // The hash has no useful order, so the rows are sorted by their position in the viewport.
    std::sort(rows.begin(), rows.end(),
              [](const PlayerRow* a, const PlayerRow* b) { return a->y() < b->y(); });
    return rows;
}

void RosterListView::setPinnedPlayer(const QString& playerId) {
    if (playerId == m_pinnedPlayer) {
        return;
    }
    m_pinnedPlayer = playerId;
    // Builds the newly pinned row at once, even far out of view, and lets go of the former one if
    // nothing else keeps it.
    placeItems();
}

// Aligns the nearer edge: a row above the view goes to its top, one below goes to its bottom, and
// one wholly in view causes no scroll. With a view of 400 at scroll 0, a slot at 380 of height 60
// gives 380 + 60 - 400 = 40.
void RosterListView::ensurePlayerVisible(const QString& playerId) {
    const int index = itemIndexOf(playerId);
    if (index < 0) {
        return;
    }
    const Slot& slot = m_slots[index];
    QScrollBar* bar = verticalScrollBar();
    const int viewHeight = viewport()->height();
    if (slot.top < bar->value()) {
        bar->setValue(slot.top);
    } else if (slot.top + slot.height > bar->value() + viewHeight) {
        bar->setValue(slot.top + slot.height - viewHeight);
    }
}

QSize RosterListView::sizeHint() const {
    const int frame = 2 * frameWidth();
    // Asks for the height of the whole content, so scrolling starts only when the layout cannot
    // give that much.
    return {QAbstractScrollArea::sizeHint().width(), m_contentHeight + frame};
}

QSize RosterListView::minimumSizeHint() const {
    // Short of room the list scrolls, but always shows a couple of rows.
    const int frame = 2 * frameWidth();
    return {QAbstractScrollArea::minimumSizeHint().width(),
            std::min(m_contentHeight, 2 * (PlayerRow::kHeightWithComment + kRowGap)) + frame};
}

// The deltas are not needed: placeItems works out every position afresh from the scroll value.
void RosterListView::scrollContentsBy(int, int) {
    placeItems();
}

void RosterListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    const bool stacked = viewport()->width() < kStackBelowWidth;
    // Crossing the limit changes row heights and with them every top below. At a width of 1240
    // rows are on one line, at 1239 they are stacked.
    if (stacked != m_stacked) {
        m_stacked = stacked;
        layoutSlots();
        updateGeometry();
    }
    updateScrollRange();
    placeItems();
}

int RosterListView::itemIndexOf(const QString& playerId) const {
    return m_indexByPlayer.value(playerId, -1);
}

// Null means either an index out of range or a divider, so callers use it as the test for a player
// item too.
const PlayerRowModel* RosterListView::playerAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        return nullptr;
    }
    return std::get_if<PlayerRowModel>(&m_items[index]);
}

void RosterListView::updateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    const int viewHeight = viewport()->height();
    bar->setPageStep(viewHeight);
    // Content that fits gives the range 0 to 0. Content of 500 in a view of 400 can scroll by 100.
    bar->setRange(0, std::max(0, m_contentHeight - viewHeight));
}

// Decides which players have a row, frees the others, then binds and places the rows. With scroll
// 1000 and a view of 600, the range built runs from 880 to 1720; a slot ending exactly at 880 or
// starting at 1720 is left out.
void RosterListView::placeItems() {
    const int scroll = verticalScrollBar()->value();
    const int width = viewport()->width();
    const int from = scroll - kBuildMargin;
    const int to = scroll + viewport()->height() + kBuildMargin;

    // The players that get a row: those in range, the pinned one and the one holding the focus.
    QList<int> wanted;
    // The binary search relies on the slots being in ascending order without overlap, which
    // layoutSlots guarantees.
    auto first = std::partition_point(m_slots.begin(), m_slots.end(),
                                      [from](const Slot& slot) { return slot.top + slot.height <= from; });
    int dividerIndex = -1;
    for (auto it = first; it != m_slots.end() && it->top < to; ++it) {
        const int index = static_cast<int>(it - m_slots.begin());
        if (playerAt(index)) {
            wanted.append(index);
        } else {
            dividerIndex = index;
        }
    }
    // Hiding the row that holds the focus would make Qt move the focus elsewhere, so that row
    // stays wanted.
    const PlayerRow* focusedRow = rowContaining(QApplication::focusWidget());
    for (const QString& kept : {m_pinnedPlayer, focusedRow ? focusedRow->playerId() : QString()}) {
        // A kept player who has left the roster has index -1 and is passed over, so the row is
        // freed below.
        const int index = kept.isEmpty() ? -1 : itemIndexOf(kept);
        if (index >= 0 && !wanted.contains(index)) {
            wanted.append(index);
        }
    }

    QSet<QString> wantedIds;
    for (int index : wanted) {
        wantedIds.insert(playerAt(index)->id);
    }
    // Rows are freed before any are acquired, so that a row scrolled out at one edge can serve a
    // player coming in at the other in the same pass.
    for (auto it = m_rowByPlayer.begin(); it != m_rowByPlayer.end();) {
        if (wantedIds.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        it = m_rowByPlayer.erase(it);
    }
    for (int index : wanted) {
        const PlayerRowModel& model = *playerAt(index);
        PlayerRow* row = m_rowByPlayer.value(model.id, nullptr);
        if (row == nullptr) {
            row = acquireRow();
            m_rowByPlayer.insert(model.id, row);
        }
        row->setStacked(m_stacked);
        // Rows that keep their player get the model again as well, since setItems may have changed
        // the data behind the same id.
        row->setModel(model);
        row->setGeometry(0, m_slots[index].top - scroll, width, m_slots[index].height);
        // Must come before the next acquireRow call: a row still hidden counts as free and would
        // be handed to a second player.
        row->show();
    }

    if (dividerIndex >= 0) {
        const auto& divider = std::get<EliminatedDivider>(m_items[dividerIndex]);
        m_dividerLabel->setText(
            QStringLiteral("%1 (%2)").arg(m_texts.text(u"players.eliminated")).arg(divider.count));
        m_divider->setGeometry(0, m_slots[dividerIndex].top - scroll, width, m_slots[dividerIndex].height);
        m_divider->show();
    } else {
        m_divider->hide();
    }
    // Sent after all the geometry is set, so a listener reads final positions. It is sent on every
    // pass, even if nothing moved.
    Q_EMIT rowsMoved();
}

PlayerRow* RosterListView::acquireRow() {
    for (PlayerRow* row : m_rows) {
        // isHidden tells whether the row itself was hidden. isVisible would also be false for rows
        // in use while the whole list is not on screen, and they would be taken twice.
        if (row->isHidden()) {
            return row;
        }
    }
    auto* row = new PlayerRow(m_texts, viewport());
    connect(row, &PlayerRow::actionTriggered, this, [this, row](RowAction action, QWidget* source) {
        // The id is read at the click: the row may have shown someone else when it was built.
        Q_EMIT actionTriggered(row->playerId(), action, source);
    });
    m_rows.push_back(row);
    return row;
}

// Climbs the parents from a button, or something inside it, to its row. Gives null for no widget,
// for the list itself and for anything outside the rows.
PlayerRow* RosterListView::rowContaining(const QWidget* widget) const {
    for (const QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
        if (auto* row = qobject_cast<PlayerRow*>(const_cast<QWidget*>(w));
            row && row->parentWidget() == viewport()) {
            return row;
        }
    }
    return nullptr;
}

void RosterListView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        enterRows(event->reason() == Qt::TabFocusReason);
    }
    // Otherwise held here by the list itself, or clicked: stay.
}

// Entering by Tab lands on the rows in view, not on the top of a long list.
void RosterListView::enterRows(bool forward) {
    const int scroll = verticalScrollBar()->value();
    const int bottom = scroll + viewport()->height();
    QList<int> visible;
    // Indexes are collected before any focusing, because focusItemButton may scroll. A partly
    // visible row counts as in view.
    for (int i = 0; i < static_cast<int>(m_slots.size()); ++i) {
        if (playerAt(i) && m_slots[i].top + m_slots[i].height > scroll && m_slots[i].top < bottom) {
            visible.append(i);
        }
    }
    if (!forward) {
        std::reverse(visible.begin(), visible.end());
    }
    for (int index : visible) {
        if (focusItemButton(index, forward)) {
            return;
        }
    }
    // Reached when no row in view has a button to focus.
    leaveList(forward);
}

bool RosterListView::focusNextPrevChild(bool next) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == this) {
        // Held on the list after a change: Tab goes on into the rows in view, Shift+Tab leaves.
        if (next) {
            enterRows(true);
            return true;
        }
        return leaveList(false);
    }
    PlayerRow* row = rowContaining(focused);
    // The focus is neither on the list nor in a row, so Qt's usual order applies.
    if (row == nullptr) {
        return QAbstractScrollArea::focusNextPrevChild(next);
    }
    const QList<QPushButton*> order = row->focusOrder();
    const qsizetype at = order.indexOf(qobject_cast<QPushButton*>(focused));
    const qsizetype target = at + (next ? 1 : -1);
    // Within a row the focus steps to the next button. From the last of three, target is 3 and the
    // search goes on to the following rows. A focused widget missing from the order has at = -1
    // and also goes there.
    if (at >= 0 && target >= 0 && target < order.size()) {
        order[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    for (int index = neighbourPlayerIndex(itemIndexOf(row->playerId()), next); index >= 0;
         index = neighbourPlayerIndex(index, next)) {
        if (focusItemButton(index, next)) {
            return true;
        }
    }
    return leaveList(next);
}

bool RosterListView::focusItemButton(int index, bool first) {
    const PlayerRowModel* model = playerAt(index);
    if (model == nullptr) {
        return false;
    }
    ensurePlayerVisible(model->id);
    // Scrolling places the rows only if the scroll value changes, so this makes sure the row
    // exists before it is looked up.
    placeItems();
    PlayerRow* row = rowForPlayer(model->id);
    const QList<QPushButton*> order = row ? row->focusOrder() : QList<QPushButton*>();
    if (order.isEmpty()) {
        return false;
    }
    (first ? order.first() : order.last())->setFocus(first ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Steps over dividers; -1 means there is no player further that way, which ends the caller's loop.
int RosterListView::neighbourPlayerIndex(int index, bool next) const {
    const int count = static_cast<int>(m_items.size());
    for (int i = index + (next ? 1 : -1); i >= 0 && i < count; i += next ? 1 : -1) {
        if (playerAt(i)) {
            return i;
        }
    }
    return -1;
}

// Past the last row (or before the first) the focus goes to the window's next (or previous) stop outside
// the list.
bool RosterListView::leaveList(bool next) {
    QWidget* w = this;
    for (int guard = 0; guard < 100000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        // The focus chain is a ring, so coming back to the list means no other stop was found. The
        // guard bounds the walk if the ring never returns here.
        if (w == nullptr || w == this) {
            return false;
        }
        // The list's own children, the row buttons among them, are in the chain too and must be
        // skipped, or the focus would land back inside.
        if (isAncestorOf(w) || w->window() != window()) {
            continue;
        }
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            w->focusProxy() == nullptr) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}
