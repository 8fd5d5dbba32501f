#pragma once

#include <QString>

#include "ui/core/views/Modal.h"

class Button;
class TextLookup;

// Asks before a staff member and all their shifts are deleted. Delete emits deleteConfirmed() and then
// closeRequested(); Cancel, Escape, the backdrop and the cross emit closeRequested() only.
class StaffDeleteConfirm final : public Modal {
    Q_OBJECT

public:
    StaffDeleteConfirm(QWidget* anchor, const TextLookup& texts, const QString& staffId,
                       const QString& staffName);

    const QString& staffId() const { return m_staffId; }
    Button* deleteButton() const { return m_delete; }
    Button* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void deleteConfirmed(const QString& staffId);

private:
    QString m_staffId;
    Button* m_delete = nullptr;
    Button* m_cancel = nullptr;
};
