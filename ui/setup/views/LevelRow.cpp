/*
 * Shows one level of the blind structure as a table row and reports what the operator wants
 * changed. setLevel() takes the data in, derives the row's kind from it, and lets the kind decide
 * whether the three blind cells or the pause box are visible. Submitted values and the remove
 * click leave as signals carrying the level's id. The row does not change its own level: a new
 * value shows once the owner calls setLevel() again.
 */
#include "ui/setup/views/LevelRow.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/core/Format.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/views/NumberCell.h"
#include "ui/setup/views/RowDragController.h"

namespace {

// All four editable columns, in the order they stand in the row. Their enum values serve as
// indexes into m_cells, so they have to stay within 0 to 3.
constexpr std::array kFields{LevelField::SmallBlind, LevelField::BigBlind, LevelField::Ante,
                             LevelField::Duration};

std::size_t slot(LevelField field) {
    return static_cast<std::size_t>(field);
}

QString kindOf(const Level& level) {
    if (level.isBreak()) {
        return QStringLiteral("break");
    }
    if (level.isRegistrationClose()) {
        return QStringLiteral("marker");
    }
    // Entries of a type this program does not know still carry numbers: shown and edited as blind rows.
    return QStringLiteral("blind");
}

QFrame* makeRule(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(1);
    rule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return rule;
}

}  // namespace

QHBoxLayout* LevelRow::makeColumnsLayout(QWidget* owner) {
    auto* columns = new QHBoxLayout(owner);
    columns->setContentsMargins(6, 0, 8, 0);
    columns->setSpacing(8);
    return columns;
}

// Builds the widgets for every kind at once; setLevel() later only shows and hides them. Until its
// first call the index is -1 and the kind is empty.
LevelRow::LevelRow(const TextLookup& texts, RowDragController& drag, QWidget* parent)
    : QFrame(parent), m_texts(texts) {
    setProperty("levelRow", true);
    setAttribute(Qt::WA_Hover);
    setFixedHeight(kHeight);

    auto* columns = makeColumnsLayout(this);

    m_grip = new RowGrip(drag, this, this);
    columns->addWidget(m_grip);

    m_number = new QLabel(this);
    m_number->setProperty("levelNumber", true);
    m_number->setProperty("mono", true);
    m_number->setFixedWidth(kNumberWidth);
    m_number->setAlignment(Qt::AlignCenter);
    columns->addWidget(m_number);

    for (LevelField field : {LevelField::SmallBlind, LevelField::BigBlind, LevelField::Ante}) {
        columns->addWidget(makeCell(field), 1);
    }

    // Spans the three blind columns together with the two gaps between them.
    m_pauseBox = new QWidget(this);
    // The box's own width hint is ignored, so a long break name cannot push the columns out of
    // line with the other rows.
    m_pauseBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* pause = new QHBoxLayout(m_pauseBox);
    pause->setContentsMargins(8, 0, 8, 0);
    pause->setSpacing(12);
    m_ruleBefore = makeRule(m_pauseBox);
    m_pauseLabel = new QLabel(m_pauseBox);
    m_pauseLabel->setProperty("levelPauseName", true);
    m_ruleAfter = makeRule(m_pauseBox);
    pause->addWidget(m_ruleBefore, 1);
    pause->addWidget(m_pauseLabel);
    pause->addWidget(m_ruleAfter, 1);
    // Stretch 3 matches the three blind cells of stretch 1 each. Once a kind is applied, either
    // those cells or this box are visible, so the space they share stays the same.
    columns->addWidget(m_pauseBox, 3);

    NumberCell* minutes = makeCell(LevelField::Duration);
    minutes->setFixedWidth(kMinutesWidth);
    minutes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    columns->addWidget(minutes);

    m_remove = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, this);
    m_remove->setIconName(QStringLiteral("close"));
    m_remove->setProperty("levelRemove", true);
    m_remove->setFixedWidth(kRemoveWidth);
    columns->addWidget(m_remove);
    // The id is read at the time of the click, so the signal names the level the row shows then,
    // even if setLevel() has replaced the one it started with.
    connect(m_remove, &QPushButton::clicked, this, [this] { Q_EMIT removeRequested(m_level.id); });

    retranslate();
}

// Creates the cell, files it under its field and connects it. The field is captured by value,
// while the level id is looked up when the cell submits.
NumberCell* LevelRow::makeCell(LevelField field) {
    auto* cell = new NumberCell(cellQuantity(field), this);
    m_cells[slot(field)] = cell;
    connect(cell, &NumberCell::editingStarted, this, [this, field] { onCellOpened(field); });
    connect(cell, &NumberCell::submitted, this,
            [this, field](qint64 value) { Q_EMIT cellSubmitted(m_level.id, field, value); });
    return cell;
}

