#include "src/app/windows/FirstFrame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

// Watches the window's events for its first paint; deletes itself once it has handed over.
class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> then, int fallbackMs)
        : QObject(&window), m_then(std::move(then)) {
        window.installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, &FirstFrameWatch::handOver);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // The paint is under way: queued, the work runs once this frame has been drawn and flushed.
            QTimer::singleShot(0, this, &FirstFrameWatch::handOver);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void handOver() {
        if (!m_then) {
            return;
        }
        const std::function<void()> then = std::exchange(m_then, nullptr);
        deleteLater();
        then();
    }

    std::function<void()> m_then;
    bool m_painted = false;
};

}  // namespace

void afterFirstFrame(QWidget& window, std::function<void()> then, int fallbackMs) {
    new FirstFrameWatch(window, std::move(then), fallbackMs);
}
