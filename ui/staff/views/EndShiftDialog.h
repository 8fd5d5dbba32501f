#pragma once

#include <QString>
#include <optional>

#include "ui/club/records/Staff.h"
#include "ui/core/views/Modal.h"

class Button;
class Clock;
class FieldRefusal;
class QLabel;
class QLineEdit;
class TextLookup;

// Closes one open shift of one member. Hourly members choose between the hours on the clock and hours typed
// in; the payable amount follows the choice. Typed hours below 0 or beyond the largest duration are refused:
// End shift is disabled and the field says why. End shift emits endConfirmed() with the typed hours (manual
// mode, hourly member) or none, then closeRequested(); Cancel, Escape, the backdrop and the cross emit
// closeRequested() only.
class EndShiftDialog final : public Modal {
    Q_OBJECT

public:
    // `member` gives the current payment type and rate used throughout the dialog.
    EndShiftDialog(QWidget* anchor, const TextLookup& texts, const Clock& clock, const StaffMember& member,
                   const Shift& shift);

    const QString& shiftId() const { return m_shiftId; }
    bool isManual() const { return m_manual; }
    // The hours closing would use: typed (manual mode) or on the clock.
    double hours() const;
    // The pay closing would fix for the member's current terms.
    double payable() const;

    Button* autoButton() const { return m_autoButton; }
    Button* manualButton() const { return m_manualButton; }
    QLineEdit* hoursInput() const { return m_hoursInput; }
    FieldRefusal* hoursRefusal() const { return m_hoursRefusal; }
    QLabel* payableLabel() const { return m_payable; }
    Button* endButton() const { return m_end; }
    Button* cancelButton() const { return m_cancel; }

    void setManual(bool manual);
    // Recomputes the running duration, the hours on the clock and the pay (the page calls it as time goes).
    void refresh();

Q_SIGNALS:
    void endConfirmed(const QString& shiftId, std::optional<double> hours);

private:
    QWidget* buildMemberBox(const TextLookup& texts, const StaffMember& member);
    QWidget* buildHourlyChoice(const TextLookup& texts);
    void confirm();

    const TextLookup& m_texts;
    const Clock& m_clock;
    QString m_shiftId;
    qint64 m_startedAt;
    PaymentType m_memberPayment;
    double m_memberRate;
    QString m_roleText;
    bool m_manual = false;
    QLabel* m_memberLine = nullptr;
    Button* m_autoButton = nullptr;
    QLabel* m_autoHours = nullptr;
    Button* m_manualButton = nullptr;
    QLineEdit* m_hoursInput = nullptr;
    FieldRefusal* m_hoursRefusal = nullptr;
    QLabel* m_payable = nullptr;
    Button* m_end = nullptr;
    Button* m_cancel = nullptr;
};
