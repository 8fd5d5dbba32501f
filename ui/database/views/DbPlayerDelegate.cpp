/*
 * Paints a player row of the database list and turns a left-button release on it into a request
 * signal. Painting runs from the card's right edge inwards, each drawn figure moving a cursor
 * left, and the name block then takes the room left between the avatar and that cursor. The cross
 * is placed by one shared function, used for both drawing and hit testing, so what is seen and
 * what is clicked agree. The delegate keeps no state per row: texts, figures and the player id are
 * read from the model's roles on each call.
 */
#include "ui/database/views/DbPlayerDelegate.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/club/views/RowPainting.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Theme.h"
#include "ui/database/DbPlayerListModel.h"

namespace {
constexpr qreal kPlayerRowGap = 4;  // between two row cards
constexpr qreal kPlayerRowPadding = 14;
constexpr qreal kPlayerRowAvatar = 40;
constexpr qreal kCross = 26;
constexpr qreal kSpacing = 14;

// Trims 4 off the top and the bottom, so a row of kRowHeight 68 carries a card 60 high; the width
// stays that of the row.
QRectF cardRect(const QRectF& rowRect) {
    return rowRect.adjusted(0, kPlayerRowGap, 0, -kPlayerRowGap);
}
}  // namespace

DbPlayerDelegate::DbPlayerDelegate(const Theme* theme, QObject* parent)
    : QStyledItemDelegate(parent), m_theme(theme) {}

// The height does not depend on the index, so a row with no phone is as tall as one with it.
QSize DbPlayerDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), kRowHeight);
}

QRectF DbPlayerDelegate::deleteButtonRect(const QRectF& rowRect) {
    const QRectF card = cardRect(rowRect);
    // For a row at (0, 0), 600 wide and 68 high, the card spans y 4 to 64, and the cross takes x
    // 560 to 586 and y 21 to 47.
    return QRectF(card.right() - kPlayerRowPadding - kCross, card.center().y() - kCross / 2, kCross, kCross);
}

void DbPlayerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const AccentColors& accent = paintAccent(m_theme);
    const QRectF card = cardRect(option.rect);
    paintRowCard(*painter, option, card, accent);

    const qreal centreY = card.center().y();
    paintAvatar(*painter, QRectF(card.left() + kPlayerRowPadding, centreY - kPlayerRowAvatar / 2, kPlayerRowAvatar, kPlayerRowAvatar),
                index.data(DbPlayerListModel::InitialRole).toString(), accent);

    // The right-hand figures are laid out from the right edge; the cross keeps its place even when hidden,
    // so the figures do not shift as the pointer moves over the rows.
    const QRectF cross = deleteButtonRect(option.rect);
    if (option.state.testFlag(QStyle::State_MouseOver)) {
        paintDeleteCross(*painter, cross);
    }
    // From here `right` is the edge that the next figure must end at. In a row 600 wide it starts
    // at 546; a net result 80 wide moves it to 452.
    qreal right = cross.left() - kSpacing;
    const QString net = index.data(DbPlayerListModel::NetResultTextRole).toString();
    // An empty net text leaves `right` alone, so the games figure moves into its place.
    if (!net.isEmpty()) {
        QFont font = Theme::monoFont(14);
        font.setWeight(QFont::DemiBold);
        const double value = index.data(DbPlayerListModel::NetResultRole).toDouble();
        const qreal width = textWidth(font, net);
        paintElidedText(*painter, QRectF(right - width, card.top(), width + 1, card.height()), net, font,
                        amountColor(amountTone(value)), Qt::AlignRight | Qt::AlignVCenter);
        right -= width + kSpacing;
    }
    const QString games = index.data(DbPlayerListModel::GamesTextRole).toString();
    const QFont gamesFont = Theme::uiFont(12);
    const qreal gamesWidth = textWidth(gamesFont, games);
    paintElidedText(*painter, QRectF(right - gamesWidth, card.top(), gamesWidth + 1, card.height()), games,
                    gamesFont, Palette::textSecondary, Qt::AlignRight | Qt::AlignVCenter);
    right -= gamesWidth + kSpacing;
    const qint64 rating = index.data(DbPlayerListModel::RatingRole).toLongLong();
    // A rating of zero or below gets no pill, and the name gains that room.
    if (rating > 0) {
        QFont font = Theme::monoFont(12);
        font.setWeight(QFont::Bold);
        const QRectF pill = pillRectRightAligned(font, QString::number(rating), right, centreY);
        paintPill(*painter, pill, QString::number(rating), font, Palette::yellow);
        right = pill.left() - kSpacing;
    }

    const qreal left = card.left() + kPlayerRowPadding + kPlayerRowAvatar + 12;
    const QString phone = index.data(DbPlayerListModel::PhoneRole).toString();
    // With a phone the name line moves up by 9 and spans centreY - 19 to centreY + 1, just where
    // the phone line starts; without one it is centred on the card.
    const qreal nameCentre = phone.isEmpty() ? centreY : centreY - 9;
    QFont nameFont = Theme::uiFont(14);
    nameFont.setWeight(QFont::DemiBold);
    // The clamp keeps the width from going negative when the figures leave no room in a narrow
    // row.
    const QRectF nameLine(left, nameCentre - 10, std::max<qreal>(0, right - left), 20);
    const qreal nameWidth =
        paintElidedText(*painter, nameLine, index.data(DbPlayerListModel::NameRole).toString(), nameFont,
                        Palette::textPrimary);
    const QString nickname = index.data(DbPlayerListModel::NicknameRole).toString();
    if (!nickname.isEmpty()) {
        // The nickname starts 8 past the width that painting the name returned, so it follows the
        // name closely and gets what is left of the line.
        paintElidedText(*painter, nameLine.adjusted(nameWidth + 8, 0, 0, 0), nickname, Theme::uiFont(13),
                        Palette::textMuted);
    }
    if (!phone.isEmpty()) {
        paintElidedText(*painter, QRectF(left, centreY + 1, nameLine.width(), 18), phone, Theme::uiFont(12),
                        Palette::textSecondary);
    }
}

bool DbPlayerDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    // The view hands a release to the delegate only when the press was on the same row.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QString id = index.data(DbPlayerListModel::PlayerIdRole).toString();
            // The test does not look at the hover state, so a release inside the rectangle counts
            // as the cross even when the cross is not drawn. The id was copied out beforehand, and
            // the index is not used again after the signal, so a slot may change the model.
            if (deleteButtonRect(option.rect).contains(mouse->position())) {
                Q_EMIT deleteRequested(id);
            } else {
                Q_EMIT openRequested(id);
            }
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