void LevelRow::onCellOpened(LevelField opened) {
    // One open field per row: the one that was open submits, or is dropped when its input is refused.
    for (LevelField field : kFields) {
        NumberCell* other = m_cells[slot(field)];
        if (field != opened && other->isEditing()) {
            other->finish();
        }
    }
}

// Does nothing when kind, index and level are all unchanged. The first call always gets through,
// because m_kind starts empty and kindOf() never returns an empty string. The level and index are
// stored before applyKind(), which reaches refreshCells() through retranslate() and reads both.
void LevelRow::setLevel(const Level& level, int index) {
    const bool kindChanged = kindOf(level) != m_kind;
    if (!kindChanged && index == m_index && level == m_level) {
        return;
    }
    m_level = level;
    if (index != m_index) {
        m_index = index;
        m_number->setText(QString::number(index + 1));
    }
    if (kindChanged) {
        m_kind = kindOf(level);
        applyKind();
    }
    refreshCells();
}

// Switches the row between blind cells and pause box. Open blind inputs are cancelled before they
// are hidden, so none stays open out of sight. The minutes cell is left alone, since every kind
// has a duration.
void LevelRow::applyKind() {
    const bool blind = m_kind == QLatin1String("blind");
    for (LevelField field : {LevelField::SmallBlind, LevelField::BigBlind, LevelField::Ante}) {
        NumberCell* cell = m_cells[slot(field)];
        cell->cancel();
        cell->setVisible(blind);
    }
    m_pauseBox->setVisible(!blind);
    setStyleProperty(this, "levelKind", m_kind);
    setStyleProperty(m_number, "tone",
                     blind                              ? QString()
                     : m_kind == QLatin1String("break") ? "amber"
                                                        : "blue");
    setStyleProperty(m_ruleBefore, "levelRule", m_kind);
    setStyleProperty(m_ruleAfter, "levelRule", m_kind);
    setStyleProperty(m_pauseLabel, "tone", m_kind == QLatin1String("break") ? "amber" : "blue");
    // The pause name depends on the kind, so it has to be set again after a change.
    retranslate();
}

// Fills all four cells, hidden ones included. A duration of 20 is shown as "20" followed by a
// space and the translated unit, while the plain number goes along separately without the unit.
// The last argument is true only for an ante of 0.
void LevelRow::refreshCells() {
    for (LevelField field : kFields) {
        NumberCell* cell = m_cells[slot(field)];
        const double value = cellValue(m_level, field);
        QString shown = formatLocaleNumber(value);
        if (field == LevelField::Duration) {
            shown += QLatin1Char(' ') + m_texts.text(u"blindStructure.minutes");
        }
        cell->setContent(shown, formatPlainNumber(value), field == LevelField::Ante && value == 0);
    }
}

void LevelRow::setActive(bool active) {
    if (active == m_active) {
        return;
    }
    m_active = active;
    setStyleProperty(this, "levelActive", active);
}

void LevelRow::retranslate() {
    if (m_kind == QLatin1String("break")) {
        m_pauseLabel->setText(m_texts.text(u"blindStructure.breakLabel"));
    } else if (m_kind == QLatin1String("marker")) {
        m_pauseLabel->setText(m_texts.text(u"blindStructure.regCloseLabel"));
    } else {
        m_pauseLabel->clear();
    }
    m_remove->setToolTip(m_texts.text(u"blindStructure.deleteLevel"));
    // The button has an icon and no text, so its tooltip doubles as the name for screen readers.
    m_remove->setAccessibleName(m_remove->toolTip());
    // The constructor calls this before any level is set; there are no values to format then.
    if (m_index >= 0) {
        refreshCells();
    }
}

NumberCell* LevelRow::cell(LevelField field) const {
    if (field != LevelField::Duration && m_kind != QLatin1String("blind")) {
        return nullptr;
    }
    return m_cells[slot(field)];
}

// Returns the first open field in column order; onCellOpened() closes the others whenever one
// opens.
std::optional<LevelField> LevelRow::editingField() const {
    for (LevelField field : kFields) {
        if (m_cells[slot(field)]->isEditing()) {
            return field;
        }
    }
    return std::nullopt;
}

QString LevelRow::pauseText() const {
    return m_kind == QLatin1String("blind") ? QString() : m_pauseLabel->text();
}
