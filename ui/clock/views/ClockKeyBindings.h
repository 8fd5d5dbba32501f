#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// The clock keys: Space toggles, Right and Left move between entries, F11 runs the fullscreen action when one
// is given. Every key press in the scope's window is looked at while the scope is visible, except when the
// focus is in a text field. These four keys never do their usual thing there (a focused button is not
// "clicked" by Space), even without an action; all other keys pass untouched. Held keys repeat.
class ClockKeyBindings final : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    ClockKeyBindings(QWidget* scope, Action toggle, Action next, Action previous, Action fullscreen = {});
    ~ClockKeyBindings() override;

    // Whether the focused widget takes typing, so the clock keys must leave it alone.
    static bool focusTakesText(const QWidget* focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_scope;
    Action m_toggle;
    Action m_next;
    Action m_previous;
    Action m_fullscreen;
};
