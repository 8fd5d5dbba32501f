/*
 * Builds the pop-ups that take a bonus, an extra sale or a comment for a player row, and reports
 * each result through a confirmed signal. The two number editors share one body, a captioned field
 * with OK, and one pattern: submit checks the typed text, shows or clears the refusal, refits the
 * pop-up, and emits only if the value was taken. The extra sale builds that body after a category
 * is chosen, so its submit cannot run earlier. The comment editor has nothing to refuse and emits
 * its text directly. None of them closes itself after confirming.
 */
#include "ui/players/views/RowEditors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "ui/core/AmountCheck.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

namespace {

constexpr int kFieldWidth = 130;

// The id travels in the confirmed signal and identifies the button; the emoji and the text key
// only make up the caption.
struct ExtraCategory {
    const char16_t* id;
    const char16_t* emoji;
    const char16_t* textKey;
};

// In the order the editor offers them.
constexpr ExtraCategory kExtraCategories[] = {
    {u"drinks", u"🥤", u"players.drinks"},
    {u"food", u"🍕", u"players.food"},
    {u"hookah", u"💨", u"players.hookah"},
};

QString categoryCaption(const ExtraCategory& category, const TextLookup& texts) {
    return QString::fromUtf16(category.emoji) + QLatin1Char(' ') + texts.text(category.textKey);
}

// Constructing the layout with the pop-up installs it there, which is how addCaptionedField finds
// this column later.
QVBoxLayout* popupColumn(QWidget* popup) {
    auto* column = new QVBoxLayout(popup);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(8);
    return column;
}

// The caption over a number field with OK beside it: the body of the bonus editor and of the extra sale's
// second step.
struct CaptionedField {
    QLabel* caption = nullptr;
    QLineEdit* field = nullptr;
    Button* ok = nullptr;
    FieldRefusal* refusal = nullptr;  // under the field: why it refused what was typed
};

// Appends the body to the pop-up's column and returns pointers to its parts. The widgets belong to
// the pop-up through their parent, so the returned struct may be dropped.
CaptionedField addCaptionedField(QWidget* popup, const TextLookup& texts, const QString& caption,
                                 const QString& placeholder) {
    // The cast is unchecked: popupColumn must have run on this pop-up first.
    auto* column = static_cast<QVBoxLayout*>(popup->layout());
    CaptionedField added;
    added.caption = new QLabel(caption, popup);
    setStyleProperty(added.caption, "role", QStringLiteral("label"));
    column->addWidget(added.caption);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    added.field = new QLineEdit(popup);
    added.field->setPlaceholderText(placeholder);
    added.field->setFixedWidth(kFieldWidth);
    setStyleProperty(added.field, "mono", true);
    line->addWidget(added.field);
    added.ok = new Button(QStringLiteral("OK"), Button::Variant::Primary, Button::Size::Small, popup);
    line->addWidget(added.ok);
    column->addLayout(line);
    added.refusal = new FieldRefusal(added.field, texts, popup);
    // Caps the reason at 130 + 80 = 210 pixels, so that a long one cannot stretch the pop-up
    // without limit.
    added.refusal->setMaximumWidth(kFieldWidth + 80);
    column->addWidget(added.refusal);
    return added;
}

// A refusal changes the pop-up's height: it grows or shrinks to fit and stays by its anchor.
void refit(FloatingPopup* popup) {
    // The new size has to be settled before the pop-up is placed again.
    popup->adjustSize();
    popup->reposition();
}

}  // namespace

// ---- bonus ----

BonusEditor::BonusEditor(QWidget* host, const TextLookup& texts, const QString& text) : FloatingPopup(host) {
    setProperty("rowEditor", QStringLiteral("bonus"));
    popupColumn(this);
    const CaptionedField body =
        addCaptionedField(this, texts, texts.text(u"players.bonusChipsHint"), QStringLiteral("0"));
    m_field = body.field;
    m_field->setText(text);
    m_ok = body.ok;
    m_refusal = body.refusal;

    connect(m_field, &QLineEdit::returnPressed, this, &BonusEditor::submit);
    connect(m_ok, &Button::clicked, this, &BonusEditor::submit);
}

