/*
 * Displays a player's rating and lets the user enter a hand adjustment in a row that opens below
 * it. The figures come in through showRating(), which also remembers the adjustment to fill the
 * input when the row next opens. apply() sends the typed number out as a signal but leaves the
 * figures as they are, so the owner has to call showRating() again for a new value to appear.
 */
#include "ui/database/views/RatingPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "src/base/NumberInput.h"
#include "ui/club/DatabaseFormat.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

RatingPanel::RatingPanel(const TextLookup& texts, QWidget* parent) : QFrame(parent), m_texts(texts) {
    setObjectName(QStringLiteral("ratingPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);

    auto* top = new QHBoxLayout;
    top->setSpacing(18);
    m_rating = new QLabel(this);
    m_rating->setObjectName(QStringLiteral("ratingFigure"));
    setStyleProperty(m_rating, "mono", true);
    top->addWidget(m_rating);

    auto* titleColumn = new QVBoxLayout;
    titleColumn->setSpacing(2);
    auto* title = new QLabel(texts.text(u"database.rating"), this);
    setStyleProperty(title, "role", QStringLiteral("section"));
    titleColumn->addWidget(title);
    auto* breakdown = new QHBoxLayout;
    breakdown->setSpacing(0);
    m_points = new QLabel(this);
    m_points->setObjectName(QStringLiteral("ratingPoints"));
    setStyleProperty(m_points, "role", QStringLiteral("muted"));
    m_adjustmentText = new QLabel(this);
    m_adjustmentText->setObjectName(QStringLiteral("ratingAdjustment"));
    setStyleProperty(m_adjustmentText, "role", QStringLiteral("muted"));
    breakdown->addWidget(m_points);
    breakdown->addWidget(m_adjustmentText);
    breakdown->addStretch(1);
    titleColumn->addLayout(breakdown);
    top->addLayout(titleColumn, 1);

    m_adjustButton = new Button(texts.text(u"database.adjustRating"), Button::Variant::Secondary,
                                Button::Size::Small, this);
    m_adjustButton->setObjectName(QStringLiteral("adjustRatingButton"));
    m_adjustButton->setIconName(QStringLiteral("pencil"));
    top->addWidget(m_adjustButton, 0, Qt::AlignVCenter);
    column->addLayout(top);

    m_row = new QFrame(this);
    m_row->setObjectName(QStringLiteral("adjustmentRow"));
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(10);
    auto* label = new QLabel(
        texts.text(u"database.adjustRating") + QLatin1Char(' ') + texts.text(u"database.adjustRatingSign"),
        m_row);
    setStyleProperty(label, "role", QStringLiteral("label"));
    m_input = new QLineEdit(m_row);
    m_input->setObjectName(QStringLiteral("adjustmentInput"));
    setStyleProperty(m_input, "mono", true);
    m_input->setMaximumWidth(160);
    label->setBuddy(m_input);
    m_ok = new Button(QStringLiteral("OK"), Button::Variant::Primary, Button::Size::Small, m_row);
    row->addWidget(label);
    row->addWidget(m_input);
    row->addWidget(m_ok);
    row->addStretch(1);
    // Hidden explicitly, because isAdjusting() reads this flag as the closed state.
    m_row->hide();
    column->addWidget(m_row);

    connect(m_adjustButton, &Button::clicked, this, [this] { setAdjusting(!isAdjusting()); });
    connect(m_input, &QLineEdit::returnPressed, this, &RatingPanel::apply);
    connect(m_ok, &Button::clicked, this, &RatingPanel::apply);
}

void RatingPanel::showRating(qint64 rating, qint64 gamePoints, qint64 adjustment) {
    // Used only for filling the input on the next opening; a row that is open now is not touched.
    m_adjustment = adjustment;
    m_rating->setText(QString::number(rating));
    m_points->setText(gamePointsText(gamePoints, m_texts));
    m_adjustmentText->setText(ratingAdjustmentText(adjustment, m_texts));
    // An adjustment of zero is not shown, so the tone set below matters only for other values: 25
    // turns green, -25 red.
    m_adjustmentText->setVisible(adjustment != 0);
    setStyleProperty(m_adjustmentText, "tone",
                     adjustment > 0 ? QStringLiteral("green") : QStringLiteral("red"));
}

bool RatingPanel::isAdjusting() const {
    // isVisible() would be false for an open row too while the panel itself is not on screen;
    // isHidden() tells only whether the row was hidden.
    return !m_row->isHidden();
}

// Asking for the state the row is already in does nothing, so a repeated open does not overwrite
// what is being typed. Closing with the adjust button emits nothing, and the typed text is
// replaced on the next opening.
void RatingPanel::setAdjusting(bool open) {
    if (open == isAdjusting()) {
        return;
    }
    if (open) {
        // The input starts with the whole current adjustment, and what is typed is sent as it
        // stands, not as a difference: with 50 filled in, changing it to 70 emits 70 and not 20.
        m_input->setText(QString::number(m_adjustment));
        m_row->show();
        m_input->setFocus(Qt::OtherFocusReason);
        m_input->selectAll();
    } else {
        // Has to be read before the row is hidden, because hiding a focused field takes the focus
        // away from it.
        const bool typing = m_input->hasFocus();
        m_row->hide();
        if (typing) {
            m_adjustButton->setFocus(Qt::OtherFocusReason);  // keep the keyboard in the panel
        }
    }
    setStyleProperty(m_adjustButton, "active", open);
}

void RatingPanel::apply() {
    const qint64 adjustment = parseWholeNumber(m_input->text());
    // The row is closed before the signal goes out, so a receiver already finds the panel in its
    // closed state. The signal is sent even if the number is unchanged.
    setAdjusting(false);
    Q_EMIT adjustmentEntered(adjustment);
}
