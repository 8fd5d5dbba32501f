/*
 * Lets the rows of a vertical stack be reordered by mouse or keyboard. RowGrip turns its events
 * into calls on the controller, which runs one drag at a time from begin() through updateTarget()
 * to end(). During a drag only widgets move: the stack keeps its order, so restingRect() still
 * describes the original places and source and target are indexes into them. The drop callback
 * gets that pair once, at the end, and only if the row is dropped in a new place. Afterwards
 * layoutRows() puts all rows in their final positions.
 */
#include "ui/setup/views/RowDragController.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/core/Palette.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Theme.h"

namespace {

constexpr int kSlideMs = 160;
constexpr int kShadowReach = 12;
constexpr int kShadowDrop = 3;
constexpr int kAutoScrollMargin = 36;
constexpr int kAutoScrollIntervalMs = 30;

// The soft shadow under a carried row. It sits just below the row in the stacking order and follows it; it
// paints only outside the row, so the faded row does not show a dark slab through itself.
class DragShadow final : public QWidget {
public:
    // `parent` must also be the row's parent, because follow() uses the row's geometry
    // unconverted. Raising the shadow first and the row second puts both above the other rows,
    // with the row on top.
    DragShadow(QWidget* row, QWidget* parent) : QWidget(parent), m_row(row) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        row->installEventFilter(this);
        follow();
        show();
        raise();
        row->raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_row && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            follow();
        }
        // Only watches; the row still handles its own events.
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The row's place within this widget, undoing the margins of follow(). A 200 x 40 row
        // gives a 224 x 64 widget with rowRect at (12, 9), and the shadow body 3 lower at (12,
        // 12).
        const QRectF rowRect(kShadowReach, kShadowReach - kShadowDrop, width() - 2 * kShadowReach,
                             height() - 2 * kShadowReach);
        const QRectF body = rowRect.translated(0, kShadowDrop);
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        QPainterPath rowShape;
        rowShape.addRoundedRect(rowRect, 8, 8);
        painter.setClipPath(outside.subtracted(rowShape));
        painter.setPen(Qt::NoPen);
        // Stacked translucent layers darken towards the row: a cheap soft edge.
        painter.setBrush(QColor(0, 0, 0, 5));
        // Draws 13 rectangles, the largest first. A point at the edge of the body is covered by
        // all 13 layers, one 12 pixels out by just the first.
        for (int ring = kShadowReach; ring >= 0; --ring) {
            painter.drawRoundedRect(body.adjusted(-ring, -ring, ring, ring), 8 + ring, 8 + ring);
        }
    }

private:
    void follow() {
        setGeometry(m_row->geometry().adjusted(-kShadowReach, -kShadowReach + kShadowDrop, kShadowReach,
                                               kShadowReach + kShadowDrop));
    }

    QWidget* m_row;
};

bool isPickOrDropKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

QScrollArea* enclosingScrollArea(QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w != nullptr; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            return area;
        }
    }
    return nullptr;
}

}  // namespace

RowDragController::RowDragController(RowStack& stack, QObject* parent) : QObject(parent), m_stack(stack) {
    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setInterval(kAutoScrollIntervalMs);
    connect(m_scrollTimer, &QTimer::timeout, this, &RowDragController::autoScroll);
}

RowDragController::~RowDragController() {
    for (const auto& slide : std::as_const(m_slides)) {
        if (slide) {
            slide->stop();
        }
    }
    // The shadow is a child of the stack's widget, not of the controller, so it would otherwise
    // stay behind.
    delete m_shadow;
}

int RowDragController::indexOf(QWidget* row) const {
    for (int i = 0; i < m_stack.rowCount(); ++i) {
        if (m_stack.rowWidget(i) == row) {
            return i;
        }
    }
    return -1;
}

void RowDragController::pointerPressed(QWidget* row, QPoint globalPos) {
    // A press during a running drag is not recorded, so it cannot start a second one.
    if (m_dragging) {
        return;
    }
    // Only remembers the press; the drag begins in pointerMoved() once the pointer has gone far
    // enough, and until then it is a plain click.
    m_pressedRow = row;
    m_pressGlobal = globalPos;
    m_lastGlobal = globalPos;
}

