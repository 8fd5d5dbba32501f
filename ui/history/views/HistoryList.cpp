/*
 * Builds the history page: a header with the number of games above a stack that holds either the
 * list of cards or an empty-state panel. The rows come from a SessionListModel fed by the history
 * store, and SessionCardDelegate is set to draw them. Opening a game is left to whoever listens to
 * openRequested, which carries the session id. refresh() keeps the total and the visible page in
 * step with the store.
 */
#include "ui/history/views/HistoryList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/club/HistoryStore.h"
#include "ui/club/views/RowPainting.h"
#include "ui/core/Palette.h"
#include "ui/core/views/CentredColumn.h"
#include "ui/core/views/IconLabel.h"
#include "ui/core/views/Theme.h"
#include "ui/history/SessionListModel.h"
#include "ui/history/views/SessionCardDelegate.h"
#include "ui/i18n/TextLookup.h"

namespace {
// Cards stay readable on wide screens: the name and the badge are not pulled apart.
constexpr int kMaxColumnWidth = 1100;
constexpr int kEmptyIconSize = 44;
}  // namespace

HistoryList::HistoryList(const AppContext& context, QWidget* parent) : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("historyList"));
    QVBoxLayout* column = addCentredColumn(this, kMaxColumnWidth, QMargins(28, 24, 28, 20));
    column->setSpacing(18);
    QWidget* columnBox = column->parentWidget();
    // Also creates `m_total`, which refresh() writes to, so it has to run before the first
    // refresh.
    column->addWidget(buildHeader());

    m_content = new QStackedWidget(columnBox);
    m_model = new SessionListModel(*context.history, *context.texts, this);
    m_list = new QListView(m_content);
    m_list->setObjectName(QStringLiteral("sessionList"));
    setStyleProperty(m_list, "flat", true);
    m_list->setModel(m_model);
    // A view doesn't take ownership of its delegate, so the list is made its parent to have it
    // deleted along.
    m_list->setItemDelegate(new SessionCardDelegate(context.theme, m_list));
    // Lets the view measure one card and use that size for all, which holds only while the
    // delegate gives each row the same size.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, mouse moves arrive only while a button is held, and the card under the
    // pointer could not be followed.
    m_list->setMouseTracking(true);
    m_list->viewport()->setAttribute(Qt::WA_Hover, true);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    m_list->setFrameShape(QFrame::NoFrame);
    m_content->addWidget(m_list);
    m_content->addWidget(buildEmptyState());
    column->addWidget(m_content, 1);

    // A single click opens a game, as pressing a card should; Enter does the same from the keyboard.
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { Q_EMIT openRequested(m_model->sessionIdAt(index.row())); });
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex& index) { Q_EMIT openRequested(m_model->sessionIdAt(index.row())); });
    // The model connected to this signal in its own constructor, and Qt calls direct connections
    // in the order they were made, so its rows are up to date when refresh() runs.
    connect(context.history, &HistoryStore::changed, this, &HistoryList::refresh);
    connect(context.history, &HistoryStore::loadEnded, this, &HistoryList::refresh);
    // Comes last because it needs the total label, the list and the empty panel to exist; it also
    // picks the page for a store that is already filled.
    refresh();
}

QWidget* HistoryList::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(iconLabel(QStringLiteral("history"), paintAccent(m_context.theme).accent, 30, header), 0,
                   Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* overline = new QLabel(m_context.texts->text(u"history.titleSmall").toUpper(), header);
    overline->setObjectName(QStringLiteral("historyOverline"));
    auto* title = new QLabel(m_context.texts->text(u"history.title"), header);
    setStyleProperty(title, "role", QStringLiteral("title"));
    titles->addWidget(overline);
    titles->addWidget(title);
    row->addLayout(titles);
    row->addStretch(1);
    // Left without text here; refresh() fills it in.
    m_total = new QLabel(header);
    m_total->setObjectName(QStringLiteral("historyTotal"));
    setStyleProperty(m_total, "pill", QStringLiteral("grey"));
    row->addWidget(m_total, 0, Qt::AlignVCenter);
    return header;
}

QWidget* HistoryList::buildEmptyState() {
    auto* empty = new QFrame;
    empty->setObjectName(QStringLiteral("historyEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(24, 48, 24, 48);
    column->setSpacing(12);
    // With the stretch of 2 at the end, this puts the icon and text above the middle: of 300 spare
    // pixels, about 100 go above and 200 below.
    column->addStretch(1);
    column->addWidget(iconLabel(QStringLiteral("clock"), Palette::textMuted, kEmptyIconSize, empty), 0,
                      Qt::AlignHCenter);
    auto* text = new QLabel(m_context.texts->text(u"history.noSessions"), empty);
    text->setObjectName(QStringLiteral("historyEmptyTitle"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(2);
    // Kept so that refresh() can switch to this page and isShowingEmptyState() can recognise it.
    m_empty = empty;
    return empty;
}

bool HistoryList::isShowingEmptyState() const {
    return m_content->currentWidget() == m_empty;
}

// Makes the session's card current, scrolls to it and gives the list the keyboard, so arrow keys
// go on from there. The row is searched by id because positions shift as games are added or
// deleted. An id that is not found leaves the current row alone, yet the list still takes the
// focus.
void HistoryList::focusSession(const QString& sessionId) {
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->sessionIdAt(row) == sessionId) {
            m_list->setCurrentIndex(m_model->index(row));
            m_list->scrollTo(m_model->index(row));
            break;
        }
    }
    m_list->setFocus(Qt::OtherFocusReason);
}

void HistoryList::refresh() {
    // Counted from the store itself, so the total and the choice of page don't depend on the
    // model; with 12 sessions the label ends in ": 12" and the list is shown.
    const std::size_t count = m_context.history->state().sessions.size();
    m_total->setText(m_context.texts->text(u"history.total") + QStringLiteral(": ") + QString::number(count));
    m_content->setCurrentWidget(count == 0 ? m_empty : static_cast<QWidget*>(m_list));
}
