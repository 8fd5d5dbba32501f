/*
 * Asks whether to finalise amounts that do not add up to the main pool. It changes nothing in the
 * tournament itself: confirming emits finalizeConfirmed and then closeRequested, cancelling emits
 * closeRequested alone, and whoever opened it acts on these and removes it. The texts and figures
 * are fixed at construction and do not follow later changes.
 */
#include "ui/prizes/views/PayoutMismatchConfirm.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

PayoutMismatchConfirm::PayoutMismatchConfirm(QWidget* anchor, const TextLookup& texts,
                                             const QString& mismatch, double mainPool, double payoutsTotal,
                                             const QString& currency)
    : Modal(anchor, texts.text(u"prizes.confirmMismatchTitle")) {
    setObjectName(QStringLiteral("payoutMismatchConfirm"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_mismatch = new QLabel(mismatch, content);
    m_mismatch->setObjectName(QStringLiteral("payoutMismatchText"));
    m_mismatch->setWordWrap(true);
    column->addWidget(m_mismatch);
    auto* figures =
        new QLabel(texts.text(u"prizes.mainPool") + QStringLiteral(": ") + formatMoney(mainPool, currency) +
                       QStringLiteral("  ·  ") + texts.text(u"prizes.payoutsTotal") + QStringLiteral(": ") +
                       formatMoney(payoutsTotal, currency),
                   content);
    figures->setObjectName(QStringLiteral("payoutMismatchFigures"));
    setStyleProperty(figures, "role", QStringLiteral("muted"));
    figures->setWordWrap(true);
    column->addWidget(figures);
    column->addSpacing(10);
    column->addStretch(1);

    const DialogButtons buttons =
        addDialogButtons(column, content, texts, texts.text(u"prizes.finalizeAnyway"));
    m_cancel = buttons.cancel;
    m_finalize = buttons.confirm;
    m_finalize->setIconName(QStringLiteral("check"));
    content->ensurePolished();  // the panel is sized from the content's hint, which the style sheet changes
    setContent(content);

    // Enter keeps the amounts open for a fix: the safe answer is the one under the keyboard.
    m_cancel->setAutoDefault(true);
    // With both set, Enter presses whichever button has the focus; giving it to Cancel at the
    // start is left to the opener.
    m_finalize->setAutoDefault(true);
    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
    connect(m_finalize, &Button::clicked, this, [this] {
        // The answer goes out before the close request, since the handler of the latter may hide
        // the dialog and schedule its deletion.
        Q_EMIT finalizeConfirmed();
        Q_EMIT closeRequested();
    });
}
