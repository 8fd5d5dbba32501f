#include "ui/reports/views/ReportRatingCard.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/club/views/SectionCard.h"

ReportRatingCard::ReportRatingCard(const QString& objectName, const TextLookup& texts, QWidget* parent)
    : QFrame(parent) {
    // A heading that is set on each showing: the card starts with a placeholder so the heading exists.
    const SectionCard card = setUpSectionCard(this, objectName, QStringLiteral(" "));
    m_heading = card.heading;
    m_rows = new ReportRatingRows(texts, this);
    card.column->addWidget(m_rows);
}

void ReportRatingCard::showRating(const QString& title, std::vector<ReportRatingRow> rows) {
    m_heading->setText(title);
    m_rows->setRows(std::move(rows));
}
