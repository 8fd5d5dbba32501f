#pragma once

#include <QString>
#include <QWidget>

#include "ui/core/AmountCheck.h"

class QLineEdit;
class QPushButton;
class QStackedLayout;

// A number edited in place: at rest a flat button showing the formatted value, on click an input holding
// the plain number. Enter or leaving the input submits, Escape closes it unchanged. Input that does not
// read as a whole number the quantity takes (not negative, not beyond the largest) is refused: the input is
// marked and stays open.
class NumberCell final : public QWidget {
    Q_OBJECT
public:
    explicit NumberCell(Quantity quantity, QWidget* parent = nullptr);

    // What the cell shows at rest, what its input starts with, and whether the value is drawn dimmed. An
    // open input keeps what the operator is typing.
    void setContent(const QString& displayText, const QString& editText, bool dim = false);

    QString displayText() const;
    QString editText() const { return m_editText; }
    bool isDim() const { return m_dim; }
    bool isEditing() const { return m_editing; }

    QPushButton* displayButton() const { return m_display; }
    QLineEdit* editor() const { return m_editor; }

    // Opens the input, focused, with the plain number selected.
    void startEditing();
    // Submits the typed number; false (and still open) when it is refused.
    bool submit();
    // Closes the input without saving.
    void cancel();
    // Submits, or drops the input when it cannot be submitted: another cell of the row is opening.
    void finish();

Q_SIGNALS:
    void editingStarted();
    void submitted(qint64 value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void close(bool keepFocus);

    Quantity m_quantity;
    QStackedLayout* m_stack = nullptr;
    QPushButton* m_display = nullptr;
    QLineEdit* m_editor = nullptr;
    QString m_editText;
    bool m_dim = false;
    bool m_editing = false;
};
