#pragma once

#include "ui/core/views/Modal.h"

class Button;
class QLabel;
class TextLookup;

// Asks before payouts that do not add up to the main pool are finalised: the difference in bold ("Выплаты на
// 700₴ больше фонда"), the pool and the sum under it, Cancel and "Finalize anyway". Confirming emits
// finalizeConfirmed() and then closeRequested(); Cancel, Escape, the backdrop and the cross emit
// closeRequested() only. The owner deletes it either way.
class PayoutMismatchConfirm final : public Modal {
    Q_OBJECT

public:
    PayoutMismatchConfirm(QWidget* anchor, const TextLookup& texts, const QString& mismatch, double mainPool,
                          double payoutsTotal, const QString& currency);

    QLabel* mismatchLabel() const { return m_mismatch; }
    Button* finalizeButton() const { return m_finalize; }
    Button* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void finalizeConfirmed();

private:
    QLabel* m_mismatch = nullptr;
    Button* m_finalize = nullptr;
    Button* m_cancel = nullptr;
};
