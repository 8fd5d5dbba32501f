/*
 * Draws a list of games as fixed-height rows in a single widget. setGames stores the data and has
 * measureColumns work out a caption, a colour and a width per money column; paintEvent then lays
 * the exposed rows out with those widths. cellText alone decides whether a game has anything in a
 * column, and measuring, painting and lineTexts all go through it, so they agree on what is empty.
 * The measured columns are a cache, so a change to the games, the currency or the accent has to
 * measure again before the repaint.
 */
#include "ui/reports/views/ReportGameRows.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/club/views/RowPainting.h"
#include "ui/core/Format.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/Plural.h"

namespace {
constexpr qreal kGameRowGap = 3;
constexpr qreal kGameRowPadding = 14;
constexpr qreal kColumnGap = 18;
constexpr qreal kMinColumnWidth = 64;
constexpr qreal kGameRowRadius = 8;
// The order is the left-to-right order on screen and also the index into the table in
// measureColumns, so the two must change together.
enum ColumnIndex { Pool, Fee, Staff, Extras, ColumnCount };

// Both measureColumns and paintEvent take their fonts from these helpers. A different font in one
// of them would make the measured widths wrong for the painted text.
QFont captionFont() {
    QFont font = Theme::uiFont(10);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont valueFont() {
    QFont font = Theme::monoFont(13);
    font.setWeight(QFont::DemiBold);
    return font;
}
}  // namespace

ReportGameRows::ReportGameRows(const TextLookup& texts, QColor accent, QWidget* parent)
    : QWidget(parent), m_texts(texts), m_accent(accent) {
    setObjectName(QStringLiteral("reportGameRows"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString ReportGameRows::detailText(const ReportGameLine& game) const {
    return game.date + QStringLiteral(" · ") + countText(m_texts, u"plural.players", game.totalPlayers);
}

void ReportGameRows::setAccent(QColor accent) {
    m_accent = accent;
    // The fee column keeps its own copy of the accent, so without this the fees would go on being
    // painted in the old colour.
    measureColumns();
    update();
}

void ReportGameRows::setGames(std::vector<ReportGameLine> games, const QString& currency) {
    m_games = std::move(games);
    // The currency has to be in place before measuring, because the widths come from amounts
    // formatted with it.
    m_currency = currency;
    measureColumns();
    // The height follows the number of games: ten make 620 pixels, none make the widget zero
    // pixels high.
    setFixedHeight(static_cast<int>(m_games.size()) * kRowHeight);
    update();
}

// Pool and fee are formatted whatever the amount, while staff and extras give an empty text unless
// they are above zero. That empty text is what leaves a cell blank and can close up a whole
// column.
QString ReportGameRows::cellText(const ReportGameLine& game, int column) const {
    switch (column) {
        case Pool:
            return formatPlainMoney(game.grossPool, m_currency);
        case Fee:
            return formatPlainMoney(game.clubFee, m_currency);
        case Staff:
            return game.staffCosts > 0 ? QLatin1Char('-') + formatPlainMoney(game.staffCosts, m_currency)
                                       : QString();
        case Extras:
            return game.extrasTotal > 0 ? formatPlainMoney(game.extrasTotal, m_currency) : QString();
        default:
            return QString();
    }
}

void ReportGameRows::measureColumns() {
    // Entries are read by column number, so they must stand in the order of ColumnIndex.
    const struct {
        const char16_t* captionKey;
        QColor color;
    } columns[ColumnCount] = {{u"history.pool", Palette::textPrimary},
                              {u"reports.columnFee", m_accent},
                              {u"staff.title", Palette::dangerSoft},
                              {u"reports.columnExtras", Palette::pink}};
    m_columns.assign(ColumnCount, Column{});
    const QFont caption = captionFont();
    const QFont value = valueFont();
    for (int column = 0; column < ColumnCount; ++column) {
        Column& measured = m_columns[column];
        measured.caption = m_texts.text(QStringView(columns[column].captionKey));
        measured.color = columns[column].color;
        // One game with an amount is enough to open the column for all rows. If the widest amount
        // is 50 and the caption 40, the minimum of 64 applies; an amount of 90 makes the column 90
        // wide. Without games every width stays 0.
        qreal widest = 0;
        for (const ReportGameLine& game : m_games) {
            widest = std::max(widest, textWidth(value, cellText(game, column)));
        }
        // A column no game fills takes no room at all.
        measured.width =
            widest > 0 ? std::max({widest, textWidth(caption, measured.caption), kMinColumnWidth}) : 0;
    }
}

QStringList ReportGameRows::lineTexts(int index) const {
    // An index outside the list gives an empty list. Past this check m_columns is sure to be
    // filled, as setGames measures whenever it stores games.
    if (index < 0 || index >= static_cast<int>(m_games.size())) {
        return {};
    }
    const ReportGameLine& game = m_games[index];
    QStringList texts{game.name, detailText(game)};
    for (int column = 0; column < ColumnCount; ++column) {
        const QString text = cellText(game, column);
        if (!text.isEmpty()) {
            texts << m_columns[column].caption + QLatin1Char(' ') + text;
        }
    }
    return texts;
}

QSize ReportGameRows::sizeHint() const {
    return QSize(500, static_cast<int>(m_games.size()) * kRowHeight);
}

void ReportGameRows::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Only rows touching the exposed area are painted: a rectangle from y 130 to 200 gives rows 2
    // and 3. With no games `last` is -1 and the loop does not run.
    const int first = std::max(0, event->rect().top() / kRowHeight);
    const int last = std::min(static_cast<int>(m_games.size()) - 1, event->rect().bottom() / kRowHeight);
    QFont nameFont = Theme::uiFont(14);
    nameFont.setWeight(QFont::DemiBold);
    const QFont detailFont = Theme::uiFont(12);
    const QFont caption = captionFont();
    const QFont value = valueFont();
    for (int index = first; index <= last; ++index) {
        const ReportGameLine& game = m_games[index];
        // Half the gap lies above the box and half below. Row 1 runs from 63.5 to 122.5 and row 2
        // starts at 125.5, which leaves the 3 pixels between them.
        const QRectF line(0, index * kRowHeight + kGameRowGap / 2, width(), kRowHeight - kGameRowGap);
        // Saving and restoring keeps the antialiasing, pen and brush of the box from carrying over
        // into the texts.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Palette::border, 1));
        painter.setBrush(Palette::surfaceRaised);
        // The half-pixel inset keeps the whole one-pixel border inside the row's rectangle.
        painter.drawRoundedRect(line.adjusted(0.5, 0.5, -0.5, -0.5), kGameRowRadius, kGameRowRadius);
        painter.restore();

        // Columns from the right edge leftwards, in reverse so the pool ends up first.
        qreal right = line.right() - kGameRowPadding;
        for (int column = ColumnCount - 1; column >= 0; --column) {
            const Column& measured = m_columns[column];
            // Skipping before `right` moves drops the column's gap along with its width.
            if (measured.width <= 0) {
                continue;
            }
            const QRectF cell(right - measured.width, line.top() + 10, measured.width, line.height() - 20);
            const QString text = cellText(game, column);
            if (!text.isEmpty()) {
                paintElidedText(painter, QRectF(cell.left(), cell.top(), cell.width() + 1, 14),
                                measured.caption, caption, Palette::textMuted,
                                Qt::AlignRight | Qt::AlignVCenter);
                paintElidedText(painter, QRectF(cell.left(), cell.bottom() - 20, cell.width() + 1, 20), text,
                                value, measured.color, Qt::AlignRight | Qt::AlignVCenter);
            }
            // This runs for a blank cell too, so the columns line up from row to row. In a widget
            // 500 wide `right` starts at 486; a 64-wide extras column begins at 422 and the next
            // one ends at 404.
            right = cell.left() - kColumnGap;
        }

        const qreal left = line.left() + kGameRowPadding;
        // The name and details get what the columns leave, cut to zero when the widget is too
        // narrow for both.
        const qreal textWidthLeft = std::max<qreal>(0, right - left);
        paintElidedText(painter, QRectF(left, line.top() + 9, textWidthLeft, 22), game.name, nameFont,
                        Palette::textPrimary);
        paintElidedText(painter, QRectF(left, line.top() + 32, textWidthLeft, 18), detailText(game),
                        detailFont, Palette::textSecondary);
    }
}
