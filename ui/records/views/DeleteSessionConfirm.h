#pragma once

#include <QString>

#include "ui/core/views/Modal.h"

class Button;
class TextLookup;

// Asks before a finished game is removed from the history. Delete emits deleteConfirmed() and then
// closeRequested(); Cancel, Escape, the backdrop and the cross emit closeRequested() only.
class DeleteSessionConfirm final : public Modal {
    Q_OBJECT

public:
    // `subject` names the game ("Пятничный турнир · 2026-12-11"), so the operator sees what goes.
    DeleteSessionConfirm(QWidget* anchor, const TextLookup& texts, const QString& sessionId,
                         const QString& subject);

    const QString& sessionId() const { return m_sessionId; }
    Button* deleteButton() const { return m_delete; }
    Button* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void deleteConfirmed(const QString& sessionId);

private:
    QString m_sessionId;
    Button* m_delete = nullptr;
    Button* m_cancel = nullptr;
};
