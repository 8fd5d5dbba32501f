#pragma once

#include <QObject>
#include <QString>

class LocalStorage;
class QWidget;

// Where the operator left a window: its size, place and maximised state, kept under
// "blindclock-window-<name>" in the local storage so that the next start opens it there.
class WindowPlace final : public QObject {
    Q_OBJECT
public:
    // Puts `window` where it was last kept, when that place is still on a screen (Qt moves a place that no
    // screen shows back onto one). True when a kept place was used; otherwise the window stays as it is.
    // From then on keeps every move, resize and maximising of it.
    WindowPlace(QWidget& window, LocalStorage& storage, const QString& name);

    bool restored() const { return m_restored; }
    QString storageKey() const { return m_key; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    LocalStorage& m_storage;
    QString m_key;
    bool m_restored = false;
};