void RowDragController::pointerMoved(QPoint globalPos) {
    if (!m_pressedRow) {
        return;
    }
    m_lastGlobal = globalPos;
    if (!m_dragging) {
        const QPoint moved = globalPos - m_pressGlobal;
        if (moved.x() * moved.x() + moved.y() * moved.y() < kDragThreshold * kDragThreshold) {
            return;
        }
        // The row may have left the stack since the press; then the press is forgotten.
        const int index = indexOf(m_pressedRow);
        if (index < 0) {
            m_pressedRow = nullptr;
            return;
        }
        // Measured from the press, not from the present position, so the row does not jump by the
        // distance of the threshold. A press at y 130 on a row resting at 120 gives 10; with the
        // pointer at 175 the row's top is then at 165.
        const QPoint pressInStack = m_stack.stackWidget()->mapFromGlobal(m_pressGlobal);
        m_grabOffset = pressInStack.y() - m_stack.restingRect(index).top();
        begin(m_pressedRow, index, false);
    }
    // A key can pick the row up while the mouse button is held; the pointer must not move it then.
    if (m_keyboard) {
        return;
    }
    followPointer();

    // Carrying a row towards the edge of a scrolled page scrolls it.
    m_scrollStep = 0;
    if (QScrollArea* area = enclosingScrollArea(m_stack.stackWidget())) {
        const QPoint inView = area->viewport()->mapFromGlobal(m_lastGlobal);
        const int height = area->viewport()->height();
        // The step grows with the distance into the margin or past the edge. At y 10 it is (36 -
        // 10) / 2 = 13 pixels per tick upwards; at y 34 the half would be 1, so the minimum of 4
        // applies.
        if (inView.y() < kAutoScrollMargin) {
            m_scrollStep = -std::max(4, (kAutoScrollMargin - inView.y()) / 2);
        } else if (inView.y() > height - kAutoScrollMargin) {
            m_scrollStep = std::max(4, (inView.y() - height + kAutoScrollMargin) / 2);
        }
    }
    // The timer goes on scrolling while the pointer rests near the edge and sends no more moves.
    if (m_scrollStep != 0) {
        m_scrollTimer->start();
    } else {
        m_scrollTimer->stop();
    }
}

void RowDragController::followPointer() {
    const int count = m_stack.rowCount();
    if (!m_dragging || count == 0) {
        return;
    }
    // Mapped anew on each call: after a scroll the same screen position lies at another height in
    // the stack.
    const int pointerY = m_stack.stackWidget()->mapFromGlobal(m_lastGlobal).y();
    // The carried row stays within the list.
    const int top = std::clamp(pointerY - m_grabOffset, m_stack.restingRect(0).top(),
                               m_stack.restingRect(count - 1).top());
    placeCarriedRow(top, false);
    // The middle of the carried row picks the place, not the pointer, so it does not matter where
    // the row was grabbed.
    updateTarget(nearestIndex(top + m_row->height() / 2));
}

void RowDragController::autoScroll() {
    QScrollArea* area = enclosingScrollArea(m_stack.stackWidget());
    if (!m_dragging || m_keyboard || area == nullptr || m_scrollStep == 0) {
        m_scrollTimer->stop();
        return;
    }
    QScrollBar* bar = area->verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before + m_scrollStep);
    // The scroll bar limits the value to its range, so an unchanged value means the end is
    // reached.
    if (bar->value() == before) {
        m_scrollTimer->stop();
        return;
    }
    followPointer();
}

void RowDragController::pointerReleased() {
    m_scrollTimer->stop();
    // Releasing the mouse does not end a keyboard drag. A press that never became a drag is just
    // forgotten.
    const bool pointerDrag = m_dragging && !m_keyboard;
    m_pressedRow = nullptr;
    if (pointerDrag) {
        end(true);
    }
}

