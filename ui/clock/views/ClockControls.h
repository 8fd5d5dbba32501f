/*
 * Declares the clock's button row, which reports clicks as signals and is told the state through
 * showView().
 */
#pragma once

#include <QWidget>

class Button;
class TextLookup;
struct ClockView;

// Previous, Start/Pause, Next and Reset under the clock.
class ClockControls final : public QWidget {
    Q_OBJECT
public:
    explicit ClockControls(const TextLookup& texts, QWidget* parent = nullptr);

    void showView(const ClockView& view);

    Button* previousButton() const { return m_previous; }
    Button* startButton() const { return m_start; }
    Button* nextButton() const { return m_next; }
    Button* resetButton() const { return m_reset; }

Q_SIGNALS:
    void startClicked();
    void nextClicked();
    void previousClicked();
    void resetClicked();

private:
    // Held by reference and read on later state changes, so it must outlive this widget.
    const TextLookup& m_texts;
    Button* m_previous = nullptr;
    Button* m_start = nullptr;
    Button* m_next = nullptr;
    Button* m_reset = nullptr;
    // -1 means nothing shown yet, 0 stopped, 1 running.
    int m_shownRunning = -1;
};
