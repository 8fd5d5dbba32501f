/*
 * Draws the cells of the results table and turns clicks on the settlement toggles into a signal.
 * paint() chooses by column between the name, the toggles and a plain figure. Painting, clicking
 * and tooltips all take the toggles' places from toggleRects(), so what is drawn and what reacts
 * stay the same area. Nothing is stored on a press: the lit toggle changes only when the model
 * returns another payment method.
 */
#include "ui/history/views/SessionResultsDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/club/views/RowPainting.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"
#include "ui/history/SessionResultsModel.h"

namespace {
constexpr int kToggleWidth = 38;
constexpr int kToggleHeight = 30;
constexpr int kToggleGap = 8;
constexpr qreal kCellPadding = 8;

// A tone other than "red" or "green", the empty one included, gives the ordinary text colour.
QColor toneColor(const QString& tone) {
    if (tone == QLatin1String("red")) {
        return Palette::dangerSoft;
    }
    if (tone == QLatin1String("green")) {
        return Palette::greenSoft;
    }
    return Palette::textPrimary;
}
}  // namespace

SessionResultsDelegate::SessionResultsDelegate(TextLookup texts, QObject* parent)
    : QStyledItemDelegate(parent), m_texts(std::move(texts)) {}

// Centres the pair in the cell. For a cell at 0,0 of 100 by 52 the centre is 49,25, so cash starts
// at 49 - 42 = 7 and 25 - 15 = 10, and card starts 46 further right, at 53. A cell narrower than
// the pair lets the toggles stick out on both sides.
std::pair<QRect, QRect> SessionResultsDelegate::toggleRects(const QRect& cell) {
    const int left = cell.center().x() - (2 * kToggleWidth + kToggleGap) / 2;
    const int top = cell.center().y() - kToggleHeight / 2;
    const QRect cash(left, top, kToggleWidth, kToggleHeight);
    return {cash, cash.translated(kToggleWidth + kToggleGap, 0)};
}

QSize SessionResultsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.column() == SessionResultsModel::Paid) {
        // The toggles have no text to measure, so the width comes from their sizes: 2 * 38 + 8 + 2
        // * 8 = 100.
        size.setWidth(2 * kToggleWidth + kToggleGap + 2 * static_cast<int>(kCellPadding));
    } else {
        // The text is painted inside a padding on both sides, which the base hint does not know
        // about.
        size.setWidth(size.width() + 2 * static_cast<int>(kCellPadding));
    }
    size.setHeight(kRowHeight);
    return size;
}

void SessionResultsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QRect cell = option.rect;
    // The state belongs to a single cell, so the highlight covers the cell under the mouse and not
    // its whole row.
    if (option.state.testFlag(QStyle::State_MouseOver)) {
        painter->fillRect(cell, Palette::withAlpha(Palette::white, 3));
    }
    switch (index.column()) {
        case SessionResultsModel::Name:
            paintName(*painter, cell, index);
            return;
        case SessionResultsModel::Paid:
            paintToggles(
                *painter, cell,
                static_cast<PaymentMethod>(index.data(SessionResultsModel::PaymentMethodRole).toInt()));
            return;
        default:
            break;
    }
    QFont font = Theme::monoFont(13);
    if (index.column() == SessionResultsModel::Balance) {
        font.setWeight(QFont::Bold);
    }
    // The place keeps its quiet colour whatever tone the model gives; the other figures follow
    // their tone.
    const QColor color = index.column() == SessionResultsModel::Place
                             ? Palette::textSecondary
                             : toneColor(index.data(SessionResultsModel::ToneRole).toString());
    const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    paintElidedText(*painter, QRectF(cell).adjusted(kCellPadding, 0, -kCellPadding, 0),
                    index.data(Qt::DisplayRole).toString(), font, color, alignment);
}