// Enter and OK both end here, so they follow the same checks.
void BonusEditor::submit() {
    const TypedNumber typed = checkTypedNumber(m_field->text(), Quantity::Chips);
    const bool taken = m_refusal->showCheck(typed);
    // Runs for a taken value too, since a reason shown earlier may just have gone and left the
    // pop-up too tall.
    refit(this);
    if (!taken) {
        m_field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The conversion to whole chips comes after the check, so a refused number never reaches it.
    Q_EMIT confirmed(static_cast<qint64>(typed.valueOrZero()));
}

void BonusEditor::focusField() {
    m_field->setFocus(Qt::PopupFocusReason);
    // With the present text selected, typing replaces it at once.
    m_field->selectAll();
}

// ---- extra sale ----

ExtraSaleEditor::ExtraSaleEditor(QWidget* host, const TextLookup& texts)
    : FloatingPopup(host), m_texts(texts) {
    setProperty("rowEditor", QStringLiteral("extra"));
    QVBoxLayout* column = popupColumn(this);
    // The categories sit in a widget of their own so that choose can hide the whole first step
    // with one call.
    m_categories = new QWidget(this);
    auto* lines = new QVBoxLayout(m_categories);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    for (const ExtraCategory& category : kExtraCategories) {
        auto* line = new Button(categoryCaption(category, texts), Button::Variant::Ghost, Button::Size::Small,
                                m_categories);
        line->setObjectName(QStringLiteral("extraCategory"));
        // categoryButton finds the line by this property, not by its caption, which depends on the
        // texts.
        line->setProperty("category", QString::fromUtf16(category.id));
        lines->addWidget(line);
        const QString id = QString::fromUtf16(category.id);
        connect(line, &Button::clicked, this, [this, id] { choose(id); });
    }
    column->addWidget(m_categories);
}

QPushButton* ExtraSaleEditor::categoryButton(const QString& category) const {
    // The lines are only hidden in the second step, not deleted, so they can still be found then.
    // An unknown category gives null.
    for (auto* line : m_categories->findChildren<QPushButton*>()) {
        if (line->property("category").toString() == category) {
            return line;
        }
    }
    return nullptr;
}

// Moves from the first step to the second. It can also be called directly, without a click on a
// category line.
void ExtraSaleEditor::choose(const QString& category) {
    const auto* chosen =
        std::find_if(std::begin(kExtraCategories), std::end(kExtraCategories),
                     [&](const ExtraCategory& c) { return QString::fromUtf16(c.id) == category; });
    // An unknown id changes nothing, and neither does a second call: the amount field exists by
    // then, and another body would be added below it.
    if (chosen == std::end(kExtraCategories) || m_amount != nullptr) {
        return;
    }
    m_category = category;
    // A layout gives hidden widgets no room, so the adjustSize below fits the pop-up to the amount
    // step alone.
    m_categories->hide();

    const CaptionedField body =
        addCaptionedField(this, m_texts, categoryCaption(*chosen, m_texts), m_texts.text(u"common.amount"));
    m_amount = body.field;
    m_ok = body.ok;
    m_refusal = body.refusal;

    connect(m_amount, &QLineEdit::returnPressed, this, &ExtraSaleEditor::submit);
    connect(m_ok, &Button::clicked, this, &ExtraSaleEditor::submit);
    // Widgets added to a shown pop-up appear only on the next pass of the event loop; the focus needs them
    // now.
    for (QWidget* added : {static_cast<QWidget*>(body.caption), static_cast<QWidget*>(m_amount),
                           static_cast<QWidget*>(m_ok)}) {
        added->show();
    }
    // Size and place come after the new widgets are shown, as they count towards the size only
    // then.
    adjustSize();
    reposition();
    m_amount->setFocus(Qt::PopupFocusReason);
}

// The amount field doubles as the mark of the second step: while it is null, the focus goes to the
// first category.
void ExtraSaleEditor::focusFirst() {
    if (m_amount != nullptr) {
        m_amount->setFocus(Qt::PopupFocusReason);
    } else if (QPushButton* first = categoryButton(QString::fromUtf16(kExtraCategories[0].id))) {
        first->setFocus(Qt::PopupFocusReason);
    }
}

void ExtraSaleEditor::submit() {
    // Money keeps its fraction, so 12.5 stays 12.5 up to the signal.
    const TypedNumber typed = checkTypedNumber(m_amount->text(), Quantity::Money, Fractions::Kept);
    bool taken = m_refusal->showCheck(typed);
    // Zero can pass the general check but is no sale, so it is refused here with its own reason.
    // Written as "not above 0", the test refuses a NaN as well, which "at most 0" would let
    // through.
    if (taken && !(typed.valueOrZero() > 0)) {
        m_refusal->showReason(m_texts.text(u"input.aboveZero"));
        taken = false;
    }
    // Comes after both checks, so the height fits whichever reason is shown in the end.
    refit(this);
    if (!taken) {
        // The typed text stays for correcting.
        m_amount->setFocus(Qt::OtherFocusReason);
        return;
    }
    Q_EMIT confirmed(m_category, typed.valueOrZero());
}

// ---- comment ----

CommentEditor::CommentEditor(QWidget* host, const TextLookup& texts, const QString& comment)
    : FloatingPopup(host) {
    setProperty("rowEditor", QStringLiteral("comment"));
    QVBoxLayout* column = popupColumn(this);
    m_text = new QPlainTextEdit(comment, this);
    m_text->setObjectName(QStringLiteral("commentText"));
    m_text->setPlaceholderText(texts.text(u"common.comment") + QStringLiteral("..."));
    // Tab moves on to the buttons instead of typing a tab into the comment.
    m_text->setTabChangesFocus(true);
    m_text->setFixedWidth(260);
    // Two lines of text inside the field's padding and border.
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 2 + 26);
    // The text area would take Enter as a new line itself; the filter sees the key first.
    m_text->installEventFilter(this);
    column->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_clear = new Button(texts.text(u"common.clear"), Button::Variant::Ghost, Button::Size::Small, this);
    m_ok = new Button(QStringLiteral("OK"), Button::Variant::Primary, Button::Size::Small, this);
    buttons->addWidget(m_clear);
    buttons->addWidget(m_ok);
    column->addLayout(buttons);

    // Clear emits the empty text without touching what is typed, so the text area still holds it
    // afterwards.
    connect(m_ok, &Button::clicked, this, [this] { Q_EMIT confirmed(trimmedText()); });
    connect(m_clear, &Button::clicked, this, [this] { Q_EMIT confirmed(QString()); });
}

QString CommentEditor::trimmedText() const {
    return m_text->toPlainText().trimmed();
}

void CommentEditor::focusText() {
    m_text->setFocus(Qt::PopupFocusReason);
    // Puts the cursor after the existing comment, ready to continue it.
    m_text->moveCursor(QTextCursor::End);
}

bool CommentEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the number pad; both act alike.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier) {
                m_text->insertPlainText(QStringLiteral("\n"));
            } else {
                Q_EMIT confirmed(trimmedText());
            }
            // The press is used up in both cases. Passed on, it would reach the text area and add
            // a line break of its own.
            return true;
        }
    }
    return FloatingPopup::eventFilter(watched, event);
}
