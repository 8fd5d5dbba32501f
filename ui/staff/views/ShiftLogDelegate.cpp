/*
 * Paints a shift log row directly with QPainter from the roles of ShiftLogModel. paint() draws the
 * card, then the date column on the left, then the right column, and the middle last, because its
 * width is what the other two leave. Vertical places are offsets from the card's centre: paired
 * lines sit one above it and one below, and a lone line in the middle or right column is centred.
 */
#include "ui/staff/views/ShiftLogDelegate.h"

#include <QPainter>
#include <algorithm>

#include "ui/club/views/RowPainting.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"
#include "ui/staff/ShiftLogModel.h"

namespace {
// Taken off above and below the card, so a 62 px row holds a 56 px card and neighbouring cards
// stand 6 px apart.
constexpr qreal kGap = 3;
constexpr qreal kPadding = 14;
constexpr qreal kDateColumn = 72;
constexpr qreal kDot = 8;
constexpr qreal kRadius = 10;
}  // namespace

ShiftLogDelegate::ShiftLogDelegate(const Theme* theme, QString onShiftText, QString dailyText,
                                   QObject* parent)
    : QStyledItemDelegate(parent),
      m_theme(theme),
      m_onShiftText(std::move(onShiftText)),
      m_dailyText(std::move(dailyText)) {}

// The height is the same for each row; StaffCard multiplies kRowHeight by the row count to size
// the list, so the two must stay equal.
QSize ShiftLogDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), kRowHeight);
}

void ShiftLogDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRectF card = QRectF(option.rect).adjusted(0, kGap, 0, -kGap);
    const bool open = index.data(ShiftLogModel::IsOpenRole).toBool();
    if (open) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Palette::withAlpha(Palette::green, 35), 1));
        painter->setBrush(Palette::withAlpha(Palette::green, 9));
        // Half a pixel inwards puts the 1 px pen on whole pixels and keeps the outline inside the
        // card.
        painter->drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        painter->restore();
    } else {
        // The option is const, so hover and focus are cleared on a copy before the shared row
        // painting sees it.
        QStyleOptionViewItem plain = option;
        plain.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);  // the log is read, not picked
        paintRowCard(*painter, plain, card, paintAccent(m_theme), true);
    }
    const qreal centreY = card.center().y();

    // Left: the opening date over its time.
    QFont dateFont = Theme::monoFont(13);
    dateFont.setWeight(QFont::DemiBold);
    const qreal left = card.left() + kPadding;
    paintElidedText(*painter, QRectF(left, centreY - 19, kDateColumn, 18),
                    index.data(ShiftLogModel::DateTextRole).toString(), dateFont, Palette::textPrimary);
    paintElidedText(*painter, QRectF(left, centreY + 1, kDateColumn, 18),
                    index.data(ShiftLogModel::TimeTextRole).toString(), Theme::monoFont(12),
                    Palette::textMuted);

    // Right: the length on the clock over the pay.
    const qreal right = card.right() - kPadding;
    QFont durationFont = Theme::monoFont(14);
    durationFont.setWeight(QFont::Bold);
    const QString duration = index.data(ShiftLogModel::DurationTextRole).toString();
    const QString earnings = index.data(ShiftLogModel::EarningsTextRole).toString();
    QFont earningsFont = Theme::monoFont(12);
    earningsFont.setWeight(QFont::DemiBold);
    // The wider of the two texts sets the column, and the middle part is measured from it, so this
    // must be known before the tournament is placed.
    const qreal columnWidth = std::max(textWidth(durationFont, duration), textWidth(earningsFont, earnings));
    // Without pay the duration is centred; with it the duration moves up 9 px to make room for the
    // second line.
    paintElidedText(
        *painter,
        QRectF(right - columnWidth, earnings.isEmpty() ? centreY - 10 : centreY - 19, columnWidth + 1, 20),
        duration, durationFont, open ? Palette::greenSoft : Palette::textPrimary,
        Qt::AlignRight | Qt::AlignVCenter);
    if (!earnings.isEmpty()) {
        paintElidedText(*painter, QRectF(right - columnWidth, centreY + 1, columnWidth + 1, 18), earnings,
                        earningsFont, Palette::greenSoft, Qt::AlignRight | Qt::AlignVCenter);
    }

    // Middle: the tournament and the status line.
    const qreal middleLeft = left + kDateColumn + 12;
    // For a card 600 wide at x 0 with a right column of 60, `right` is 586 and middleLeft 98, so
    // 586 - 60 - 16 - 98 leaves 412. A narrow row gives 0 instead of a negative width.
    const qreal middleWidth = std::max<qreal>(0, right - columnWidth - 16 - middleLeft);
    const QString tournament = index.data(ShiftLogModel::TournamentRole).toString();
    const auto status = static_cast<ShiftLogModel::Status>(index.data(ShiftLogModel::StatusRole).toInt());
    QString statusText;
    QColor statusColor = Palette::textSecondary;
    switch (status) {
        case ShiftLogModel::Status::Open:
            statusText = m_onShiftText;
            statusColor = Palette::greenSoft;
            break;
        case ShiftLogModel::Status::Daily:
            statusText = m_dailyText;
            break;
        case ShiftLogModel::Status::ManualHours:
            statusText = index.data(ShiftLogModel::ManualHoursTextRole).toString();
            statusColor = Palette::warningSoft;
            break;
        case ShiftLogModel::Status::Plain:
            break;
    }
    QFont nameFont = Theme::uiFont(14);
    nameFont.setWeight(QFont::DemiBold);
    const bool twoLines = !tournament.isEmpty() && !statusText.isEmpty();
    if (!tournament.isEmpty()) {
        paintElidedText(*painter, QRectF(middleLeft, twoLines ? centreY - 19 : centreY - 10, middleWidth, 20),
                        tournament, nameFont, Palette::textPrimary);
    }
    if (!statusText.isEmpty()) {
        const qreal lineTop = twoLines ? centreY + 1 : centreY - 9;
        qreal textLeft = middleLeft;
        if (status == ShiftLogModel::Status::Open) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(Palette::green);
            // Centres the 8 px dot in the 18 px text line: its top is 5 px below lineTop.
            painter->drawEllipse(QRectF(middleLeft, lineTop + 9 - kDot / 2, kDot, kDot));
            painter->restore();
            textLeft += kDot + 6;
        }
        // On open rows the text starts 14 px further right, after the dot, so the width shrinks by
        // the same 14 and the text ends at the same edge.
        paintElidedText(
            *painter,
            QRectF(textLeft, lineTop, std::max<qreal>(0, middleWidth - (textLeft - middleLeft)), 18),
            statusText, Theme::uiFont(12), statusColor);
    }
}
