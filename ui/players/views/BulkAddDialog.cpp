/*
 * Lets the operator choose how many players to add by typing, with the two buttons or with the
 * arrow keys. Typing and stepping both write m_count, have showCount() rewrite the add button and
 * the preview, and then emit countChanged(). m_countBefore lives only during a run of typing and
 * is what a refused text falls back to. The dialog registers nobody itself: submit() just reports
 * the count through confirmed().
 */
#include "ui/players/views/BulkAddDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/DialogButtons.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/players/NewPlayerNames.h"

BulkAddDialog::BulkAddDialog(QWidget* anchor, const TextLookup& texts, int count, int rosterLength)
    : Modal(anchor, texts.text(u"players.bulkDialogTitle")),
      m_texts(texts),
      m_count(count),
      m_rosterLength(rosterLength) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* hint = new QLabel(texts.text(u"players.bulkDialogHint"), content);
    hint->setWordWrap(true);
    setStyleProperty(hint, "role", QStringLiteral("muted"));
    column->addWidget(hint);
    column->addSpacing(6);

    auto* label = new QLabel(texts.text(u"players.playerCount"), content);
    setStyleProperty(label, "role", QStringLiteral("label"));
    column->addWidget(label);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    m_field = new QLineEdit(QString::number(count), content);
    m_field->setObjectName(QStringLiteral("bulkCountInput"));
    setStyleProperty(m_field, "mono", true);
    // The filter sees the arrow keys before the field does.
    m_field->installEventFilter(this);
    label->setBuddy(m_field);
    line->addWidget(m_field, 1);
    m_down = new Button(QString(), Button::Variant::Secondary, Button::Size::Icon, content);
    m_down->setIconName(QStringLiteral("minus"));
    m_up = new Button(QString(), Button::Variant::Secondary, Button::Size::Icon, content);
    m_up->setIconName(QStringLiteral("plus"));
    line->addWidget(m_down);
    line->addWidget(m_up);
    column->addLayout(line);
    m_refusal = new FieldRefusal(m_field, texts, content);
    column->addWidget(m_refusal);
    m_preview = new QLabel(content);
    m_preview->setObjectName(QStringLiteral("bulkNamesPreview"));
    setStyleProperty(m_preview, "role", QStringLiteral("muted"));
    column->addWidget(m_preview);
    column->addSpacing(10);

    const DialogButtons buttons = addDialogButtons(column, content, texts, QString());
    m_cancel = buttons.cancel;
    m_add = buttons.confirm;
    m_add->setIconName(QStringLiteral("users"));
    // Has to come after the add button and the preview exist, since it writes to both, and before
    // the panel is sized, so that their texts count.
    showCount();
    content->ensurePolished();  // the panel is sized from the content's hint, which the style sheet changes
    setContent(content);

    // textEdited reports the operator's changes only, so the setText() calls in this class do not
    // come back here as typing.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Only the first change of a run stores the count. With 12 in the field, typing 2000 over
        // it gives 2, 20 and 200 on the way; the last zero is refused and the count is 12 again.
        if (!m_countBefore) {
            m_countBefore = m_count;
        }
        // A refused count puts back the one from before the typing: the digits on the way were taken.
        m_count = m_refusal->showCheck(checkBulkCount(text)) ? bulkCountFromText(text).value_or(m_count)
                                                             : *m_countBefore;
        showCount();
        Q_EMIT countChanged(m_count);
    });
    // Leaving the field shows the count the add button names ("7.9" is 7, a refused count the one kept).
    connect(m_field, &QLineEdit::editingFinished, this, [this] {
        // Ends the run, so the next change stores the count as it stands then.
        m_countBefore.reset();
        if (m_field->text() != QString::number(m_count)) {
            m_field->setText(QString::number(m_count));
        }
    });
    // m_count follows each change, so Enter can submit without waiting for the field's text to be
    // tidied.
    connect(m_field, &QLineEdit::returnPressed, this, &BulkAddDialog::submit);
    connect(m_up, &Button::clicked, this, [this] { step(1); });
    connect(m_down, &Button::clicked, this, [this] { step(-1); });
    connect(m_add, &Button::clicked, this, &BulkAddDialog::submit);
    connect(m_cancel, &Button::clicked, this, &Modal::closeRequested);
}

void BulkAddDialog::setRosterLength(int rosterLength) {
    m_rosterLength = rosterLength;
    showCount();
}

// The button's enabled state is the only record of this; submit() reads it back.
void BulkAddDialog::setAddEnabled(bool enabled) {
    m_add->setEnabled(enabled);
}

void BulkAddDialog::openForTyping() {
    open();
    m_field->setFocus(Qt::PopupFocusReason);
    m_field->selectAll();
}

// Up and Down in the field are used up here; other events go on to Modal.
bool BulkAddDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return Modal::eventFilter(watched, event);
}

// The field now shows a valid count, so the refusal goes and the run of typing ends. If
// m_countBefore were kept, a later refused text would bring back a count older than this step.
// countChanged() goes out even when the count was already at the end of the range.
void BulkAddDialog::step(int by) {
    m_count = bulkCountStepped(m_count, by);
    m_field->setText(QString::number(m_count));
    m_refusal->clear();
    m_countBefore.reset();
    showCount();
    Q_EMIT countChanged(m_count);
}

void BulkAddDialog::showCount() {
    m_add->setText(m_texts.text(u"players.addN") + QLatin1Char(' ') + QString::number(m_count));
    const QString defaultName = m_texts.text(u"players.defaultName");
    const QString first = quickAddName(defaultName, m_rosterLength);
    // quickAddName() takes the roster length before the player is added, hence the -1: five
    // players after six run from number 7 to 11, and the last one is named from length 10.
    const QString last = quickAddName(defaultName, m_rosterLength + m_count - 1);
    m_preview->setText(m_count == 1 ? first : first + QStringLiteral(" … ") + last);
}

// Enter in the field arrives here even while the button is disabled, so the state is checked
// again. Nothing here closes the dialog; that is left to whoever receives confirmed().
void BulkAddDialog::submit() {
    if (m_add->isEnabled()) {
        Q_EMIT confirmed(m_count);
    }
}
