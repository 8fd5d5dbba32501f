#include "ui/players/views/FloatingPopup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "ui/core/views/FocusCycle.h"

namespace {
constexpr int kGap = 4;     // between the anchor and the pop-up
constexpr int kMargin = 8;  // least room left to the host's edges
}  // namespace

FloatingPopup::FloatingPopup(QWidget* host) : QFrame(host) {
    setObjectName(QStringLiteral("floatingPopup"));
    setAttribute(Qt::WA_StyledBackground);
    // Lifted off the rows beneath it.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, 150));
    setGraphicsEffect(shadow);
    hide();
}

FloatingPopup::~FloatingPopup() {
    if (m_watching) {
        qApp->removeEventFilter(this);
    }
}

void FloatingPopup::addOwnWidget(QWidget* widget) {
    m_own.append(widget);
}

void FloatingPopup::showUnder(QWidget* anchor) {
    m_anchor = anchor;
    addOwnWidget(anchor);
    ensurePolished();
    adjustSize();
    reposition();
    show();
    raise();
}

void FloatingPopup::reposition() {
    QWidget* host = parentWidget();
    if (host == nullptr || m_anchor == nullptr) {
        return;
    }
    const QRect anchorRect(m_anchor->mapTo(host, QPoint(0, 0)), m_anchor->size());
    const QSize size = this->size();
    const int x =
        std::clamp(anchorRect.left(), kMargin, std::max(kMargin, host->width() - size.width() - kMargin));
    int y = anchorRect.bottom() + 1 + kGap;
    const bool fitsBelow = y + size.height() <= host->height() - kMargin;
    const int above = anchorRect.top() - kGap - size.height();
    if (!fitsBelow && above >= kMargin) {
        y = above;
    }
    move(x, y);
}

bool FloatingPopup::isOwn(const QWidget* widget) const {
    if (widget == this || isAncestorOf(widget)) {
        return true;
    }
    return std::any_of(m_own.begin(), m_own.end(), [widget](const QPointer<QWidget>& own) {
        return own != nullptr && (own == widget || own->isAncestorOf(widget));
    });
}

bool FloatingPopup::eventFilter(QObject* watched, QEvent* event) {
    // A press that nobody takes travels up the parents; the pop-up takes every press inside it (see
    // mousePressEvent), so a press seen on a widget that is not its own did land outside.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && isVisible()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (!isOwn(widget) && widget->window() == window()) {
            Q_EMIT pressedOutside();
        }
    }
    return QFrame::eventFilter(watched, event);
}

void FloatingPopup::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void FloatingPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Q_EMIT escapePressed();
        return;
    }
    // Enter presses the focused button, as Space does.
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && button != nullptr &&
        button->hasFocus() && isAncestorOf(button)) {
        button->click();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool FloatingPopup::focusNextPrevChild(bool next) {
    // A closed pop-up lets the focus go on to the page.
    return isVisible() ? cycleFocusWithin(this, next) : QFrame::focusNextPrevChild(next);
}

void FloatingPopup::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    if (!m_watching) {
        qApp->installEventFilter(this);
        m_watching = true;
    }
}

void FloatingPopup::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    if (m_watching) {
        qApp->removeEventFilter(this);
        m_watching = false;
    }
}
