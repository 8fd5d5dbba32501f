#pragma once

#include <QFrame>
#include <QTimer>

#include "ui/clock/CashClockView.h"
#include "ui/core/AppContext.h"

class Button;
class CashClockHeader;
class ClockKeyBindings;
class CountdownDigits;
class QGraphicsOpacityEffect;
class QLabel;
class QVBoxLayout;

// The "timer" tab in cash mode: the players and the table's terms on top; the break banner, the session
// time, the blinds and the time to (or left of) the break in the middle; Start / Pause and Reset below. It
// only shows and commands the session: the cash clock's own loop runs whatever tab is shown.
class CashClockScreen final : public QFrame {
    Q_OBJECT
public:
    explicit CashClockScreen(const AppContext& context, QWidget* parent = nullptr);

    CashClockHeader* header() const { return m_header; }
    Button* startButton() const { return m_start; }
    Button* resetButton() const { return m_reset; }

    // What is on screen, for tests.
    bool showsBreakBanner() const;
    QString sessionTimeText() const;
    QString blindsText() const;
    bool showsBreakLine() const;
    QString breakLineLabel() const;
    QString breakLineValue() const;

    // Redraws from the stores as of now.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCentre(QVBoxLayout* column);
    void buildControls(QVBoxLayout* column);
    void showBreakLine(const CashClockView& view);
    void showRunning(bool running);

    const AppContext& m_context;
    CashClockHeader* m_header = nullptr;
    QLabel* m_breakBanner = nullptr;
    QGraphicsOpacityEffect* m_bannerPulse = nullptr;
    QLabel* m_sessionLabel = nullptr;
    CountdownDigits* m_sessionDigits = nullptr;
    QLabel* m_blinds = nullptr;
    QWidget* m_breakLine = nullptr;
    QLabel* m_breakLineLabel = nullptr;
    QLabel* m_breakLineValue = nullptr;
    Button* m_start = nullptr;
    Button* m_reset = nullptr;
    ClockKeyBindings* m_keys = nullptr;
    QTimer m_frame;
    int m_shownRunning = -1;
};
