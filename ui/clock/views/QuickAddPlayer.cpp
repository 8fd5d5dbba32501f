/*
 * Swaps a small button for an inline name editor and back, and passes the entered names to the
 * players store. Enter and the add button both end in addFromField(), which leaves the editor
 * open, while Escape and the close button end in collapse(). No flag records the state: whether
 * the editor is hidden is the state.
 */
#include "ui/clock/views/QuickAddPlayer.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include "ui/core/views/Button.h"
#include "ui/game/PlayersStore.h"
#include "ui/i18n/TextLookup.h"

QuickAddPlayer::QuickAddPlayer(const TextLookup& texts, PlayersStore& players, QWidget* parent)
    : QWidget(parent), m_texts(texts), m_players(players) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    m_open = new Button(texts.text(u"status.addPlayerShort"), Button::Variant::Ghost, Button::Size::Small, this);
    m_open->setIconName(QStringLiteral("user-plus"));
    m_open->setToolTip(texts.text(u"players.addPlayer"));
    row->addWidget(m_open);

    m_editor = new QWidget(this);
    auto* editorRow = new QHBoxLayout(m_editor);
    editorRow->setContentsMargins(0, 0, 0, 0);
    editorRow->setSpacing(6);
    m_field = new QLineEdit(m_editor);
    m_field->setPlaceholderText(texts.text(u"players.quickNamePlaceholder"));
    m_field->setMinimumWidth(220);
    // The filter sees key presses before the field does, which is how eventFilter() can take
    // Escape for itself.
    m_field->installEventFilter(this);
    auto* add = new Button(texts.text(u"players.addPlayer"), Button::Variant::Primary, Button::Size::Small, m_editor);
    auto* close = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, m_editor);
    close->setIconName(QStringLiteral("close"));
    close->setToolTip(texts.text(u"common.close"));
    editorRow->addWidget(m_field);
    editorRow->addWidget(add);
    editorRow->addWidget(close);
    row->addWidget(m_editor);
    m_editor->hide();

    connect(m_open, &Button::clicked, this, &QuickAddPlayer::expand);
    connect(add, &Button::clicked, this, &QuickAddPlayer::addFromField);
    connect(m_field, &QLineEdit::returnPressed, this, &QuickAddPlayer::addFromField);
    connect(close, &Button::clicked, this, &QuickAddPlayer::collapse);
}

bool QuickAddPlayer::isExpanded() const {
    // isHidden() asks about the editor's own flag. isVisible() would also be false for an open
    // editor whenever a parent, such as the whole screen, is not shown.
    return !m_editor->isHidden();
}

void QuickAddPlayer::expand() {
    m_open->hide();
    m_editor->show();
    m_field->setFocus(Qt::OtherFocusReason);
}

void QuickAddPlayer::collapse() {
    m_field->clear();
    m_editor->hide();
    m_open->show();
}

void QuickAddPlayer::addFromField() {
    // Trimming makes a name of nothing but spaces count as empty.
    const QString name = m_field->text().trimmed();
    if (name.isEmpty()) {
        // The number is the size of the player list plus one: with three players stored, an empty
        // field adds the default name followed by 4.
        const auto count = static_cast<qsizetype>(m_players.state().players.size());
        m_players.addPlayer(m_texts.text(u"players.defaultName") + QLatin1Char(' ') + QString::number(count + 1));
    } else {
        m_players.addPlayer(name);
    }
    m_field->clear();
    // Focus is asked for after a click on the add button too, so the next name can be typed at
    // once.
    m_field->setFocus(Qt::OtherFocusReason);
}

bool QuickAddPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        collapse();
        // Returning true ends the handling here, so the key press reaches neither the field nor
        // its parents.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
