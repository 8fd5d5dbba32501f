/*
 * Works out a deal between the remaining players from the stacks typed for them. The constructor
 * reads the prizes and the player list from the stores once and does not follow later changes. A
 * keystroke goes to stackTyped, which settles the text the line holds, passes it to the memory and
 * calls recompute. That method calculates from the held texts, not from the fields, and rewrites
 * the figures. The lines and the totals must both be built before it first runs, since it writes
 * to the labels of both.
 */
#include "ui/prizes/views/IcmDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/Theme.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/prizes/IcmStacks.h"
#include "ui/prizes/PrizePool.h"
#include "ui/prizes/views/FigureLabel.h"

namespace {
// Wider than the standard dialog: a name, a stack and an equity side by side.
constexpr int kPanelWidth = 600;
// Beyond this the player lines scroll, so the totals and the close button stay in view.
constexpr int kMaxListHeight = 300;
// Both widths are fixed so that stacks and results line up from line to line, and the name gets
// the rest. In a panel of the full 600 that is at most 600 - 130 - 150 - 24 (row margins) - 24
// (spacing) - 6 (beside the lines) = 266.
constexpr int kResultWidth = 130;
constexpr int kStackWidth = 150;

QLabel* captionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    setStyleProperty(label, "role", QStringLiteral("muted"));
    return label;
}

// A figure at the right of its line.
QLabel* rightFigure(QWidget* parent, const char* objectName, const QString& tone = QString()) {
    QLabel* label = figureLabel(parent, QString::fromLatin1(objectName), tone);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
}  // namespace

IcmDialog::IcmDialog(QWidget* anchor, const AppContext& context, IcmStackMemory& memory)
    // The calculator's name is the same in both languages.
    : Modal(anchor, context.texts->text(u"icm.title")), m_context(context), m_memory(memory) {
    setObjectName(QStringLiteral("icmDialog"));
    setMaxPanelWidth(kPanelWidth);
    const TournamentState& tournament = context.tournament->state();
    // The currency and the prizes are set before the builders run: buildInfo formats the pool with
    // the one and counts the other, and recompute needs both.
    m_currency = tournament.config.currency;
    const PrizePoolSummary summary =
        computePrizePool(tournament.config, context.players->state().players, tournament.payoutStructure);
    // While the payouts are finalised these are the fixed amounts, so their sum can differ from
    // the main pool shown in the info box: a pool of 1000 with 600 and 300 fixed leaves 900 to
    // share out.
    m_prizes = prizesByPlace(summary, tournament.payoutFinalization);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(buildInfo(content, summary.mainPool, m_prizes.size()));
    column->addWidget(buildLines(content));
    column->addWidget(buildTotals(content));
    m_done = new Button(context.texts->text(u"common.close"), Button::Variant::Secondary,
                        Button::Size::Medium, content);
    m_done->setObjectName(QStringLiteral("icmClose"));
    column->addWidget(m_done, 0, Qt::AlignRight);
    connect(m_done, &Button::clicked, this, &Modal::closeRequested);

    // Remembered stacks may already give a result. This runs before the content is measured
    // because it also decides whether the totals box is visible and takes up room.
    recompute();
    content->ensurePolished();  // the panel is sized from the content's hint, which the style sheet changes
    setContent(content);
}

QWidget* IcmDialog::buildInfo(QWidget* parent, double mainPool, std::size_t places) {
    const TextLookup& texts = *m_context.texts;
    auto* info = new QFrame(parent);
    info->setObjectName(QStringLiteral("icmInfo"));
    auto* column = new QVBoxLayout(info);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* hint = new QLabel(texts.text(u"icm.hint"), info);
    hint->setObjectName(QStringLiteral("icmHint"));
    hint->setWordWrap(true);
    column->addWidget(hint);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(24);
    m_pool = new QLabel(
        texts.text(u"icm.prizePool") + QStringLiteral(": ") + formatMoney(mainPool, m_currency), info);
    m_pool->setObjectName(QStringLiteral("icmPool"));
    m_places = new QLabel(
        texts.text(u"icm.prizePlaces") + QStringLiteral(": ") + QString::number(static_cast<qint64>(places)),
        info);
    m_places->setObjectName(QStringLiteral("icmPlaces"));
    figures->addWidget(m_pool);
    figures->addWidget(m_places);
    figures->addStretch(1);
    column->addLayout(figures);
    return info;
}

