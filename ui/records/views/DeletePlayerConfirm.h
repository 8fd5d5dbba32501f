#pragma once

#include <QString>

#include "ui/core/views/Modal.h"

class Button;
class TextLookup;

// Asks before a database player and their game records are deleted. Delete emits deleteConfirmed() and then
// closeRequested(); Cancel, Escape, the backdrop and the cross emit closeRequested() only.
class DeletePlayerConfirm final : public Modal {
    Q_OBJECT

public:
    DeletePlayerConfirm(QWidget* anchor, const TextLookup& texts, const QString& playerId,
                        const QString& playerName);

    const QString& playerId() const { return m_playerId; }
    Button* deleteButton() const { return m_delete; }
    Button* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void deleteConfirmed(const QString& playerId);

private:
    QString m_playerId;
    Button* m_delete = nullptr;
    Button* m_cancel = nullptr;
};
