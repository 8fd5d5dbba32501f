/*
 * Keeps a button and a line edit stacked on top of each other and swaps between them to edit one
 * number in place. m_editing is the single state that startEditing(), submit(), cancel(), close()
 * and the event filter agree on; outside an edit they do nothing beyond opening one. A typed
 * number leaves the cell only through the submitted signal, and the text shown at rest changes
 * only through setContent().
 */
#include "ui/setup/views/NumberCell.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>

#include "ui/core/views/Theme.h"
#include "ui/setup/LevelRules.h"

NumberCell::NumberCell(Quantity quantity, QWidget* parent) : QWidget(parent), m_quantity(quantity) {
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_display = new QPushButton(this);
    m_display->setProperty("cellDisplay", true);
    m_display->setProperty("mono", true);
    m_display->setCursor(Qt::IBeamCursor);
    m_display->setFocusPolicy(Qt::StrongFocus);
    // Ignored horizontally, so a long number does not widen the column; the layout alone decides
    // the width.
    m_display->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_stack->addWidget(m_display);

    m_editor = new QLineEdit(this);
    m_editor->setProperty("cellEditor", true);
    m_editor->setProperty("mono", true);
    m_editor->setAlignment(Qt::AlignCenter);
    m_editor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_editor->installEventFilter(this);
    m_stack->addWidget(m_editor);

    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(m_display, &QPushButton::clicked, this, &NumberCell::startEditing);
}

void NumberCell::setContent(const QString& displayText, const QString& editText, bool dim) {
    if (m_display->text() != displayText) {
        m_display->setText(displayText);
    }
    m_editText = editText;
    if (dim != m_dim) {
        m_dim = dim;
        setStyleProperty(m_display, "dim", dim);
    }
}

QString NumberCell::displayText() const {
    return m_display->text();
}

void NumberCell::startEditing() {
    if (m_editing) {
        // Already open, perhaps with refused text: the input gets the focus back and keeps what
        // was typed.
        m_editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_editing = true;
    m_editor->setText(m_editText);
    m_stack->setCurrentWidget(m_editor);
    // Announced before the focus moves, so the row can first close a cell that is still open.
    Q_EMIT editingStarted();
    // A slot of editingStarted may have closed this cell again; focusing and selecting would then
    // act on the hidden input.
    if (!m_editing) {
        return;
    }
    m_editor->setFocus(Qt::MouseFocusReason);
    m_editor->selectAll();
}

bool NumberCell::submit() {
    if (!m_editing) {
        return true;
    }
    const std::optional<qint64> value = acceptedCellNumber(m_editor->text(), m_quantity);
    if (!value) {
        // The mark stays until close() clears it, since typing alone does not reset it.
        setStyleProperty(m_editor, "invalid", true);
        return false;
    }
    // The number is read before this and sent after it, so a slot that calls setContent() or asks
    // isEditing() finds the cell at rest. If the focus has already gone elsewhere, hasFocus() is
    // false and the button does not pull it back.
    close(m_editor->hasFocus());
    Q_EMIT submitted(*value);
    return true;
}

void NumberCell::cancel() {
    if (m_editing) {
        close(m_editor->hasFocus());
    }
}

void NumberCell::finish() {
    if (!submit()) {
        cancel();
    }
}

void NumberCell::close(bool keepFocus) {
    // Cleared first: hiding the focused input sends a focus-out that must not submit a second time.
    m_editing = false;
    setStyleProperty(m_editor, "invalid", false);
    if (keepFocus) {
        m_display->setFocus(Qt::OtherFocusReason);
    }
    m_stack->setCurrentWidget(m_display);
}

bool NumberCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && m_editing) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Consumed even when the number is refused, so Enter does not travel on to the
                // cell's parents.
                submit();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                cancel();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // A context menu of the input borrows the focus without the operator leaving the cell.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
                // A refused number leaves the input open and marked although the focus has gone.
                // The event itself still reaches the line edit below.
                submit();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