QWidget* IcmDialog::buildLines(QWidget* parent) {
    m_list = new QScrollArea(parent);
    m_list->setObjectName(QStringLiteral("icmList"));
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lines = new QWidget(m_list);
    lines->setObjectName(QStringLiteral("icmLines"));
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 6, 0);
    column->setSpacing(6);

    const TournamentConfig& config = m_context.tournament->state().config;
    for (const Player& player : playersStillIn(m_context.players->state().players)) {
        auto* row = new QFrame(lines);
        row->setObjectName(QStringLiteral("icmLine"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(12, 6, 12, 6);
        layout->setSpacing(12);
        Line line;
        line.playerId = player.id;
        line.name = new QLabel(player.name, row);
        line.name->setObjectName(QStringLiteral("icmName"));
        // A long name is cut at the stack column rather than wrapped (a wrapped label makes the lines'
        // height depend on a guess of their width); the whole name is in the tooltip.
        line.name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line.name->setToolTip(player.name);
        line.taken = m_memory.textFor(player, config);
        line.stack = new QLineEdit(line.taken, row);
        line.stack->setObjectName(QStringLiteral("icmStack"));
        line.stack->setPlaceholderText(QStringLiteral("0"));
        line.stack->setAlignment(Qt::AlignRight);
        line.stack->setFixedWidth(kStackWidth);
        // Only a hint to on-screen keyboards: it does not keep other characters out of the field,
        // so stackTyped still has to check the text.
        line.stack->setInputMethodHints(Qt::ImhDigitsOnly);
        setStyleProperty(line.stack, "mono", true);
        line.refusal = new FieldRefusal(line.stack, *m_context.texts, row);
        QWidget* stackCell = fieldWithRefusal(line.stack, line.refusal, row);
        stackCell->setFixedWidth(kStackWidth);
        auto* result = new QWidget(row);
        result->setFixedWidth(kResultWidth);
        auto* resultColumn = new QVBoxLayout(result);
        resultColumn->setContentsMargins(0, 0, 0, 0);
        resultColumn->setSpacing(0);
        line.equity = rightFigure(result, "icmEquity", QStringLiteral("green"));
        line.percent = rightFigure(result, "icmPercent", QStringLiteral("muted"));
        resultColumn->addWidget(line.equity);
        resultColumn->addWidget(line.percent);
        layout->addWidget(line.name, 1);
        layout->addWidget(stackCell);
        layout->addWidget(result);
        column->addWidget(row);

        // The handlers keep the line's position and look the line up again when they run, because
        // `line` is a local that gets copied into m_lines. The position stays right as long as
        // lines are neither removed nor reordered after this loop.
        const std::size_t index = m_lines.size();
        // textEdited reports the operator's typing but not setText, so putting a text back below
        // does not come round to stackTyped as a new edit.
        connect(line.stack, &QLineEdit::textEdited, this,
                [this, index](const QString& text) { stackTyped(index, text); });
        // Leaving the field or pressing Enter ends the edit: `before` is cleared so the next
        // keystroke records a new starting point, and the field is brought back to the stack the
        // line really holds. The figures already match that stack; recompute is needed for the
        // "invalid" mark, which depends on the text in the field.
        connect(line.stack, &QLineEdit::editingFinished, this, [this, index] {
            Line& left = m_lines.at(index);
            left.before.reset();
            const QString shown = takenStackText(left.taken);
            if (left.stack->text() != shown) {
                left.stack->setText(shown);
                recompute();
            }
        });
        m_lines.push_back(line);
    }
    column->addStretch(1);
    m_list->setWidget(lines);
    // The lines change height when the style sheet reaches them; the list follows.
    lines->installEventFilter(this);
    fitListHeight();
    return m_list;
}

// A layout request reaches the lines' widget when the size of something in it has changed, which
// is the moment to measure again. The event is handed on to Modal in either case, so this only
// observes it.
bool IcmDialog::eventFilter(QObject* watched, QEvent* event) {
    if (m_list != nullptr && watched == m_list->widget() && event->type() == QEvent::LayoutRequest) {
        fitListHeight();
    }
    return Modal::eventFilter(watched, event);
}

// Needs the lines' widget to be set in the list already. Lines that want 180 give a list 180 high
// without scrolling; lines that want 420 give one of 300 that scrolls.
void IcmDialog::fitListHeight() {
    m_list->setFixedHeight(std::min(kMaxListHeight, m_list->widget()->sizeHint().height()));
}

QWidget* IcmDialog::buildTotals(QWidget* parent) {
    const TextLookup& texts = *m_context.texts;
    m_totals = new QFrame(parent);
    m_totals->setObjectName(QStringLiteral("icmTotals"));
    auto* grid = new QGridLayout(m_totals);
    grid->setContentsMargins(14, 10, 14, 10);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 1);
    m_totalChips = rightFigure(m_totals, "icmTotalChips");
    m_distributed = rightFigure(m_totals, "icmDistributed", QStringLiteral("green"));
    // This caption is kept in a member, unlike the other two, because recompute hides it together
    // with its figure.
    m_remainderCaption = captionLabel(texts.text(u"icm.clubRemainder") + QLatin1Char(':'), m_totals);
    m_remainder = rightFigure(m_totals, "icmRemainder", QStringLiteral("yellow"));
    grid->addWidget(captionLabel(texts.text(u"icm.totalChips") + QLatin1Char(':'), m_totals), 0, 0);
    grid->addWidget(m_totalChips, 0, 1);
    grid->addWidget(captionLabel(texts.text(u"icm.distributed") + QLatin1Char(':'), m_totals), 1, 0);
    grid->addWidget(m_distributed, 1, 1);
    grid->addWidget(m_remainderCaption, 2, 0);
    grid->addWidget(m_remainder, 2, 1);
    return m_totals;
}

