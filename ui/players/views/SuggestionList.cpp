/*
 * Shows a popup of suggested players and reports the one chosen. setPlayers feeds three things
 * from one vector: the kept copy, the item model and the popup's height. The delegate paints from
 * the model, while a pick looks the player up in the copy by row number, so both must hold the
 * same players in the same order. Clicks, activation and Enter all end in pickRow, which emits
 * picked; what happens next is up to whoever listens.
 */
#include "ui/players/views/SuggestionList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "ui/core/Palette.h"
#include "ui/core/views/IconLabel.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Theme.h"
#include "ui/players/PlayerSuggestions.h"
#include "ui/players/views/PlayerLinePainting.h"

namespace {

// Carries the nickname on the item beside its display text: setPlayers writes it and the
// delegate's paint reads it back, so both must use this role.
constexpr int kNicknameRole = Qt::UserRole + 1;

// One suggestion: the initial in a circle, the name, the nickname in a softer tone, and a plus on the right.
class SuggestionDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // The same constant sizes the list in setPlayers, so a whole number of lines fits the
        // height worked out there.
        return {option.rect.width(), SuggestionList::kLineHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int plusSide = 16;
        const int plusMargin = 10;
        // The last value, 16 + 10 = 26, is the width the plus and its margin take up at the right
        // edge. The plus is drawn after this call so that it lands on top of the line.
        paintPlayerLine(*painter, option,
                        {index.data(Qt::DisplayRole).toString(), index.data(kNicknameRole).toString(), false,
                         26, plusSide + plusMargin});
        const QRect rect = option.rect.adjusted(2, 1, -2, -1);
        // QRect::center rounds down, which the + 1 makes up for. In a 40-pixel line starting at 0
        // the inset rectangle runs from 1 to 38 with its centre at 19, so the plus covers 12 to 27
        // and leaves 12 pixels above and below.
        const QRect plus(rect.right() - plusMargin - plusSide, rect.center().y() - plusSide / 2 + 1, plusSide,
                         plusSide);
        painter->drawPixmap(plus, tintedPixmap(QStringLiteral("plus"),
                                               isPlayerLineLit(option) ? Palette::green : Palette::textMuted,
                                               plus.size(), painter->device()->devicePixelRatioF()));
    }
};

}  // namespace

SuggestionList::SuggestionList(QWidget* host, const QString& headerText) : FloatingPopup(host) {
    setObjectName(QStringLiteral("suggestionList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 8, 6, 6);
    column->setSpacing(4);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 0, 8, 2);
    header->setSpacing(6);
    auto* icon = new QLabel(this);
    icon->setPixmap(
        tintedPixmap(QStringLiteral("database"), Palette::textMuted, QSize(14, 14), devicePixelRatioF()));
    header->addWidget(icon);
    auto* title = new QLabel(headerText, this);
    setStyleProperty(title, "role", QStringLiteral("hint"));
    header->addWidget(title);
    header->addStretch(1);
    m_count = new QLabel(this);
    setStyleProperty(m_count, "role", QStringLiteral("hint"));
    setStyleProperty(m_count, "mono", true);
    header->addWidget(m_count);
    column->addLayout(header);

    m_model = new QStandardItemModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("suggestionLines"));
    setStyleProperty(m_list, "flat", true);
    m_list->setModel(m_model);
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it.
    m_list->setItemDelegate(new SuggestionDelegate(m_list));
    // Lets the view measure one line and reuse the result; this holds only as long as sizeHint
    // gives every line the same height.
    m_list->setUniformItemSizes(true);
    m_list->setMouseTracking(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFocusPolicy(Qt::TabFocus);
    m_list->setCursor(Qt::PointingHandCursor);
    // With the focus in the list, key presses go to it and not to the popup, so eventFilter has to
    // watch the list to see Up and Enter first.
    m_list->installEventFilter(this);
    column->addWidget(m_list);

    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { pickRow(index.row()); });
    // Return and Enter do not come through here from the list: eventFilter consumes them and calls
    // pickRow itself, so one key press picks once.
    connect(m_list, &QListView::activated, this, [this](const QModelIndex& index) { pickRow(index.row()); });
}

// Replaces everything shown. Clearing the model also drops the current line, so no line is current
// until the user or focusFirstLine sets one.
void SuggestionList::setPlayers(const std::vector<DbPlayer>& players) {
    m_players = players;
    m_model->clear();
    for (const DbPlayer& player : players) {
        auto* item = new QStandardItem(player.name);
        item->setData(player.nickname, kNicknameRole);
        m_model->appendRow(item);
    }
    m_count->setText(QString::number(players.size()));
    // Three players give 3 * 40 = 120 pixels; five would need 200 and are held at 180, where the
    // list scrolls. The frame is added twice, for the top and bottom edges, so that it does not
    // eat into the lines.
    const int height = std::min(kMaxListHeight, static_cast<int>(players.size()) * kLineHeight);
    m_list->setFixedHeight(height + 2 * m_list->frameWidth());
    // The list's height is fixed anew above, so the popup has to be fitted around it again.
    adjustSize();
}

void SuggestionList::focusFirstLine() {
    // With no players the focus stays where it was instead of moving into an empty list.
    if (m_model->rowCount() == 0) {
        return;
    }
    m_list->setCurrentIndex(m_model->index(0, 0));
    m_list->setFocus(Qt::TabFocusReason);
}

void SuggestionList::pickRow(int row) {
    // An invalid index has row -1, so Enter with no current line ends here without a signal.
    if (row >= 0 && row < static_cast<int>(m_players.size())) {
        Q_EMIT picked(m_players[static_cast<std::size_t>(row)]);
    }
}

bool SuggestionList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Row 0 is the first line and -1 means no line is current; both hand the keyboard back,
        // while Up on a lower line falls through and moves the selection as usual.
        if (key->key() == Qt::Key_Up && m_list->currentIndex().row() <= 0) {
            Q_EMIT leftUpwards();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pickRow(m_list->currentIndex().row());
            return true;
        }
    }
    return FloatingPopup::eventFilter(watched, event);
}
