/*
 * Shows the player results in a table that never scrolls by itself. The model supplies the rows,
 * the delegate draws them and detects presses on the toggles, and the card passes those presses on
 * as its own signal. showSession() fills the model first and then fits the table's height to it.
 */
#include "ui/history/views/SessionResultsCard.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/club/views/SectionCard.h"
#include "ui/core/views/Theme.h"
#include "ui/history/SessionResultsModel.h"
#include "ui/history/views/SessionResultsDelegate.h"
#include "ui/i18n/TextLookup.h"

SessionResultsCard::SessionResultsCard(const TextLookup& texts, QWidget* parent) : QFrame(parent) {
    QVBoxLayout* column =
        setUpSectionCard(this, QStringLiteral("sessionResultsCard"), texts.text(u"history.playerResults"))
            .column;
    m_model = new SessionResultsModel(texts, this);
    m_delegate = new SessionResultsDelegate(texts, this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("sessionResultsTable"));
    setStyleProperty(m_table, "flat", true);
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    // No cell opens an editor, yet the view still hands mouse events to the delegate's
    // editorEvent(), which is what makes the toggles work.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setMouseTracking(true);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->verticalHeader()->hide();
    // Fixed rows of the delegate's height are what the height sum in showSession() relies on.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(SessionResultsDelegate::kRowHeight);
    QHeaderView* header = m_table->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This must follow the call for all columns, which would otherwise overwrite it, and the model
    // must already be set for the column to exist.
    header->setSectionResizeMode(SessionResultsModel::Name, QHeaderView::Stretch);
    column->addWidget(m_table);

    connect(m_delegate, &SessionResultsDelegate::paymentPressed, this, &SessionResultsCard::paymentPressed);
}

void SessionResultsCard::showSession(const Session& session) {
    m_model->showSession(session);
    m_table->setColumnHidden(SessionResultsModel::Bounty, !session.config.bountyEnabled);
    // The row count is read after the model has the new session. Ten rows give 10 * 52 + 2 = 522
    // pixels plus the header; with both scroll bars off, a smaller height would leave the last
    // rows out of reach.
    m_table->setFixedHeight(m_table->horizontalHeader()->sizeHint().height() +
                            m_model->rowCount() * SessionResultsDelegate::kRowHeight + 2);
}
