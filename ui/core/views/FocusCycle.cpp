/*
 * Collects the container's usable Tab stops in focus order, then moves from the focused one to its
 * neighbour, with wrap-around.
 */
#include "ui/core/views/FocusCycle.h"

#include <QApplication>
#include <QList>
#include <QWidget>

bool cycleFocusWithin(QWidget* container, bool next) {
    QList<QWidget*> chain;
    // Qt's focus chain is a ring through the whole window, so the walk ends on returning to the
    // container and must filter out widgets outside it.
    for (QWidget* w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && w->isVisibleTo(container) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            chain.append(w);
        }
        if (chain.size() > 1000) {
            break;  // a broken focus chain must not hang the window
        }
    }
    if (chain.isEmpty()) {
        return true;
    }
    const qsizetype current = chain.indexOf(QApplication::focusWidget());
    const qsizetype n = chain.size();
    // With no listed stop focused, Tab takes the first and Shift+Tab the last. Going back adds n -
    // 1 to avoid a negative remainder: with 3 stops, from index 0, (0 + 2) % 3 gives 2.
    const qsizetype target = current < 0 ? (next ? 0 : n - 1) : (current + (next ? 1 : n - 1)) % n;
    chain.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