void SessionResultsDelegate::paintName(QPainter& painter, const QRect& cell, const QModelIndex& index) const {
    const QRectF text = QRectF(cell).adjusted(kCellPadding, 0, -kCellPadding, 0);
    QFont nameFont = Theme::uiFont(14);
    nameFont.setWeight(QFont::DemiBold);
    QStringList underName;
    // The order of the roles is the order of the texts, so who knocked the player out comes before
    // the comment. Empty texts are skipped, which leaves no stray separator when just one of them
    // is present.
    for (const int role :
         {int(SessionResultsModel::KnockedOutByRole), int(SessionResultsModel::CommentRole)}) {
        const QString text = index.data(role).toString();
        if (!text.isEmpty()) {
            underName << text;
        }
    }
    const QString comment = underName.join(QStringLiteral(" · "));
    // With nothing to put beneath it, the name has the full cell height to itself.
    if (comment.isEmpty()) {
        paintElidedText(painter, text, index.data(Qt::DisplayRole).toString(), nameFont,
                        Palette::textPrimary);
        return;
    }
    // The name takes from 19 pixels above the middle to 1 below, the smaller line from 2 to 18
    // below. Together that is 37 pixels, which fits the row height of 52.
    const qreal middle = text.center().y();
    paintElidedText(painter, QRectF(text.left(), middle - 19, text.width(), 20),
                    index.data(Qt::DisplayRole).toString(), nameFont, Palette::textPrimary);
    QFont commentFont = Theme::uiFont(11);
    commentFont.setItalic(true);
    paintElidedText(painter, QRectF(text.left(), middle + 2, text.width(), 16), comment, commentFont,
                    Palette::textMuted);
}

// At most one toggle is lit, and a method that is neither cash nor card leaves both dim.
void SessionResultsDelegate::paintToggles(QPainter& painter, const QRect& cell, PaymentMethod method) const {
    const auto [cashRect, cardRect] = toggleRects(cell);
    const struct {
        QRect rect;
        const char16_t* label;
        bool lit;
        QColor colour;
        QColor textColour;
    } toggles[] = {
        {cashRect, u"₴", method == PaymentMethod::Cash, Palette::green, Palette::greenSoft},
        {cardRect, u"💳", method == PaymentMethod::Card, Palette::info, Palette::infoSoft},
    };
    // The view uses the same painter for the cells that follow, so the pen, brush, font and render
    // hint must not leak out of this one.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& toggle : toggles) {
        // Half a pixel inwards puts the one-pixel outline on pixel centres, which keeps it sharp
        // and inside the toggle's rectangle.
        const QRectF box = QRectF(toggle.rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(toggle.lit ? toggle.colour : Palette::borderStrong, 1));
        painter.setBrush(toggle.lit ? Palette::withAlpha(toggle.colour, 22)
                                    : Palette::withAlpha(Palette::white, 4));
        painter.drawRoundedRect(box, 7, 7);
        QFont font = Theme::uiFont(14);
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        // Only the label is dimmed. The opacity goes back to full at the end of each round, or the
        // next toggle's box would be drawn faint as well.
        painter.setOpacity(toggle.lit ? 1.0 : 0.45);
        painter.setPen(toggle.lit ? toggle.textColour : Palette::textSecondary);
        painter.drawText(toggle.rect, Qt::AlignCenter, QString::fromUtf16(toggle.label));
        painter.setOpacity(1.0);
    }
    painter.restore();
}

bool SessionResultsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem& option, const QModelIndex& index) {
    // A toggle acts when the button is released, not when it is pressed. This check also has to
    // precede the cast below, which is valid only for a mouse event.
    if (index.column() != SessionResultsModel::Paid || event->type() != QEvent::MouseButtonRelease) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    // The cell's rectangle and the mouse position are both in viewport coordinates, so they can be
    // compared directly.
    const auto [cashRect, cardRect] = toggleRects(option.rect);
    const QString playerId = index.data(SessionResultsModel::PlayerIdRole).toString();
    const QPoint at = mouse->position().toPoint();
    if (cashRect.contains(at)) {
        Q_EMIT paymentPressed(playerId, PaymentMethod::Cash);
        return true;
    }
    if (cardRect.contains(at)) {
        Q_EMIT paymentPressed(playerId, PaymentMethod::Card);
        return true;
    }
    // A release in the gap or the padding counts as not handled and emits nothing.
    return false;
}

bool SessionResultsDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                       const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || index.column() != SessionResultsModel::Paid) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const auto [cashRect, cardRect] = toggleRects(option.rect);
    if (cashRect.contains(event->pos())) {
        // Passing the toggle's rectangle makes the tooltip disappear as soon as the mouse leaves
        // that toggle, so it cannot linger over the other one.
        QToolTip::showText(event->globalPos(), m_texts.text(u"history.cash"), view->viewport(), cashRect);
    } else if (cardRect.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), m_texts.text(u"history.card"), view->viewport(), cardRect);
    } else {
        QToolTip::hideText();
    }
    // The event counts as handled even between the toggles, where a tooltip still open is closed.
    return true;
}
