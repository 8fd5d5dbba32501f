#pragma once

#include <QString>

#include "ui/core/views/Modal.h"

class Button;
class TextLookup;

// Asks before a club record (a database player, a game of the history, a staff member) is deleted for good:
// a headline in bold, a muted line under it, Cancel and a red Delete. Delete emits deleteConfirmed() and then
// closeRequested(); Cancel, Escape, the backdrop and the cross emit closeRequested() only. Enter presses the
// button that has the focus, so the owner may start on Delete for a keyboard-only flow.
class DeleteRecordConfirm final : public Modal {
    Q_OBJECT

public:
    // The headline names what goes (or asks the question) so a press on the wrong row is caught in time.
    DeleteRecordConfirm(QWidget* anchor, const TextLookup& texts, const QString& title, const QString& recordId,
                        const QString& headline, const QString& detail);

    const QString& recordId() const { return m_recordId; }
    Button* deleteButton() const { return m_delete; }
    Button* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void deleteConfirmed(const QString& recordId);

private:
    QString m_recordId;
    Button* m_delete = nullptr;
    Button* m_cancel = nullptr;
};
