/*
 * Draws the current state of a tournament clock on one of two stacked pages: a card for when there
 * are no levels, and the clock itself. showView() picks the page, then fills the heading, the
 * next-level row, the elapsed time and the countdown from the given view. Every widget is built
 * once in the constructor; later calls only change text, visibility and style, mostly through
 * helpers that skip unchanged values. The caller supplies the time and uses the result to decide
 * whether more frames are needed.
 */
#include "ui/clock/views/ClockDisplay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <cmath>

#include "src/base/Rounding.h"
#include "ui/clock/LevelTitle.h"
#include "ui/clock/views/CountdownDigits.h"
#include "ui/core/Format.h"
#include "ui/core/Palette.h"
#include "ui/core/views/IconView.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/QuietUpdates.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

namespace {
// `tone` is one of the style sheet's text tones; none: the primary text colour.
QLabel* makeLabel(QWidget* parent, int pixelSize, QFont::Weight weight, const char* tone, bool mono = false) {
    auto* label = new QLabel(parent);
    QFont font = mono ? Theme::monoFont(pixelSize) : Theme::uiFont(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Set before the label is first polished, so it costs no second polish.
    if (tone != nullptr) {
        label->setProperty("tone", QString::fromLatin1(tone));
    }
    return label;
}
}  // namespace

// Both pages are built before either is added. The clock page is then selected explicitly because
// a stacked layout would otherwise start on the first one added, the empty card.
ClockDisplay::ClockDisplay(const TextLookup& texts, QWidget* parent) : QFrame(parent), m_texts(texts) {
    m_pages = new QStackedLayout(this);
    m_emptyCard = buildEmptyCard();
    m_clock = buildClock();
    m_pages->addWidget(m_emptyCard);
    m_pages->addWidget(m_clock);
    m_pages->setCurrentWidget(m_clock);
}

// The outer layout centres the card in the page, so the card keeps its own size instead of filling
// the screen.
QWidget* ClockDisplay::buildEmptyCard() {
    auto* page = new QWidget(this);
    auto* centre = new QVBoxLayout(page);
    centre->setAlignment(Qt::AlignCenter);
    auto* card = new QFrame(page);
    setStyleProperty(card, "card", true);
    card->setMinimumWidth(380);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(40, 36, 40, 36);
    column->setSpacing(16);
    auto* icon = new IconView(tintedIcon(QStringLiteral("clock"), Palette::textMuted), QSize(48, 48), card);
    auto* text = makeLabel(card, 18, QFont::Medium, "secondary");
    text->setText(m_texts.text(u"timer.noLevels"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(text);
    centre->addWidget(card, 0, Qt::AlignCenter);
    return page;
}

// Creates the widgets for every kind of level together; setHeading() later hides those that do not
// apply. The stretches of 3 and 4 place the group slightly above the middle.
QWidget* ClockDisplay::buildClock() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 8, 24, 8);
    column->setSpacing(6);
    column->addStretch(3);

    m_levelLine = makeLabel(page, 22, QFont::DemiBold, "secondary");
    m_pill = new QLabel(page);
    m_pill->setAlignment(Qt::AlignCenter);
    setStyleProperty(m_pill, "pillSize", QStringLiteral("large"));
    m_pill->setTextInteractionFlags(Qt::NoTextInteraction);
    m_pillNote = makeLabel(page, 15, QFont::Normal, "secondary");
    column->addWidget(m_levelLine, 0, Qt::AlignHCenter);
    column->addWidget(m_pill, 0, Qt::AlignHCenter);
    column->addWidget(m_pillNote, 0, Qt::AlignHCenter);

    m_blinds = makeLabel(page, 56, QFont::Bold, nullptr, true);
    m_ante = makeLabel(page, 24, QFont::DemiBold, "green", true);
    column->addWidget(m_blinds, 0, Qt::AlignHCenter);
    column->addWidget(m_ante, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    m_countdown = new CountdownDigits(page);
    column->addWidget(m_countdown);
    column->addSpacing(18);

    // A row widget of its own lets setNext() hide caption and value together.
    m_nextRow = new QWidget(page);
    auto* nextLine = new QHBoxLayout(m_nextRow);
    nextLine->setContentsMargins(0, 0, 0, 0);
    nextLine->setSpacing(10);
    m_nextLabel = makeLabel(m_nextRow, 14, QFont::DemiBold, "muted");
    m_nextValue = makeLabel(m_nextRow, 24, QFont::DemiBold, nullptr, true);
    nextLine->addStretch(1);
    // The caption is 14 px and the value 24 px, so they are aligned on the text baseline rather
    // than by their centres.
    nextLine->addWidget(m_nextLabel, 0, Qt::AlignBaseline);
    nextLine->addWidget(m_nextValue, 0, Qt::AlignBaseline);
    nextLine->addStretch(1);
    column->addWidget(m_nextRow);

    m_elapsed = makeLabel(page, 15, QFont::Medium, "muted", true);
    column->addWidget(m_elapsed, 0, Qt::AlignHCenter);
    column->addStretch(4);
    return page;
}

// An empty level list or a missing current level shows the card and returns false, leaving the
// clock page's widgets as they were. Past that check the current level can be dereferenced.
bool ClockDisplay::showView(const ClockView& view, qint64 nowMs) {
    if (view.levelsCount == 0 || !view.currentLevel) {
        if (m_pages->currentWidget() != m_emptyCard) {
            m_pages->setCurrentWidget(m_emptyCard);
        }
        return false;
    }
    if (m_pages->currentWidget() != m_clock) {
        m_pages->setCurrentWidget(m_clock);
    }
    setHeading(*view.currentLevel, view.blindLevelNumber);
    setNext(view.nextLevel);
    // Elapsed time is rounded down to completed seconds: 61,900 ms is passed on as 61.
    setTextIfChanged(m_elapsed,
                     m_texts.text(u"timer.elapsed") + QStringLiteral(": ") +
                         formatClock(std::floor(static_cast<double>(view.totalElapsedMs) / 1000.0)));
    // Passes the remaining time twice, once formatted for the text and once raw, from which the
    // digits choose their colour tone.
    m_countdown->display(formatCountdown(static_cast<double>(view.timeRemainingMs)), view.timeRemainingMs,
                         nowMs);
    // Asked after display(), so a fade that this very call started is already counted.
    return m_countdown->isAnimating(nowMs);
}

// Chooses between three headings. A registration close shows the pill and its note, a break shows
// the pill alone, and any other type shows the level title and blinds. The ante line joins the
// blinds only when the ante is above zero.
void ClockDisplay::setHeading(const Level& level, int blindLevelNumber) {
    const bool marker = level.type == LevelType::RegistrationClose;
    const bool blind = !marker && level.type != LevelType::Break;
    setVisibleIfChanged(m_levelLine, blind);
    setVisibleIfChanged(m_blinds, blind);
    setVisibleIfChanged(m_pill, !blind);
    setVisibleIfChanged(m_pillNote, marker);
    if (blind) {
        setTextIfChanged(m_levelLine, blindLevelTitle(m_texts, blindLevelNumber));
        setTextIfChanged(m_blinds, formatBlinds(level.smallBlind, level.bigBlind));
        const bool hasAnte = level.ante > 0;
        setVisibleIfChanged(m_ante, hasAnte);
        if (hasAnte) {
            setTextIfChanged(m_ante,
                             m_texts.text(u"timer.ante") + QLatin1Char(' ') + formatLocaleNumber(level.ante));
        }
        return;
    }
    // The blind branch has returned by now, so an ante left from the previous level must be hidden
    // here.
    setVisibleIfChanged(m_ante, false);
    const QString pill = marker ? QStringLiteral("blue") : QStringLiteral("amber");
    // Compared first so the style property is set only when the pill's colour changes, not on
    // every frame.
    if (m_pill->property("pill").toString() != pill) {
        setStyleProperty(m_pill, "pill", pill);
    }
    setTextIfChanged(
        m_pill, (marker ? m_texts.text(u"blindStructure.regCloseLabel") : m_texts.text(u"timer.breakTime"))
                    .toUpper());
    if (marker) {
        setTextIfChanged(m_pillNote, m_texts.text(u"prizes.addonsAvailable"));
    }
}

// Without a next level the row is hidden and its old text stays, which is why nextText() checks
// visibility.
void ClockDisplay::setNext(const std::optional<Level>& next) {
    setVisibleIfChanged(m_nextRow, next.has_value());
    if (!next) {
        return;
    }
    setTextIfChanged(m_nextLabel, m_texts.text(u"timer.nextBlinds"));
    QString text;
    QString tone;  // the primary text colour
    if (next->type == LevelType::RegistrationClose) {
        text = m_texts.text(u"blindStructure.regCloseLabel");
        tone = QStringLiteral("blue");
    } else if (next->type == LevelType::Break) {
        // A break shows its length as a whole number of minutes instead of blinds.
        text = m_texts.text(u"timer.breakTime") + QStringLiteral(" · ") +
               QString::number(static_cast<qint64>(roundedMinutes(next->duration))) + QLatin1Char(' ') +
               m_texts.text(u"blindStructure.minutes");
        tone = QStringLiteral("amber");
    } else {
        // The ante goes into the same string here, while the heading gives it a label of its own.
        text = formatBlinds(next->smallBlind, next->bigBlind, next->ante);
    }
    setTextIfChanged(m_nextValue, text);
    // An empty tone becomes an invalid QVariant, which in Qt clears a dynamic property, so the
    // value returns to the primary colour after a blue or amber entry.
    setStyleProperty(m_nextValue, "tone", tone.isEmpty() ? QVariant() : QVariant(tone));
}

bool ClockDisplay::showsEmptyCard() const {
    return m_pages->currentWidget() == m_emptyCard;
}
// Level title and pill are never shown together, so a hidden title means the pill is the heading.
// Visibility is taken relative to the clock page: while the empty card is up, this still reports
// the last level shown, so check showsEmptyCard() first.
QString ClockDisplay::headingText() const {
    return m_levelLine->isVisibleTo(m_clock) ? m_levelLine->text() : m_pill->text();
}
QString ClockDisplay::blindsText() const {
    return m_blinds->isVisibleTo(m_clock) ? m_blinds->text() : QString();
}
QString ClockDisplay::anteText() const {
    return m_ante->isVisibleTo(m_clock) ? m_ante->text() : QString();
}
QString ClockDisplay::countdownText() const {
    return m_countdown->text();
}
QString ClockDisplay::nextText() const {
    return m_nextRow->isVisibleTo(m_clock) ? m_nextValue->text() : QString();
}
QString ClockDisplay::elapsedText() const {
    return m_elapsed->text();
}
