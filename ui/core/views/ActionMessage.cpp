/*
 * Shows one result text at a time and hides itself when there is none. showMessage() and clear()
 * keep the stored text, the label and the visibility in step, and the close button runs the same
 * clear() as a caller would. The tone reaches the style sheet through properties on the frame and
 * on the label.
 */
#include "ui/core/views/ActionMessage.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

ActionMessage::ActionMessage(const TextLookup& texts, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("actionMessage"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 4, 6);
    row->setSpacing(8);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("actionMessageText"));
    m_label->setWordWrap(true);
    // The operator may want to copy a file name or an error code out of it.
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_label, 1);
    m_close = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, this);
    m_close->setIconName(QStringLiteral("close"));
    m_close->setToolTip(texts.text(u"common.close"));
    row->addWidget(m_close, 0, Qt::AlignTop);
    // Closing empties the text as well as hiding the frame, so text() does not go on reporting a
    // dismissed message.
    connect(m_close, &Button::clicked, this, &ActionMessage::clear);
    hide();
}

void ActionMessage::showMessage(Tone tone, const QString& text) {
    // An empty text counts as "nothing to say": without this an empty coloured bar would appear.
    // The tone passed with it is ignored.
    if (text.isEmpty()) {
        clear();
        return;
    }
    m_tone = tone;
    m_text = text;
    m_label->setText(text);
    // Frame and label use different property names and values, so a new tone needs a value in both
    // calls.
    setStyleProperty(this, "messageTone",
                     tone == Tone::Error ? QStringLiteral("error") : QStringLiteral("success"));
    setStyleProperty(m_label, "tone", tone == Tone::Error ? QStringLiteral("red") : QStringLiteral("green"));
    show();
}

// The tone is left as it was, so tone() means something only while text() is not empty.
void ActionMessage::clear() {
    m_text.clear();
    m_label->clear();
    hide();
}
