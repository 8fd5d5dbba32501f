/*
 * Builds the head card of a finished game once and refills it for each game shown. The constructor
 * lays the name above a grid of four columns, a caption over each value, and keeps the value
 * labels in m_values under their Cell number. showSession() then only replaces texts, so it can be
 * called again for another game or a changed one.
 */
#include "ui/history/views/SessionTitleCard.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/club/SessionFigures.h"
#include "ui/core/Format.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

SessionTitleCard::SessionTitleCard(const TextLookup& texts, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("sessionTitleCard"));
    setStyleProperty(this, "card", QStringLiteral("strong"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 18, 24, 20);
    column->setSpacing(16);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("sessionName"));
    m_name->setWordWrap(true);
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_name);

    auto* cells = new QGridLayout;
    cells->setHorizontalSpacing(24);
    cells->setVerticalSpacing(4);
    // Listed in the order of Cell, since the loop index picks both the caption and the slot in
    // m_values: history.players at 2 sits over m_values[Players].
    const char16_t* labels[CellCount] = {u"history.date", u"history.duration", u"history.players",
                                         u"history.level"};
    for (int cell = 0; cell < CellCount; ++cell) {
        auto* label = new QLabel(texts.text(QStringView(labels[cell])), this);
        setStyleProperty(label, "role", QStringLiteral("label"));
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("sessionCellValue"));
        setStyleProperty(value, "mono", true);
        cells->addWidget(label, 0, cell);
        cells->addWidget(value, 1, cell);
        cells->setColumnStretch(cell, 1);
        m_values[static_cast<std::size_t>(cell)] = value;
    }
    column->addLayout(cells);
}

void SessionTitleCard::showSession(const Session& session) {
    m_name->setText(session.config.name);
    m_values[Date]->setText(session.date);
    m_values[Duration]->setText(formatCountdown(session.totalDurationMs));
    m_values[Players]->setText(QString::number(session.summary.totalPlayers));
    m_values[Level]->setText(QString::number(sessionEndLevel(session)));
}
