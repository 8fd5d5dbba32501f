/*
 * Shows the finish warnings in a fixed set of rows, one for each FinishWarningKind, which the
 * constructor builds once and later calls only fill, show or hide. showWarnings hides the rows,
 * has showLine fill and show the one belonging to each warning, and hides the whole box when the
 * list is empty. A row is found by using the kind's value as an index into m_lines, so the rows
 * stand in the order of the enum whatever the order of the warnings. The button in the bounties
 * row only emits awardRestPressed; the game data is changed by whoever listens.
 */
#include "ui/finish/views/FinishChecklistSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/Format.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/IconLabel.h"
#include "ui/i18n/TextLookup.h"

namespace {
// Only an amount above zero gets a plus in front; for zero and below the text is exactly what
// formatMoney returns.
QString signedMoney(double amount, const QString& currency) {
    return (amount > 0 ? QStringLiteral("+") : QString()) + formatMoney(amount, currency);
}
}  // namespace

// The text lookup is kept by reference and read again on each showWarnings, so it must outlive the
// section.
FinishChecklistSection::FinishChecklistSection(const TextLookup& texts, QWidget* parent)
    : QFrame(parent), m_texts(texts) {
    setObjectName(QStringLiteral("finishChecklist"));
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(12, 10, 12, 10);
    box->setSpacing(10);
    box->addWidget(iconLabel(QStringLiteral("alert-triangle"), Palette::yellow, 18, this), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* heading = new QLabel(texts.text(u"history.checkTitle"), this);
    heading->setObjectName(QStringLiteral("finishChecklistHeading"));
    column->addWidget(heading);
    // Holds each row's top layout past the loop, so that the button can join the bounties row once
    // all the rows exist.
    QHBoxLayout* tops[kKindCount] = {};
    // The loop runs up to kKindCount, which is PlayersWithoutPlace + 1. A kind declared after that
    // one would get no row here and lineOf would index past m_lines, so the constant has to follow
    // the last enumerator.
    for (int kind = 0; kind < kKindCount; ++kind) {
        Line& line = m_lines[kind];
        line.widget = new QWidget(this);
        line.widget->setObjectName(QStringLiteral("finishCheckLine"));
        auto* lineColumn = new QVBoxLayout(line.widget);
        lineColumn->setContentsMargins(0, 0, 0, 0);
        lineColumn->setSpacing(2);
        QHBoxLayout* top = tops[kind] = new QHBoxLayout;
        top->setSpacing(10);
        line.text = new QLabel(line.widget);
        line.text->setObjectName(QStringLiteral("finishCheckText"));
        line.text->setWordWrap(true);
        // The stretch gives the text the spare width, so a button added after it keeps its own
        // size at the right edge.
        top->addWidget(line.text, 1);
        lineColumn->addLayout(top);
        line.detail = new QLabel(line.widget);
        line.detail->setObjectName(QStringLiteral("finishCheckDetail"));
        line.detail->setWordWrap(true);
        // The detail carries player names. Left to detect the format itself, QLabel would render a
        // name that looks like HTML instead of showing it as typed.
        line.detail->setTextFormat(Qt::PlainText);
        lineColumn->addWidget(line.detail);
        column->addWidget(line.widget);
    }
    const Line& bounties = lineOf(FinishWarningKind::BountiesUnawarded);
    m_awardRest = new Button(texts.text(u"history.checkAwardRest"), Button::Variant::Secondary,
                             Button::Size::Small, bounties.widget);
    m_awardRest->setObjectName(QStringLiteral("awardRestButton"));
    tops[static_cast<int>(FinishWarningKind::BountiesUnawarded)]->addWidget(m_awardRest, 0, Qt::AlignTop);
    box->addLayout(column, 1);
    connect(m_awardRest, &Button::clicked, this, &FinishChecklistSection::awardRestPressed);
}

QWidget* FinishChecklistSection::line(FinishWarningKind kind) const {
    return lineOf(kind).widget;
}

QLabel* FinishChecklistSection::lineText(FinishWarningKind kind) const {
    return lineOf(kind).text;
}

QLabel* FinishChecklistSection::lineDetail(FinishWarningKind kind) const {
    return lineOf(kind).detail;
}

void FinishChecklistSection::showWarnings(const std::vector<FinishWarning>& warnings,
                                          const QString& currency) {
    // Every row starts hidden, so a warning that no longer applies disappears without having to be
    // tracked. Two warnings of the same kind would share one row, and the later would replace the
    // earlier.
    for (const Line& line : m_lines) {
        line.widget->hide();
    }
    for (const FinishWarning& warning : warnings) {
        showLine(warning, currency);
    }
    setVisible(!warnings.empty());
}

void FinishChecklistSection::showLine(const FinishWarning& warning, const QString& currency) {
    const Line& line = lineOf(warning.kind);
    QString text;
    QStringList detail;
    switch (warning.kind) {
        case FinishWarningKind::MoneyOwed:
            text = m_texts.text(u"history.checkOwed").arg(formatMoney(warning.amount, currency));
            for (const FinishWarningPlayer& player : warning.players) {
                // Held together: a long list wraps between players, never inside "name — amount".
                detail << player.name + QStringLiteral("\u00A0—\u00A0") +
                              formatMoney(player.amount, currency);
            }
            break;
        case FinishWarningKind::BountiesUnawarded: {
            text = m_texts.text(u"history.checkBounties")
                       .arg(QString::number(warning.bounties), formatMoney(warning.amount, currency));
            // The first player of this warning is taken as the winner, and an empty list means the
            // winner is not known yet. The tooltip then says what is missing, otherwise it names
            // who would receive the bounties.
            const bool winnerKnown = !warning.players.empty();
            m_awardRest->setEnabled(winnerKnown);
            m_awardRest->setToolTip(winnerKnown ? warning.players.front().name
                                                : m_texts.text(u"history.checkAwardNeedsWinner"));
            break;
        }
        case FinishWarningKind::PayoutsNotFinalized:
            text = m_texts.text(u"history.warningPrizesNotFinalized");
            break;
        case FinishWarningKind::PayoutRemainder:
            text = m_texts.text(u"history.checkRemainder").arg(signedMoney(warning.amount, currency));
            break;
        case FinishWarningKind::PlayersWithoutPlace:
            text = m_texts.text(u"history.checkWithoutPlace").arg(warning.players.size());
            for (const FinishWarningPlayer& player : warning.players) {
                detail << player.name;
            }
            break;
    }
    line.text->setText(text);
    // The separator has ordinary spaces around its dot, so that is where a long list may wrap.
    // Kinds that add no detail join to an empty string, which also clears what the row showed
    // before.
    line.detail->setText(detail.join(QStringLiteral(" · ")));
    line.detail->setVisible(!detail.isEmpty());
    line.widget->show();
}
