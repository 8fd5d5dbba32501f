#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QScrollArea;
class QTimer;

// The rows a drag rearranges: widgets stacked top to bottom inside one parent, each with a resting place.
class RowStack {
public:
    virtual ~RowStack() = default;
    // The widget the rows are positioned in; every position below is in its coordinates.
    virtual QWidget* stackWidget() = 0;
    virtual int rowCount() const = 0;
    virtual QWidget* rowWidget(int index) const = 0;
    // Where row `index` sits when nothing is dragged.
    virtual QRect restingRect(int index) const = 0;
    // Puts every row back to its resting place.
    virtual void layoutRows() = 0;
};

// Reordering rows by pointer and keyboard. A pointer drag starts only once the pointer has moved
// kDragThreshold pixels with the button held, so a click on a grip does nothing. While a row is carried it is
// drawn faded and lifted, the other rows slide aside to open a gap where it would land, and the target is
// the row whose resting centre is nearest to the carried row's centre. On drop the drop handler gets the
// source and target indices as they were before the move; nothing is called when they are the same.
class RowDragController final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDragThreshold = 5;
    static constexpr qreal kDraggedOpacity = 0.4;

    explicit RowDragController(RowStack& stack, QObject* parent = nullptr);
    ~RowDragController() override;

    void setDropHandler(std::function<void(int from, int to)> handler) { m_onDrop = std::move(handler); }

    // From the grip of `row`, with the pointer's global position.
    void pointerPressed(QWidget* row, QPoint globalPos);
    void pointerMoved(QPoint globalPos);
    void pointerReleased();

    // A key on the focused grip of `row`: Space/Enter picks the row up or drops it, the arrows move it, Tab
    // drops and Escape cancels. True when the key was used.
    bool handleKey(QWidget* row, int key);

    // Ends a drag in progress without moving anything.
    void cancel();

    bool isDragging() const { return m_dragging; }
    bool isKeyboardDrag() const { return m_dragging && m_keyboard; }
    int sourceIndex() const { return m_source; }
    int targetIndex() const { return m_target; }
    QWidget* draggedRow() const { return m_row; }

Q_SIGNALS:
    void dragStarted();
    void dragFinished();

private:
    void begin(QWidget* row, int index, bool keyboard);
    void end(bool commit);
    void placeCarriedRow(int top, bool animated);
    void updateTarget(int target);
    void slideTo(QWidget* widget, QPoint pos, bool animated);
    int nearestIndex(int centreY) const;
    int indexOf(QWidget* row) const;
    void autoScroll();
    void followPointer();

    RowStack& m_stack;
    std::function<void(int, int)> m_onDrop;

    // The pointer is down on a grip; a drag may follow.
    QPointer<QWidget> m_pressedRow;
    QPoint m_pressGlobal;
    QPoint m_lastGlobal;
    int m_grabOffset = 0;  // pointer y minus the row's top when the drag began

    bool m_dragging = false;
    bool m_keyboard = false;
    QPointer<QWidget> m_row;
    int m_source = -1;
    int m_target = -1;
    QPointer<QGraphicsOpacityEffect> m_fade;
    QPointer<QWidget> m_shadow;
    QHash<QWidget*, QPointer<QPropertyAnimation>> m_slides;
    QTimer* m_scrollTimer = nullptr;
    int m_scrollStep = 0;
};

// The six-dot handle at the start of a row: takes the pointer and the keys for the drag controller.
class RowGrip final : public QWidget {
    Q_OBJECT
public:
    RowGrip(RowDragController& controller, QWidget* row, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {24, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    RowDragController& m_controller;
    QWidget* m_row;
    bool m_hovered = false;
};
