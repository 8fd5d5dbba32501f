#pragma once

#include <QString>

#include "ui/players/views/FloatingPopup.h"

class Button;
class FieldRefusal;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TextLookup;

// The small editors a player row opens under its buttons. Each says what was confirmed; closing, and
// what a press outside or Escape means, is the page's business.

// Bonus chips: the hint, a number field and OK. OK or Enter confirms the field's leading whole number
// (0 when there is none); a negative number or one beyond the largest is refused, and the field says why.
class BonusEditor final : public FloatingPopup {
    Q_OBJECT

public:
    BonusEditor(QWidget* host, const TextLookup& texts, const QString& text);

    QLineEdit* field() const { return m_field; }
    FieldRefusal* refusal() const { return m_refusal; }
    Button* okButton() const { return m_ok; }
    void focusField();

Q_SIGNALS:
    void confirmed(qint64 chips);

private:
    void submit();

    QLineEdit* m_field = nullptr;
    FieldRefusal* m_refusal = nullptr;
    Button* m_ok = nullptr;
};

// An extra sale in two steps: the category (drinks, food, hookah), then the amount. OK or Enter confirms
// an amount above 0 (with its fraction); anything else marks the field, says why, and the editor stays.
class ExtraSaleEditor final : public FloatingPopup {
    Q_OBJECT

public:
    ExtraSaleEditor(QWidget* host, const TextLookup& texts);

    // The category lines of the first step: "drinks", "food", "hookah".
    QPushButton* categoryButton(const QString& category) const;
    // The second step's widgets; null before a category is chosen.
    QLineEdit* amountField() const { return m_amount; }
    FieldRefusal* refusal() const { return m_refusal; }
    Button* okButton() const { return m_ok; }
    QString category() const { return m_category; }

    void choose(const QString& category);
    void focusFirst();

Q_SIGNALS:
    void confirmed(const QString& category, double amount);

private:
    void submit();

    const TextLookup& m_texts;
    QWidget* m_categories = nullptr;
    QString m_category;
    QLineEdit* m_amount = nullptr;
    FieldRefusal* m_refusal = nullptr;
    Button* m_ok = nullptr;
};

// The comment: a two-line text area, Clear and OK. Enter (without Shift) or OK confirms the trimmed
// text, Shift+Enter starts a new line, Clear confirms the empty text.
class CommentEditor final : public FloatingPopup {
    Q_OBJECT

public:
    CommentEditor(QWidget* host, const TextLookup& texts, const QString& comment);

    QPlainTextEdit* textArea() const { return m_text; }
    Button* clearButton() const { return m_clear; }
    Button* okButton() const { return m_ok; }
    // What is typed now, trimmed.
    QString trimmedText() const;
    void focusText();

Q_SIGNALS:
    void confirmed(const QString& comment);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_text = nullptr;
    Button* m_clear = nullptr;
    Button* m_ok = nullptr;
};
