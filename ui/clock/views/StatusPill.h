#pragma once

#include <QTimer>
#include <QWidget>

class TextLookup;

// "Live" on a green tint with a pulsing dot while the clock runs, "Paused" in grey otherwise.
class StatusPill final : public QWidget {
    Q_OBJECT
public:
    explicit StatusPill(const TextLookup& texts, QWidget* parent = nullptr);

    void setRunning(bool running);
    bool isRunning() const { return m_running; }
    QString text() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TextLookup& m_texts;
    bool m_running = false;
    QTimer m_pulse;  // only while running: the dot breathes
    qint64 m_pulseStartMs = 0;
};