// Takes the new text or falls back to the stack held when the edit began. With "5000" in the line,
// the first keystroke saves "5000" in `before`; accepted texts then replace `taken` one after
// another, and a refused one puts "5000" back instead of the last accepted digits. If further
// typing makes the text acceptable again, it is taken as usual.
void IcmDialog::stackTyped(std::size_t index, const QString& text) {
    Line& line = m_lines.at(index);
    if (!line.before) {
        line.before = line.taken;
    }
    line.taken = line.refusal->showCheck(checkStackText(text)) ? text : *line.before;
    // The memory gets the stack the line holds, not the text in the field, so a refused entry is
    // not what gets remembered.
    m_memory.remember(line.playerId, takenStackText(line.taken));
    recompute();
}

// Texts go in by line order and the equities and percentages are read back by the same index, so
// the two loops must walk m_lines alike. Without a result the figures are blanked and the totals
// hidden, so no numbers from an earlier calculation stay on view.
void IcmDialog::recompute() {
    std::vector<QString> texts;
    texts.reserve(m_lines.size());
    for (const Line& line : m_lines) {
        texts.push_back(line.taken);
    }
    const IcmOutcome outcome = computeIcmOutcome(texts, m_prizes);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        // The mark is judged by what the field shows, not by `taken`. A line whose refusal is
        // showing is skipped and its property left as it is.
        if (!line.refusal->isRefusing()) {
            setStyleProperty(line.stack, "invalid", isUnreadableStackText(line.stack->text()));
        }
        line.equity->setText(outcome.result ? formatMoney(outcome.result->equities.at(i), m_currency)
                                            : QString());
        line.percent->setText(outcome.result
                                  ? formatPlainNumber(outcome.result->percentages.at(i)) + QLatin1Char('%')
                                  : QString());
    }
    m_totals->setVisible(outcome.result.has_value());
    m_totalChips->setText(formatUkrainianNumber(outcome.totalChips));
    m_distributed->setText(formatMoney(outcome.distributed, m_currency));
    // The plus sign below is written unconditionally; hiding the pair at 0 or less keeps it from
    // appearing before a zero or negative amount.
    const bool remainder = outcome.clubRemainder > 0;
    m_remainderCaption->setVisible(remainder);
    m_remainder->setVisible(remainder);
    m_remainder->setText(QLatin1Char('+') + formatMoney(outcome.clubRemainder, m_currency));
}

// Gives the whole name even where the column cuts it on screen. A line out of range throws, and so
// does a negative one, which the cast turns into a huge index.
QString IcmDialog::playerName(int line) const {
    return m_lines.at(static_cast<std::size_t>(line)).name->text();
}