// Returns true when the key was used, which tells the grip not to pass it on. With no drag
// running, only Space, Return and Enter on a known row count, and they pick it up.
bool RowDragController::handleKey(QWidget* row, int key) {
    if (!m_dragging) {
        if (!isPickOrDropKey(key)) {
            return false;
        }
        const int index = indexOf(row);
        if (index < 0) {
            return false;
        }
        begin(row, index, true);
        return true;
    }
    if (!m_keyboard) {
        // Escape also lets go of a row carried by the pointer.
        if (key == Qt::Key_Escape) {
            // Without this, the next move with the button still held would start the drag again.
            m_pressedRow = nullptr;
            end(false);
            return true;
        }
        return false;
    }
    if (row != m_row) {
        return false;
    }
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const int step = key == Qt::Key_Up ? -1 : 1;
            // At either end the target stays put: Up at place 0 gives 0 again.
            const int target = std::clamp(m_target + step, 0, m_stack.rowCount() - 1);
            updateTarget(target);
            placeCarriedRow(m_stack.restingRect(target).top(), true);
            if (QScrollArea* area = enclosingScrollArea(m_stack.stackWidget()); area && area->widget()) {
                // The resting place is used because the row itself may still be sliding. Its full
                // height as margin around the centre brings the whole row into view.
                const QRect rect = m_stack.restingRect(target);
                const QPoint centre = m_stack.stackWidget()->mapTo(area->widget(), rect.center());
                area->ensureVisible(centre.x(), centre.y(), 0, rect.height());
            }
            return true;
        }
        case Qt::Key_Left:
        case Qt::Key_Right:
            return true;  // a vertical list: nothing to the sides
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            end(true);
            return true;
        case Qt::Key_Escape:
            end(false);
            return true;
        default:
            if (isPickOrDropKey(key)) {
                end(true);
                return true;
            }
            return false;
    }
}

void RowDragController::cancel() {
    m_pressedRow = nullptr;
    if (m_dragging) {
        end(false);
    }
}

void RowDragController::begin(QWidget* row, int index, bool keyboard) {
    m_dragging = true;
    m_keyboard = keyboard;
    m_row = row;
    m_source = index;
    m_target = index;
    setStyleProperty(row, "carried", true);
    // The row owns the effect; setGraphicsEffect(nullptr) in end() deletes it.
    m_fade = new QGraphicsOpacityEffect(row);
    m_fade->setOpacity(kDraggedOpacity);
    row->setGraphicsEffect(m_fade);
    m_shadow = new DragShadow(row, m_stack.stackWidget());
    Q_EMIT dragStarted();
}

void RowDragController::end(bool commit) {
    m_scrollTimer->stop();
    // A slide still running would go on moving its row after layoutRows() has placed it.
    for (const auto& slide : std::as_const(m_slides)) {
        if (slide) {
            slide->stop();  // deletes itself
        }
    }
    m_slides.clear();
    if (m_row) {
        m_row->setGraphicsEffect(nullptr);
        setStyleProperty(m_row, "carried", false);
    }
    delete m_shadow;
    // Copied and reset before the callback, so that code called from there sees no drag in
    // progress and may start a new one.
    const int source = m_source;
    const int target = m_target;
    m_dragging = false;
    m_keyboard = false;
    m_row = nullptr;
    m_source = -1;
    m_target = -1;

    if (commit && target >= 0 && target != source && m_onDrop) {
        m_onDrop(source, target);
    }
    // Runs after the callback, so a changed order is laid out at once. After a cancel it takes the
    // rows back to their old places.
    m_stack.layoutRows();
    Q_EMIT dragFinished();
}

void RowDragController::placeCarriedRow(int top, bool animated) {
    if (m_row) {
        slideTo(m_row, QPoint(m_stack.restingRect(m_source).left(), top), animated);
    }
}

// Works out every row's place from the resting order, not from the last target, so the target may
// jump by several places or back. With source 1 and target 3, row 2 goes to place 1 and row 3 to
// place 2, while rows 0 and 4 stay.
void RowDragController::updateTarget(int target) {
    m_target = target;
    const int count = m_stack.rowCount();
    for (int i = 0; i < count; ++i) {
        if (i == m_source) {
            continue;
        }
        // The rows between the source and the target each give up one place towards the source.
        int slot = i;
        if (m_source < target && i > m_source && i <= target) {
            slot = i - 1;
        } else if (target < m_source && i >= target && i < m_source) {
            slot = i + 1;
        }
        slideTo(m_stack.rowWidget(i), m_stack.restingRect(slot).topLeft(), true);
    }
}

