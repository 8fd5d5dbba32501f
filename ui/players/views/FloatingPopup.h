#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

// A small pop-up that floats over its host (the page) under the control it belongs to, like a drop-down.
// It is a child widget, not a window of its own, so the press that closes it still reaches whatever it
// landed on. A mouse press anywhere outside it and outside the widgets it counts as its own (the control
// that opened it, the field it completes) emits pressedOutside(); Escape inside it emits escapePressed().
// Tab and Shift+Tab cycle within it; Enter presses its focused button. Deleting or hiding it ends the watch
// on presses.
class FloatingPopup : public QFrame {
    Q_OBJECT

public:
    explicit FloatingPopup(QWidget* host);
    ~FloatingPopup() override;

    // Presses on these widgets (or inside them) do not count as outside.
    void addOwnWidget(QWidget* widget);
    // Shows the pop-up under `anchor` (above it when there is no room below) and raises it.
    void showUnder(QWidget* anchor);
    // Follows the anchor after it moved.
    void reposition();
    QWidget* anchor() const { return m_anchor; }

Q_SIGNALS:
    void pressedOutside();
    void escapePressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool isOwn(const QWidget* widget) const;

    QPointer<QWidget> m_anchor;
    QList<QPointer<QWidget>> m_own;
    bool m_watching = false;
};
