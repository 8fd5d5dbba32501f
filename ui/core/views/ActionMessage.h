#pragma once

#include <QFrame>
#include <QString>

class Button;
class QLabel;
class TextLookup;

// The outcome of the operator's last action, in one wrapped line under the controls that started it: red
// when something was refused or failed, green when it went through. Hidden while there is nothing to say;
// the operator may close it, and the next action replaces or clears it.
class ActionMessage final : public QFrame {
    Q_OBJECT

public:
    enum class Tone { Error, Success };

    explicit ActionMessage(const TextLookup& texts, QWidget* parent = nullptr);

    void showMessage(Tone tone, const QString& text);
    void clear();

    const QString& text() const { return m_text; }
    Tone tone() const { return m_tone; }
    Button* closeButton() const { return m_close; }

private:
    QLabel* m_label = nullptr;
    Button* m_close = nullptr;
    QString m_text;
    Tone m_tone = Tone::Error;
};