void RowDragController::slideTo(QWidget* widget, QPoint pos, bool animated) {
    if (widget == nullptr) {
        return;
    }
    auto existing = m_slides.value(widget);
    if (existing) {
        // Already on its way there: restarting on each pointer move would keep the slide from ever
        // settling.
        if (existing->endValue().toPoint() == pos) {
            return;
        }
        existing->stop();
    }
    m_slides.remove(widget);
    if (!animated || widget->pos() == pos) {
        widget->move(pos);
        return;
    }
    auto* slide = new QPropertyAnimation(widget, "pos", this);
    slide->setDuration(kSlideMs);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    // No start value is set, so the slide starts from where the widget is now, even when an
    // earlier one was stopped halfway.
    slide->setEndValue(pos);
    m_slides.insert(widget, slide);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

int RowDragController::nearestIndex(int centreY) const {
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < m_stack.rowCount(); ++i) {
        const int distance = std::abs(m_stack.restingRect(i).center().y() - centreY);
        // On a tie the upper row wins: with centres at 20 and 60, a height of 40 gives index 0. An
        // empty stack gives -1.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------------------

RowGrip::RowGrip(RowDragController& controller, QWidget* row, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_row(row) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_Hover);
}

void RowGrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool carried = m_controller.isDragging() && m_controller.draggedRow() == m_row;
    if (hasFocus()) {
        painter.setPen(QPen(carried ? Palette::info : Palette::borderStrong, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 2, -1, -2), 6, 6);
    }
    const QColor color = m_hovered || hasFocus() || carried ? Palette::textSecondary : Palette::textMuted;
    const QSize iconSize(18, 18);
    const QPixmap pixmap = tintedPixmap(QStringLiteral("grip"), color, iconSize, devicePixelRatioF());
    const QPoint at((width() - iconSize.width()) / 2, (height() - iconSize.height()) / 2);
    painter.drawPixmap(at, pixmap);
}

void RowGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Comes before pointerPressed(): if another grip is carrying its row by keyboard, it loses the
    // focus and cancels that drag, so this press is accepted.
    setFocus(Qt::MouseFocusReason);
    m_controller.pointerPressed(m_row, event->globalPosition().toPoint());
    event->accept();
}

void RowGrip::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    m_controller.pointerMoved(event->globalPosition().toPoint());
    // The hand closes only once the threshold is passed, not on the press.
    if (m_controller.isDragging()) {
        setCursor(Qt::ClosedHandCursor);
    }
    event->accept();
}

void RowGrip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_controller.pointerReleased();
    setCursor(Qt::OpenHandCursor);
    update();
    event->accept();
}

void RowGrip::keyPressEvent(QKeyEvent* event) {
    // Up and Down may repeat while held. A held Space or Enter must not, or it would pick up and
    // drop the row in turn.
    if (!event->isAutoRepeat() || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        if (m_controller.handleKey(m_row, event->key())) {
            update();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool RowGrip::event(QEvent* event) {
    // Tab drops a carried row instead of moving the focus on.
    if (event->type() == QEvent::KeyPress && m_controller.isKeyboardDrag() &&
        m_controller.draggedRow() == m_row) {
        // QWidget::event() uses Tab to move the focus before keyPressEvent() is reached, so it has
        // to be caught here. Other keys take the normal way.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            m_controller.handleKey(m_row, key);
            update();
            return true;
        }
    }
    return QWidget::event(event);
}

void RowGrip::focusOutEvent(QFocusEvent* event) {
    // Without the focus the keys no longer reach this grip, so the row goes back to its old place.
    // After a drop by Tab the drag is already over and nothing is cancelled.
    if (m_controller.isKeyboardDrag() && m_controller.draggedRow() == m_row) {
        m_controller.cancel();
    }
    update();
    QWidget::focusOutEvent(event);
}

void RowGrip::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void RowGrip::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}
