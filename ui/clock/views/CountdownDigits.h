#pragma once

#include <QColor>
#include <QWidget>

#include "ui/clock/CountdownStyle.h"

// The big countdown: bold monospaced digits whose size follows the window (16 % of its width, between 5 and
// 11 rem), coloured by the remaining time with a half-second fade, pulsing in the last half minute, and a
// short thin bar under them in the same colour.
class CountdownDigits final : public QWidget {
    Q_OBJECT
public:
    explicit CountdownDigits(QWidget* parent = nullptr);

    // Returns true when something visible changed (and a repaint was scheduled).
    bool display(const QString& text, qint64 remainingMs, qint64 nowMs);
    // Whether a fade or pulse is under way, so the owner keeps frames coming.
    bool isAnimating(qint64 nowMs) const;

    QString text() const { return m_text; }
    CountdownTone tone() const { return m_tone; }
    QColor currentColor(qint64 nowMs) const;

    // 1 rem = 16 px.
    static int digitPixelSize(int windowWidth);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QFont digitFont() const;

    QString m_text;
    CountdownTone m_tone = CountdownTone::Normal;
    QColor m_fadeFrom;
    qint64 m_fadeStartMs = 0;
    qint64 m_nowMs = 0;
    int m_pixelSize = 0;
};
