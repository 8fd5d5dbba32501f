/*
 * Lays out a banner over a cash box and a card box once, then refills them from a session on each
 * showSession() call. The constructor leaves the banner and amounts empty, so they have content
 * only after the first such call. The session is read during the call and not kept, so a changed
 * session has to be shown again.
 */
#include "ui/staff/views/SettlementPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/club/SessionFigures.h"
#include "ui/core/Format.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

SettlementPanel::SettlementPanel(const TextLookup& texts, QWidget* parent) : QFrame(parent), m_texts(texts) {
    setObjectName(QStringLiteral("settlementPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    m_banner = new QFrame(this);
    m_banner->setObjectName(QStringLiteral("settlementBanner"));
    auto* bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(20, 14, 20, 14);
    m_bannerText = new QLabel(m_banner);
    m_bannerText->setObjectName(QStringLiteral("settlementText"));
    bannerRow->addWidget(m_bannerText, 1);
    column->addWidget(m_banner);

    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(12);
    m_cashBox = buildBox("cashBox", texts.text(u"history.totalCash"), m_cashValue);
    m_cardBox = buildBox("cardBox", texts.text(u"history.totalCard"), m_cardValue);
    boxes->addWidget(m_cashBox, 1);
    boxes->addWidget(m_cardBox, 1);
    column->addLayout(boxes);
}

// Hands the amount label back through `value`, which is how the constructor sets the members that
// showSession() writes to. The caller still has to place the returned box in a layout.
QFrame* SettlementPanel::buildBox(const char* objectName, const QString& title, QLabel*& value) {
    auto* box = new QFrame(this);
    box->setObjectName(QString::fromLatin1(objectName));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(18, 12, 18, 14);
    column->setSpacing(4);
    auto* label = new QLabel(title, box);
    setStyleProperty(label, "role", QStringLiteral("label"));
    value = new QLabel(box);
    value->setObjectName(QStringLiteral("settlementBoxValue"));
    setStyleProperty(value, "mono", true);
    column->addWidget(label);
    column->addWidget(value);
    return box;
}

void SettlementPanel::showSession(const Session& session) {
    const QString& currency = session.config.currency;
    const bool outstanding = hasUnpaidBalance(session);
    m_bannerText->setText(outstanding ? m_texts.text(u"history.unpaidAmount") + QStringLiteral(": ") +
                                            formatMoney(session.summary.totalUnpaid, currency)
                                      : m_texts.text(u"history.allPaid"));
    setStyleProperty(m_banner, "settled", !outstanding);
    // The label is restyled after the banner's property is set, because a stylesheet rule that
    // depends on a parent's property is not applied again to the child by itself.
    repolish(m_bannerText);

    const SettlementSplit split = computeSettlementSplit(session.players);
    m_cashValue->setText(formatMoney(split.cash, currency));
    m_cardValue->setText(formatMoney(split.card, currency));
    // A box at 0 is hidden, and since both have stretch 1 the remaining one takes the full width.
    m_cashBox->setVisible(split.cash > 0);
    m_cardBox->setVisible(split.card > 0);
}
