#pragma once

#include <QFrame>
#include <QString>

class TextLookup;
class Button;

// What the window shows instead of a screen that failed while drawing: a large "!", the title, the error's
// own message and a button that rebuilds the interface from the stores.
class ErrorView final : public QFrame {
    Q_OBJECT
public:
    ErrorView(const TextLookup& texts, const QString& message, QWidget* parent = nullptr);

    Button* reloadButton() const { return m_reload; }

Q_SIGNALS:
    void reloadRequested();

private:
    Button* m_reload = nullptr;
};
