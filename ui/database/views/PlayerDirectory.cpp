/*
 * Shows the database players either as a searchable list or as a leaderboard, and passes what the
 * user wants done to the owner as signals; it changes no player data itself. Both views and an
 * empty state are pages of one stacked widget, and refreshContent() picks the page from m_view,
 * the chosen model's row count and the load state of the store. Typing in the search field, the
 * view switch and the store's signals all end in that method. The header has its own refresh,
 * because its count and add button follow the store and not the search.
 */
#include "ui/database/views/PlayerDirectory.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/club/DatabaseStore.h"
#include "ui/club/views/RowPainting.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/CentredColumn.h"
#include "ui/core/views/IconLabel.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Theme.h"
#include "ui/database/DbPlayerListModel.h"
#include "ui/database/LeaderboardModel.h"
#include "ui/database/views/DbPlayerDelegate.h"
#include "ui/database/views/LeaderboardDelegate.h"
#include "ui/i18n/TextLookup.h"

namespace {
// The rows stay readable on wide screens: the name and the figures are not pulled apart.
constexpr int kDirectoryMaxWidth = 1100;
constexpr int kEmptyIconSize = 44;
}  // namespace

// The builders have to run before the connects and the first refresh, because they create the
// widgets those use: buildHeader() sets m_add and m_count, buildEmptyState() the labels. The
// context is kept as a reference, so it must outlive this widget.
PlayerDirectory::PlayerDirectory(const AppContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("playerDirectory"));
    QVBoxLayout* column = addCentredColumn(this, kDirectoryMaxWidth, QMargins(28, 24, 28, 20));
    column->setSpacing(16);
    QWidget* columnBox = column->parentWidget();

    column->addWidget(buildHeader());

    auto* tools = new QHBoxLayout;
    tools->setSpacing(12);
    m_search = new QLineEdit(columnBox);
    m_search->setObjectName(QStringLiteral("databaseSearch"));
    m_search->setPlaceholderText(context.texts->text(u"database.search"));
    m_search->addAction(tintedIcon(QStringLiteral("search"), Palette::textMuted), QLineEdit::LeadingPosition);
    m_clearSearch = m_search->addAction(tintedIcon(QStringLiteral("close"), Palette::textSecondary),
                                        QLineEdit::TrailingPosition);
    m_clearSearch->setObjectName(QStringLiteral("clearSearch"));
    m_clearSearch->setVisible(false);
    // Lets eventFilter() see key presses before the line edit handles them.
    m_search->installEventFilter(this);
    tools->addWidget(m_search, 1);
    tools->addWidget(buildSwitch());
    column->addLayout(tools);

    m_content = new QStackedWidget(columnBox);
    m_listModel = new DbPlayerListModel(*context.database, *context.texts, this);
    m_leaderboardModel = new LeaderboardModel(*context.database, *context.texts, this);
    m_list = buildRowView(m_content, "databaseList");
    m_list->setModel(m_listModel);
    m_listDelegate = new DbPlayerDelegate(context.theme, m_list);
    m_list->setItemDelegate(m_listDelegate);
    m_leaderboard = buildRowView(m_content, "leaderboardList");
    m_leaderboard->setModel(m_leaderboardModel);
    m_leaderboardDelegate =
        new LeaderboardDelegate(context.theme, context.texts->text(u"database.ratingPoints"), m_leaderboard);
    m_leaderboard->setItemDelegate(m_leaderboardDelegate);
    m_content->addWidget(m_list);
    m_content->addWidget(m_leaderboard);
    m_content->addWidget(buildEmptyState());
    column->addWidget(m_content, 1);

    // Delete on the list's current row asks before anything is removed.
    auto* deleteKey = new QAction(m_list);
    deleteKey->setShortcut(QKeySequence(Qt::Key_Delete));
    // The shortcut works only while the list itself has the focus, so Delete in the search field
    // still deletes text.
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    m_list->addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, this, [this] {
        // With no current row the index is invalid and row() is -1; an empty id means there is
        // nobody to ask about, and no signal is sent.
        const QString id = m_listModel->playerIdAt(m_list->currentIndex().row());
        if (!id.isEmpty()) {
            Q_EMIT deleteRequested(id);
        }
    });
    // Qt sends activated for Enter and, depending on the platform, for a click or a double click.
    // The delegates have open signals of their own, forwarded further down.
    connect(m_list, &QListView::activated, this, [this](const QModelIndex& index) {
        Q_EMIT openRequested(index.data(DbPlayerListModel::PlayerIdRole).toString());
    });
    connect(m_leaderboard, &QListView::activated, this, [this](const QModelIndex& index) {
        Q_EMIT openRequested(index.data(LeaderboardModel::PlayerIdRole).toString());
    });
    connect(m_listDelegate, &DbPlayerDelegate::openRequested, this, &PlayerDirectory::openRequested);
    connect(m_listDelegate, &DbPlayerDelegate::deleteRequested, this, &PlayerDirectory::deleteRequested);
    connect(m_leaderboardDelegate, &LeaderboardDelegate::openRequested, this,
            &PlayerDirectory::openRequested);

    // The query goes to the model first, because refreshContent() reads the row count that results
    // from it. Only the list is given the query; the leaderboard model is not told of it.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clearSearch->setVisible(!text.isEmpty());
        m_listModel->setQuery(text);
        refreshContent();
    });
    // Clearing the field fires textChanged, so the handler above also hides this action and resets
    // the query.
    connect(m_clearSearch, &QAction::triggered, m_search, &QLineEdit::clear);
    connect(m_add, &Button::clicked, this, &PlayerDirectory::addRequested);
    connect(context.database, &DatabaseStore::changed, this, [this] {
        refreshHeader();
        refreshContent();
    });
    // The end of a load can change isLoaded(), on which the add button and the text of the empty
    // page depend, even when the number of rows stays the same.
    connect(context.database, &DatabaseStore::loadEnded, this, [this] {
        refreshHeader();
        refreshContent();
    });
    // The store may have been loaded before this page was built, so the first state is read here
    // and not awaited from a signal.
    refreshHeader();
    refreshContent();
}

