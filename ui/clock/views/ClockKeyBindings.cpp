/*
 * Catches the clock keys for a whole window by filtering the application's events. Each event
 * passes a series of checks (event type, visible scope, same window, actual focus target, no text
 * entry, no modifiers) before its key is matched to an action. Whatever fails a check is returned
 * unhandled and goes on as usual.
 */
#include "ui/clock/views/ClockKeyBindings.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

// The scope is also the QObject parent, so the bindings are deleted with it.
ClockKeyBindings::ClockKeyBindings(QWidget* scope, Action toggle, Action next, Action previous, Action fullscreen)
    : QObject(scope),
      m_scope(scope),
      m_toggle(std::move(toggle)),
      m_next(std::move(next)),
      m_previous(std::move(previous)),
      m_fullscreen(std::move(fullscreen)) {
    qApp->installEventFilter(this);
}

ClockKeyBindings::~ClockKeyBindings() {
    qApp->removeEventFilter(this);
}

// Read-only text fields and non-editable combo boxes do not count as typing, so the clock keys
// work there. Spin boxes always count.
bool ClockKeyBindings::focusTakesText(const QWidget* focus) {
    if (focus == nullptr) {
        return false;
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(focus)) {
        return !line->isReadOnly();
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(focus)) {
        return !text->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus)) {
        return !plain->isReadOnly();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(focus)) {
        return combo->isEditable();
    }
    return qobject_cast<const QAbstractSpinBox*>(focus) != nullptr;
}

bool ClockKeyBindings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    // Key events reach the filter once per widget on their way up; act only on the one sent to the window's
    // focus (or the window itself when nothing has focus).
    auto* target = qobject_cast<QWidget*>(watched);
    if (m_scope == nullptr || target == nullptr || !m_scope->isVisible() || target->window() != m_scope->window()) {
        return false;
    }
    QWidget* focus = QApplication::focusWidget();
    if (target != (focus != nullptr ? focus : m_scope->window())) {
        return false;
    }
    if (focusTakesText(focus)) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift is not in the mask, so Shift+Space still toggles, while Ctrl+Space passes through.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    Action* action = nullptr;
    switch (key->key()) {
        case Qt::Key_Space:
            action = &m_toggle;
            break;
        case Qt::Key_Right:
            action = &m_next;
            break;
        case Qt::Key_Left:
            action = &m_previous;
            break;
        case Qt::Key_F11:
            action = &m_fullscreen;
            break;
        default:
            return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key so no shortcut takes it; the key press that follows runs the action.
        event->accept();
        return true;
    }
    // An action may be left empty, as the cash screen does for the arrows; calling an empty
    // std::function would throw.
    if (*action) {
        (*action)();
    }
    return true;
}
