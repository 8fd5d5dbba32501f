/*
 * Shows rebuy and add-on types as a column of buttons, each with a kind badge, a name and its
 * price and chips. The lines are built once, in the constructor, so changed terms need a new menu.
 * A click only emits chosen() with the type; closing the menu and recording the entry are left to
 * the receiver.
 */
#include "ui/players/views/RebuyTypeMenu.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/core/Format.h"
#include "ui/core/views/Theme.h"

namespace {

constexpr qreal kRefusedOpacity = 0.4;

// A menu line: a flat button whose look comes from the labels it holds.
class MenuLine final : public QPushButton {
public:
    using QPushButton::QPushButton;
    // QPushButton measures its own text and icon and ignores a layout inside it, so without this
    // the line would get the size of an empty button.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QPushButton::sizeHint(); }
};

// Mouse events pass through the label to the button below, so the whole line reacts as one.
QLabel* transparentLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace

RebuyTypeMenu::RebuyTypeMenu(QWidget* host, const std::vector<RebuyMenuLine>& lines, const QString& currency)
    : FloatingPopup(host) {
    setProperty("rowEditor", QStringLiteral("rebuyMenu"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(2);
    for (const RebuyMenuLine& line : lines) {
        auto* button = new MenuLine(this);
        button->setObjectName(QStringLiteral("rebuyMenuLine"));
        button->setCursor(Qt::PointingHandCursor);
        // Tab and setFocus() can reach a line, but a mouse click does not move the focus to it.
        button->setFocusPolicy(Qt::TabFocus);
        auto* row = new QHBoxLayout(button);
        row->setContentsMargins(10, 7, 12, 7);
        row->setSpacing(10);
        QLabel* badge =
            transparentLabel(line.type.isAddon ? QStringLiteral("A") : QStringLiteral("R"), button);
        badge->setObjectName(QStringLiteral("rebuyKindBadge"));
        setStyleProperty(badge, "kind",
                         line.type.isAddon ? QStringLiteral("addon") : QStringLiteral("rebuy"));
        badge->setAlignment(Qt::AlignCenter);
        row->addWidget(badge);
        QLabel* name = transparentLabel(line.type.name, button);
        name->setObjectName(QStringLiteral("rebuyMenuName"));
        row->addWidget(name, 1);
        row->addSpacing(18);
        QLabel* terms = transparentLabel(formatMoney(line.type.price, currency) + QStringLiteral(" / ") +
                                             formatUkrainianNumber(line.type.chips),
                                         button);
        terms->setObjectName(QStringLiteral("rebuyMenuTerms"));
        setStyleProperty(terms, "mono", true);
        row->addWidget(terms);
        if (!line.enabled) {
            button->setEnabled(false);
            // The effect covers the button together with its child labels, so the whole line fades
            // at once.
            auto* fade = new QGraphicsOpacityEffect(button);
            fade->setOpacity(kRefusedOpacity);
            button->setGraphicsEffect(fade);
        }
        // Copied for the handler, because the lines belong to the caller and may be gone by the
        // time of a click.
        const RebuyType type = line.type;
        connect(button, &QPushButton::clicked, this, [this, type] { Q_EMIT chosen(type); });
        m_lines.append(button);
        column->addWidget(button);
    }
    setMinimumWidth(260);
}

// Skips refused lines; if none is enabled the focus stays where it was.
void RebuyTypeMenu::focusFirst() {
    for (QPushButton* line : m_lines) {
        if (line->isEnabled()) {
            line->setFocus(Qt::PopupFocusReason);
            return;
        }
    }
}

void RebuyTypeMenu::keyPressEvent(QKeyEvent* event) {
    const bool down = event->key() == Qt::Key_Down;
    if (!down && event->key() != Qt::Key_Up) {
        FloatingPopup::keyPressEvent(event);
        return;
    }
    QList<QPushButton*> usable;
    for (QPushButton* line : m_lines) {
        if (line->isEnabled()) {
            usable.append(line);
        }
    }
    if (usable.isEmpty()) {
        return;
    }
    // Gives -1 when no usable line has the focus, and either arrow then goes to the first one.
    const qsizetype at = usable.indexOf(qobject_cast<QPushButton*>(focusWidget()));
    const qsizetype count = usable.size();
    // Wraps at both ends. With three usable lines, Down from 2 gives (2 + 1) % 3 = 0 and Up from 0
    // gives (0 + 2) % 3 = 2; adding count - 1 instead of subtracting 1 keeps the index from going
    // negative.
    const qsizetype target = at < 0 ? 0 : (at + (down ? 1 : count - 1)) % count;
    usable[target]->setFocus(Qt::TabFocusReason);
}