// Leaves the count without text and the add button in its default state; refreshHeader() fills in
// both. The header has no parent here and gets one when the caller adds it to the column.
QWidget* PlayerDirectory::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(iconLabel(QStringLiteral("database"), paintAccent(m_context.theme).accent, 26, header));
    auto* title = new QLabel(m_context.texts->text(u"database.title"), header);
    setStyleProperty(title, "role", QStringLiteral("title"));
    row->addWidget(title);
    m_count = new QLabel(header);
    m_count->setObjectName(QStringLiteral("playerCount"));
    setStyleProperty(m_count, "pill", QStringLiteral("grey"));
    row->addWidget(m_count, 0, Qt::AlignVCenter);
    row->addStretch(1);
    m_add = new Button(m_context.texts->text(u"database.addPlayer"), Button::Variant::Primary,
                       Button::Size::Medium, header);
    m_add->setObjectName(QStringLiteral("addPlayerButton"));
    m_add->setIconName(QStringLiteral("user-plus"));
    row->addWidget(m_add);
    return header;
}

QWidget* PlayerDirectory::buildSwitch() {
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("databaseViewSwitch"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    // A button group is exclusive by default, so checking one of the two buttons unchecks the
    // other.
    auto* group = new QButtonGroup(box);
    const auto option = [&](const char16_t* key, const char* icon) {
        auto* button = new QPushButton(m_context.texts->text(QStringView(key)), box);
        button->setIcon(tintedIcon(QString::fromLatin1(icon), Palette::textSecondary));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        group->addButton(button);
        row->addWidget(button);
        return button;
    };
    m_listSwitch = option(u"database.title", "users");
    m_leaderboardSwitch = option(u"database.leaderboard", "trophy");
    // setChecked() does not emit clicked, so setView() is not run by this. It must not be: the
    // constructor calls this method before the models and views exist, and refreshContent() would
    // use null pointers.
    m_listSwitch->setChecked(true);
    // Connected to clicked and not to toggled, so the setChecked() calls in setView() do not call
    // setView() again.
    connect(m_listSwitch, &QPushButton::clicked, this, [this] { setView(View::List); });
    connect(m_leaderboardSwitch, &QPushButton::clicked, this, [this] { setView(View::Leaderboard); });
    return box;
}

// Creates the icon, title and hint without content, as refreshContent() sets them each time it
// shows this page. The stretches of 1 above and 2 below place the block above the middle: of 300
// spare pixels, 100 go above it and 200 below.
QWidget* PlayerDirectory::buildEmptyState() {
    m_empty = new QFrame;
    m_empty->setObjectName(QStringLiteral("databaseEmpty"));
    auto* column = new QVBoxLayout(m_empty);
    column->setContentsMargins(24, 48, 24, 48);
    column->setSpacing(10);
    column->addStretch(1);
    m_emptyIcon = new QLabel(m_empty);
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    column->addWidget(m_emptyIcon);
    m_emptyTitle = new QLabel(m_empty);
    m_emptyTitle->setObjectName(QStringLiteral("databaseEmptyTitle"));
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    column->addWidget(m_emptyTitle);
    m_emptyHint = new QLabel(m_empty);
    m_emptyHint->setAlignment(Qt::AlignCenter);
    setStyleProperty(m_emptyHint, "role", QStringLiteral("muted"));
    column->addWidget(m_emptyHint);
    column->addStretch(2);
    return m_empty;
}

QListView* PlayerDirectory::buildRowView(QWidget* parent, const char* objectName) {
    auto* view = new QListView(parent);
    view->setObjectName(QString::fromLatin1(objectName));
    setStyleProperty(view, "flat", true);
    // Every row has the same height, so the view never measures ten thousand rows to lay them out.
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, Qt sends mouse moves only while a button is held; the scroll area passes
    // this setting on to its viewport, where the rows are painted.
    view->setMouseTracking(true);
    view->viewport()->setAttribute(Qt::WA_Hover, true);
    view->viewport()->setCursor(Qt::PointingHandCursor);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

// Also called from code and not only by a click, so it brings the buttons in line with the view.
// The search text is kept, and the list is still filtered by it on return.
void PlayerDirectory::setView(View view) {
    m_view = view;
    // An exclusive group ignores unchecking its checked button. Going from list to leaderboard,
    // this call does nothing and the next one moves the check mark.
    m_listSwitch->setChecked(view == View::List);
    m_leaderboardSwitch->setChecked(view == View::Leaderboard);
    refreshContent();
}

// A player who has no row in the list, for example because the search hides them, leaves the
// current row as it was, and the list still takes the focus. With the leaderboard open the id is
// not used and only the focus moves.
void PlayerDirectory::focusPlayer(const QString& playerId) {
    if (m_view == View::List) {
        const int row = m_listModel->rowOf(playerId);
        if (row >= 0) {
            m_list->setCurrentIndex(m_listModel->index(row));
            m_list->scrollTo(m_listModel->index(row));
        }
        m_list->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_leaderboard->setFocus(Qt::OtherFocusReason);
}

QString PlayerDirectory::loadingText() const {
    return m_context.texts->text(u"database.loading");
}

void PlayerDirectory::refreshHeader() {
    const DatabaseStore& store = *m_context.database;
    // Counts the players in the store, not the rows of the model, so the number stays the same
    // during a search.
    m_count->setText(m_context.texts->text(u"common.all") + QStringLiteral(" ") +
                     QString::number(store.state().dbPlayers.size()));
    // Until the file has been read nothing can be added (the file's content would replace it): say so.
    m_add->setEnabled(store.isLoaded());
    m_add->setToolTip(store.isLoaded() ? QString() : loadingText());
}

// Rows take precedence: if the chosen model has any, its view is shown whatever the load state.
// Otherwise the reason for the emptiness is chosen in order: not loaded yet, then a search without
// hits or an empty database for the list, then no rating for the leaderboard.
void PlayerDirectory::refreshContent() {
    const bool list = m_view == View::List;
    QListView* view = list ? m_list : m_leaderboard;
    if (view->model()->rowCount() > 0) {
        m_content->setCurrentWidget(view);
        return;
    }
    const TextLookup& texts = *m_context.texts;
    // This icon stays only for the empty leaderboard; the other two branches replace it.
    QString icon = QStringLiteral("trophy");
    if (!m_context.database->isLoaded()) {
        icon = QStringLiteral("database");
        m_emptyTitle->setText(loadingText());
        m_emptyHint->clear();
    } else if (list) {
        // A query of spaces alone does not count as a search, so an empty list then says there are
        // no players and not that nothing was found.
        const bool searching = !m_search->text().trimmed().isEmpty();
        icon = searching ? QStringLiteral("search") : QStringLiteral("users");
        m_emptyTitle->setText(texts.text(searching ? u"common.nothingFound" : u"database.noPlayers"));
        m_emptyHint->setText(searching ? QString() : texts.text(u"database.noPlayersHint"));
    } else {
        m_emptyTitle->setText(texts.text(u"database.noRating"));
        m_emptyHint->clear();
    }
    m_emptyHint->setVisible(!m_emptyHint->text().isEmpty());
    // Drawn anew each time, for the pixel ratio of the screen the page is on at that moment.
    m_emptyIcon->setPixmap(
        tintedPixmap(icon, Palette::textMuted, QSize(kEmptyIconSize, kEmptyIconSize), devicePixelRatioF()));
    m_content->setCurrentWidget(m_empty);
}

bool PlayerDirectory::eventFilter(QObject* watched, QEvent* event) {
    // Down from the search field steps into the rows, so a search ends on the keyboard too.
    if (watched == m_search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        QListView* view = m_view == View::List ? m_list : m_leaderboard;
        if (view->model()->rowCount() > 0) {
            // A row that is already current is kept; only a view without one starts at the first
            // row.
            if (!view->currentIndex().isValid()) {
                view->setCurrentIndex(view->model()->index(0, 0));
            }
            view->setFocus(Qt::TabFocusReason);
            // The key is consumed here, so the line edit does not handle it as well. With no rows
            // the event takes the normal path and the focus stays in the search field.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
