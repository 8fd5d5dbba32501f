#pragma once

#include <QFrame>

#include "ui/i18n/TextLookup.h"

class Button;
class QLabel;
class QLineEdit;

// The player card's rating: the rating large, the game points and the hand adjustment under the title, and
// the adjustment row that the "Adjust" button opens and closes. Enter or OK in the row emits
// adjustmentEntered() with the typed text read as a whole number (what is not a number counts as 0) and
// closes the row.
class RatingPanel final : public QFrame {
    Q_OBJECT

public:
    explicit RatingPanel(const TextLookup& texts, QWidget* parent = nullptr);

    // What the panel shows; an open adjustment row keeps what is typed in it.
    void showRating(qint64 rating, qint64 gamePoints, qint64 adjustment);

    bool isAdjusting() const;
    void setAdjusting(bool open);

    QLabel* ratingLabel() const { return m_rating; }
    QLabel* pointsLabel() const { return m_points; }
    QLabel* adjustmentLabel() const { return m_adjustmentText; }
    Button* adjustButton() const { return m_adjustButton; }
    QWidget* adjustmentRow() const { return m_row; }
    QLineEdit* adjustmentInput() const { return m_input; }
    Button* okButton() const { return m_ok; }

Q_SIGNALS:
    void adjustmentEntered(qint64 adjustment);

private:
    void apply();

    TextLookup m_texts;
    QLabel* m_rating = nullptr;
    QLabel* m_points = nullptr;
    QLabel* m_adjustmentText = nullptr;
    Button* m_adjustButton = nullptr;
    QWidget* m_row = nullptr;
    QLineEdit* m_input = nullptr;
    Button* m_ok = nullptr;
    qint64 m_adjustment = 0;
};
