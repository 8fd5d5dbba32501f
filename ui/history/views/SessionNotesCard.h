#pragma once

#include <QFrame>
#include <QString>

class QPlainTextEdit;
class TextLookup;

// The game's free notes. What is typed stays the field's own until the field loses focus (or commit() is
// called); then, when it differs from the stored notes, notesEdited() hands it over.
class SessionNotesCard final : public QFrame {
    Q_OBJECT

public:
    SessionNotesCard(const TextLookup& texts, QWidget* parent = nullptr);
    ~SessionNotesCard() override;

    // Fills the field with the stored notes of a game just opened.
    void openNotes(const QString& stored);
    // The stored notes changed (by this card's own edit): later edits are compared against them.
    void setStoredNotes(const QString& stored) { m_stored = stored; }
    // Hands over what was typed, if it differs from the stored notes.
    void commit();

    QPlainTextEdit* field() const { return m_field; }

Q_SIGNALS:
    void notesEdited(const QString& notes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_field = nullptr;
    QString m_stored;
};
