#pragma once

#include <QRect>
#include <QStyledItemDelegate>
#include <utility>

#include "ui/game/records/Player.h"
#include "ui/i18n/TextLookup.h"

// Paints the player results: figures in their colours, the name with who knocked the player out and the
// roster comment beneath it, and in the last column the two settlement toggles, "₴" (cash, lit green) and
// "💳" (card, lit blue). A click on a toggle says which player and which method was pressed; what that means
// is the owner's.
class SessionResultsDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 52;

    explicit SessionResultsDelegate(TextLookup texts, QObject* parent = nullptr);

    // The cash and the card toggle inside a cell of the settlement column.
    static std::pair<QRect, QRect> toggleRects(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The toggles' titles ("Наличка", "Карта").
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

Q_SIGNALS:
    void paymentPressed(const QString& playerId, PaymentMethod method);

private:
    void paintName(QPainter& painter, const QRect& cell, const QModelIndex& index) const;
    void paintToggles(QPainter& painter, const QRect& cell, PaymentMethod method) const;

    TextLookup m_texts;
};
