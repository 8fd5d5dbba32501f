/*
 * Paints a rating as fixed-height rows in the order given. The rank is the position in the list,
 * so setRows expects rows already sorted, and equal points still get consecutive ranks. setRows
 * stores the rows, fits the height to their number and asks for a repaint. paintEvent then draws
 * the exposed rows, placing points and games from the right edge and giving the name the space
 * left after the rank.
 */
#include "ui/reports/views/ReportRatingRows.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/club/DatabaseFormat.h"
#include "ui/club/views/RowPainting.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"

namespace {
constexpr qreal kRatingRowGap = 3;
constexpr qreal kRatingRowPadding = 12;
constexpr qreal kRankWidth = 40;
constexpr qreal kGamesWidth = 96;
constexpr qreal kRatingRowRadius = 8;
}  // namespace

ReportRatingRows::ReportRatingRows(const TextLookup& texts, QWidget* parent)
    : QWidget(parent), m_texts(texts) {
    setObjectName(QStringLiteral("reportRatingRows"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ReportRatingRows::setRows(std::vector<ReportRatingRow> rows) {
    m_rows = std::move(rows);
    // The height must follow the row count, because paintEvent finds a row by dividing y by
    // kRowHeight. Five rows make 210 pixels.
    setFixedHeight(static_cast<int>(m_rows.size()) * kRowHeight);
    update();
}

QSize ReportRatingRows::sizeHint() const {
    return QSize(400, static_cast<int>(m_rows.size()) * kRowHeight);
}

void ReportRatingRows::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // An exposed area from y 90 to 130 gives rows 2 and 3. An empty list makes `last` -1, so
    // nothing is drawn.
    const int first = std::max(0, event->rect().top() / kRowHeight);
    const int last = std::min(static_cast<int>(m_rows.size()) - 1, event->rect().bottom() / kRowHeight);
    const QFont nameFont = Theme::uiFont(14);
    const QFont gamesFont = Theme::uiFont(12);
    QFont pointsFont = Theme::monoFont(15);
    pointsFont.setWeight(QFont::Bold);
    // The points column is as wide as the widest figure, so every row's points line up.
    qreal pointsWidth = 0;
    // All rows are measured, not just the exposed ones. Otherwise the width could differ between
    // partial repaints and the columns would shift while scrolling.
    for (const ReportRatingRow& row : m_rows) {
        pointsWidth = std::max(pointsWidth, textWidth(pointsFont, QString::number(row.points)));
    }
    for (int index = first; index <= last; ++index) {
        const ReportRatingRow& row = m_rows[index];
        const QRectF line(0, index * kRowHeight + kRatingRowGap / 2, width(), kRowHeight - kRatingRowGap);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Palette::border, 1));
        // Places count from 1 and indexes from 0, so indexes 0 to 2 take the tint of their medal
        // and the rest the plain surface.
        painter.setBrush(index < 3 ? Palette::withAlpha(medalColor(medalForPlace(index + 1)), 6)
                                   : QColor(Palette::surfaceRaised));
        painter.drawRoundedRect(line.adjusted(0.5, 0.5, -0.5, -0.5), kRatingRowRadius, kRatingRowRadius);
        painter.restore();

        paintRatingRank(painter, QRectF(line.left() + 6, line.top(), kRankWidth, line.height()), index + 1,
                        19);
        // With a width of 400 and points 30 wide, the points start at 358, the games at 246 and
        // the name at 54, which leaves the name 180 pixels.
        const qreal pointsLeft = line.right() - kRatingRowPadding - pointsWidth;
        paintElidedText(painter, QRectF(pointsLeft, line.top(), pointsWidth + 1, line.height()),
                        QString::number(row.points), pointsFont, Palette::yellow,
                        Qt::AlignRight | Qt::AlignVCenter);
        // The games column has a fixed width, so it lines up between rows without measuring its
        // texts.
        const qreal gamesLeft = pointsLeft - 16 - kGamesWidth;
        paintElidedText(painter, QRectF(gamesLeft, line.top(), kGamesWidth, line.height()),
                        gamesCountText(row.games, m_texts), gamesFont, Palette::textSecondary,
                        Qt::AlignRight | Qt::AlignVCenter);
        // The name is the part that gives way in a narrow widget: its width is cut to zero rather
        // than going negative.
        const qreal nameLeft = line.left() + 6 + kRankWidth + 8;
        paintElidedText(
            painter,
            QRectF(nameLeft, line.top(), std::max<qreal>(0, gamesLeft - 12 - nameLeft), line.height()),
            row.name, nameFont, Palette::textPrimary);
    }
}
