#pragma once

#include <optional>

#include "ui/core/views/Modal.h"

class Button;
class FieldRefusal;
class QLabel;
class QLineEdit;
class TextLookup;

// Adds a group of players named in the quick-add pattern. The count field has a spinner (1 to 100, also the
// Up and Down keys); a typed count is read from its leading digits and raised to at least 1; a negative
// count or one above the bulk limit is refused (the count stays, the field says why). The add button names
// the count it will add; it, or Enter in the field, emits confirmed() with that count.
class BulkAddDialog final : public Modal {
    Q_OBJECT

public:
    BulkAddDialog(QWidget* anchor, const TextLookup& texts, int count, int rosterLength);

    int count() const { return m_count; }
    QLineEdit* countField() const { return m_field; }
    FieldRefusal* refusal() const { return m_refusal; }
    Button* addButton() const { return m_add; }
    Button* cancelButton() const { return m_cancel; }
    Button* stepUpButton() const { return m_up; }
    Button* stepDownButton() const { return m_down; }
    QLabel* namesPreview() const { return m_preview; }

    // Follows the roster (another screen may add players while the dialog is open).
    void setRosterLength(int rosterLength);
    // Refused while registration is closed.
    void setAddEnabled(bool enabled);
    // Opens with the count selected for typing over.
    void openForTyping();

Q_SIGNALS:
    void countChanged(int count);
    void confirmed(int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int by);
    void showCount();
    void submit();

    const TextLookup& m_texts;
    int m_count = 1;
    std::optional<int> m_countBefore;  // the count when the operator began typing; none between edits
    int m_rosterLength = 0;
    QLineEdit* m_field = nullptr;
    FieldRefusal* m_refusal = nullptr;
    QLabel* m_preview = nullptr;
    Button* m_up = nullptr;
    Button* m_down = nullptr;
    Button* m_add = nullptr;
    Button* m_cancel = nullptr;
};
