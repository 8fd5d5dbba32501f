/*
 * Edits a game's notes and reports them once they differ from m_stored. openNotes() sets both the
 * field and that baseline, and losing focus runs commit() through the event filter.
 */
#include "ui/history/views/SessionNotesCard.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/club/views/SectionCard.h"
#include "ui/i18n/TextLookup.h"

namespace {
constexpr int kVisibleLines = 3;
}  // namespace

SessionNotesCard::SessionNotesCard(const TextLookup& texts, QWidget* parent) : QFrame(parent) {
    QVBoxLayout* column =
        setUpSectionCard(this, QStringLiteral("sessionNotesCard"), texts.text(u"history.notes")).column;
    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("sessionNotes"));
    m_field->setPlaceholderText(texts.text(u"history.notesPlaceholder"));
    m_field->setTabChangesFocus(true);
    // The style must be applied before the font is measured, or the height would be worked out
    // from the wrong font.
    m_field->ensurePolished();
    const int lineHeight = QFontMetrics(m_field->font()).lineSpacing();
    m_field->setFixedHeight(kVisibleLines * lineHeight + 26);
    m_field->installEventFilter(this);
    column->addWidget(m_field);
}

SessionNotesCard::~SessionNotesCard() {
    // The field loses focus as it is destroyed, after this card is gone: nothing is to be handed over then.
    m_field->removeEventFilter(this);
}

// Text typed but not yet committed is replaced without a signal, so commit() has to come first if
// it is to be kept.
void SessionNotesCard::openNotes(const QString& stored) {
    m_stored = stored;
    m_field->setPlainText(stored);
}

void SessionNotesCard::commit() {
    const QString typed = m_field->toPlainText();
    if (typed != m_stored) {
        // The baseline moves before the signal, so a second commit() with the same text emits
        // nothing.
        m_stored = typed;
        Q_EMIT notesEdited(typed);
    }
}

bool SessionNotesCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::FocusOut) {
        commit();
    }
    return QFrame::eventFilter(watched, event);
}
