#pragma once

#include <QFrame>

#include "ui/clock/ClockView.h"

class CountdownDigits;
class QLabel;
class QStackedLayout;
class TextLookup;

// The middle of the clock screen: what is being played now, the countdown, what comes next and the time
// played. Texts are only touched when they change, so a running clock repaints little more than its digits.
class ClockDisplay final : public QFrame {
    Q_OBJECT
public:
    explicit ClockDisplay(const TextLookup& texts, QWidget* parent = nullptr);

    // Shows `view` as of `nowMs`; true while the digits animate (fade or pulse) and want further frames.
    bool showView(const ClockView& view, qint64 nowMs);

    // What is on screen, for tests.
    bool showsEmptyCard() const;
    QString headingText() const;
    QString blindsText() const;
    QString anteText() const;
    QString countdownText() const;
    CountdownDigits* countdown() const { return m_countdown; }
    QString nextText() const;
    QString elapsedText() const;

private:
    QWidget* buildEmptyCard();
    QWidget* buildClock();
    void setHeading(const Level& level, int blindLevelNumber);
    void setNext(const std::optional<Level>& next);

    const TextLookup& m_texts;
    QStackedLayout* m_pages = nullptr;
    QWidget* m_emptyCard = nullptr;
    QWidget* m_clock = nullptr;
    QLabel* m_levelLine = nullptr;
    QLabel* m_pill = nullptr;
    QLabel* m_pillNote = nullptr;
    QLabel* m_blinds = nullptr;
    QLabel* m_ante = nullptr;
    CountdownDigits* m_countdown = nullptr;
    QLabel* m_nextLabel = nullptr;
    QLabel* m_nextValue = nullptr;
    QWidget* m_nextRow = nullptr;
    QLabel* m_elapsed = nullptr;
};
