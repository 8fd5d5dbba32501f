/*
 * Keeps one row widget for each entry of the tournament store's level list, stacked at a fixed
 * pitch below a header. Changes travel in a circle: a button, a submitted cell, a remove request
 * or a drop calls a store operation, and the store's changed signal runs syncRows(), which matches
 * rows to levels by id and hands the new order to the rows area. The drag controller works on that
 * same area through RowStack. The index of the highlighted entry is remembered, so a clock
 * notification touches two rows at the most.
 */
#include "ui/setup/views/StructureTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMultiHash>
#include <QPainter>
#include <QVBoxLayout>

#include "src/base/Ids.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/views/LevelRow.h"
#include "ui/setup/views/NumberCell.h"
#include "ui/setup/views/RowDragController.h"

namespace {
constexpr int kRowGap = 4;
// Distance from the top of one row to the top of the next.
constexpr int kPitch = LevelRow::kHeight + kRowGap;
// Below this the three blind columns get too narrow for six-digit blinds.
constexpr int kMinimumWidth = 520;

// The small grid drawn above the empty-list text.
class GridGlyph final : public QWidget {
public:
    explicit GridGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(40, 40); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Palette::textMuted, 1.6));
        painter.setBrush(Qt::NoBrush);
        const qreal cell = 10;
        const qreal gap = 3;
        // Three cells and two gaps make 3 * 10 + 2 * 3 = 36, so a width of 40 leaves 2 on each
        // side, enough for the half of the pen that falls outside the cells. The widget is square,
        // so the same origin serves both directions.
        const qreal origin = (width() - (3 * cell + 2 * gap)) / 2;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                painter.drawRoundedRect(
                    QRectF(origin + c * (cell + gap), origin + r * (cell + gap), cell, cell), 2, 2);
            }
        }
    }
};
}  // namespace

// The rows, stacked at fixed places so a drag can slide them and return them exactly.
class StructureRowsArea final : public QWidget, public RowStack {
public:
    explicit StructureRowsArea(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(0);
    }

    const std::vector<LevelRow*>& rows() const { return m_rows; }

    // Takes the rows in display order, sets the area's height to match and places them. Rows
    // missing from the new list are only forgotten here; hiding and deleting them is up to the
    // caller.
    void setRows(std::vector<LevelRow*> rows) {
        // Has to be compared before the move below empties the argument. The comparison is by
        // pointer, so when only values inside the same rows changed, the tab chain is left alone.
        const bool reordered = rows != m_rows;
        m_rows = std::move(rows);
        if (reordered) {
            chainTabOrder();
        }
        const int count = static_cast<int>(m_rows.size());
        // Three rows need three heights and two gaps, so the gap after the last one is taken off.
        // An empty list is handled apart, as the formula would give -kRowGap.
        setFixedHeight(count > 0 ? count * kPitch - kRowGap : 0);
        layoutRows();
        for (LevelRow* row : m_rows) {
            // A child created after its parent became visible stays hidden until it is shown.
            row->show();
        }
    }

    QWidget* stackWidget() override { return this; }
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    QWidget* rowWidget(int index) const override {
        // An index out of range gives null; syncActiveRow() relies on this for an index of -1.
        return index >= 0 && index < rowCount() ? m_rows[static_cast<std::size_t>(index)] : nullptr;
    }
    QRect restingRect(int index) const override { return {0, index * kPitch, width(), LevelRow::kHeight}; }
    void layoutRows() override {
        for (int i = 0; i < rowCount(); ++i) {
            m_rows[static_cast<std::size_t>(i)]->setGeometry(restingRect(i));
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Only the width follows: a row being carried keeps its place.
        for (LevelRow* row : m_rows) {
            row->resize(width(), LevelRow::kHeight);
        }
    }

private:
    // Rows are created as levels arrive, so their creation order (Qt's default tab order) drifts from the
    // list order after moves; Tab must walk the rows as shown.
    void chainTabOrder() {
        QWidget* previous = nullptr;
        for (LevelRow* row : m_rows) {
            // Blind and ante cells may be absent from a row and then leave a null entry, which the
            // loop below skips. The duration cell is expected in each row.
            QWidget* chain[] = {
                row->grip(),
                row->cell(LevelField::SmallBlind) ? row->cell(LevelField::SmallBlind)->displayButton()
                                                  : nullptr,
                row->cell(LevelField::BigBlind) ? row->cell(LevelField::BigBlind)->displayButton() : nullptr,
                row->cell(LevelField::Ante) ? row->cell(LevelField::Ante)->displayButton() : nullptr,
                row->cell(LevelField::Duration)->displayButton(),
                row->removeButton()};
            for (QWidget* widget : chain) {
                if (widget == nullptr) {
                    continue;
                }
                // The last widget of one row carries over as the predecessor of the next row's
                // grip, so the chain runs through the whole list. Only the very first grip has
                // nothing before it.
                if (previous != nullptr) {
                    QWidget::setTabOrder(previous, widget);
                }
                previous = widget;
            }
        }
    }

    std::vector<LevelRow*> m_rows;
};

StructureTable::StructureTable(const AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setMinimumWidth(kMinimumWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    m_appendBar = new QWidget(this);
    m_appendBar->setObjectName(QStringLiteral("structureAppendBar"));
    auto* buttons = new QHBoxLayout(m_appendBar);
    buttons->setContentsMargins(0, 0, 0, 6);
    buttons->setSpacing(8);
    m_addLevel = new Button(QString(), Button::Variant::Primary, Button::Size::Small, m_appendBar);
    m_addLevel->setIconName(QStringLiteral("plus"));
    m_addBreak = new Button(QString(), Button::Variant::Secondary, Button::Size::Small, m_appendBar);
    m_addBreak->setIconName(QStringLiteral("clock"));
    m_addRegClose = new Button(QString(), Button::Variant::Secondary, Button::Size::Small, m_appendBar);
    m_addRegClose->setIconName(QStringLiteral("ban"));
    buttons->addStretch(1);
    buttons->addWidget(m_addLevel);
    buttons->addWidget(m_addBreak);
    buttons->addWidget(m_addRegClose);
    column->addWidget(m_appendBar);
    connect(m_addLevel, &QPushButton::clicked, this, &StructureTable::addLevel);
    connect(m_addBreak, &QPushButton::clicked, this, &StructureTable::addBreak);
    connect(m_addRegClose, &QPushButton::clicked, this, &StructureTable::addRegistrationClose);

    m_header = new QFrame(this);
    m_header->setProperty("levelHeader", true);
    m_header->setFixedHeight(30);
    auto* header = LevelRow::makeColumnsLayout(m_header);
    const auto addHeading = [&](int width, int stretch) {
        auto* label = new QLabel(m_header);
        label->setAlignment(Qt::AlignCenter);
        if (width > 0) {
            label->setFixedWidth(width);
        } else {
            // Ignoring the text's own width lets the three stretched headings share the space
            // equally, whatever the length of their translations.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        }
        header->addWidget(label, stretch);
        m_headerLabels.push_back(label);
    };
    // The order must match the headings array in retranslate(), which is indexed by label
    // position: seven labels, seven texts.
    addHeading(LevelRow::kGripWidth, 0);
    addHeading(LevelRow::kNumberWidth, 0);
    addHeading(0, 1);
    addHeading(0, 1);
    addHeading(0, 1);
    addHeading(LevelRow::kMinutesWidth, 0);
    addHeading(LevelRow::kRemoveWidth, 0);
    column->addWidget(m_header);

    m_rows = new StructureRowsArea(this);
    column->addWidget(m_rows);
    // The controller keeps a reference to the rows area, so the area has to exist first.
    m_drag = new RowDragController(*m_rows, this);
    // No widget is moved here: the store gets the indices, and syncRows() brings the new order
    // when the store signals its change.
    m_drag->setDropHandler([this](int from, int to) { m_context.tournament->moveLevel(from, to); });

    m_placeholder = new QFrame(this);
    m_placeholder->setProperty("levelPlaceholder", true);
    auto* empty = new QVBoxLayout(m_placeholder);
    empty->setContentsMargins(16, 36, 16, 36);
    empty->setSpacing(8);
    empty->addWidget(new GridGlyph(m_placeholder), 0, Qt::AlignHCenter);
    m_placeholderTitle = new QLabel(m_placeholder);
    m_placeholderTitle->setProperty("role", QStringLiteral("muted"));
    m_placeholderTitle->setAlignment(Qt::AlignCenter);
    empty->addWidget(m_placeholderTitle);
    m_placeholderHint = new QLabel(m_placeholder);
    m_placeholderHint->setProperty("role", QStringLiteral("hint"));
    m_placeholderHint->setAlignment(Qt::AlignCenter);
    empty->addWidget(m_placeholderHint);
    column->addWidget(m_placeholder);
    column->addStretch(1);

    connect(m_context.tournament, &TournamentStore::changed, this, &StructureTable::syncRows);
    // The timer and the language store are optional; without a timer no row is highlighted. The
    // tournament store and the texts are used without a check and must be present.
    if (m_context.timer != nullptr) {
        connect(m_context.timer, &TimerStore::changed, this, &StructureTable::syncActiveRow);
    }
    if (m_context.language != nullptr) {
        connect(m_context.language, &LanguageStore::changed, this, &StructureTable::retranslate);
    }

    // Buttons and headings were created without text, which is filled in here. The call to
    // syncRows() then picks up levels already in the store, for which no signal is coming.
    retranslate();
    syncRows();
}

StructureTable::~StructureTable() {
    // This body runs before QWidget's destructor deletes the children, so the controller and the
    // rows it may be carrying are still alive here.
    m_drag->cancel();
    // An input open while the page closes loses its focus as the rows go down; by then there is no table
    // left to take its value.
    for (LevelRow* row : m_rows->rows()) {
        disconnect(row, nullptr, this, nullptr);
    }
}

int StructureTable::rowCount() const {
    return m_rows->rowCount();
}

LevelRow* StructureTable::row(int index) const {
    // The area holds nothing but LevelRow widgets, so the cast holds; null for a bad index passes
    // through unchanged.
    return static_cast<LevelRow*>(m_rows->rowWidget(index));
}

LevelRow* StructureTable::createRow() {
    // The rows area is the parent and so owns the row until it is deleted explicitly.
    auto* row = new LevelRow(*m_context.texts, *m_drag, m_rows);
    connect(row, &LevelRow::cellSubmitted, this, &StructureTable::submitCell);
    connect(row, &LevelRow::removeRequested, this, &StructureTable::removeRow);
    return row;
}

void StructureTable::syncRows() {
    // A list changed under a carried row (a template loaded, say) invalidates the indices being carried.
    m_drag->cancel();

    const Levels& levels = m_context.tournament->state().levels;
    // Several rows may share an id. With ids a, a, b, both "a" rows are kept, and each level takes
    // one and erases it; a plain hash would keep only the last and lose track of the other widget.
    QMultiHash<QString, LevelRow*> unused;
    for (LevelRow* row : m_rows->rows()) {
        unused.insert(row->levelId(), row);
    }
    // Without a timer, -1 equals no row index, so nothing is highlighted.
    const int current = m_context.timer != nullptr ? m_context.timer->state().currentLevelIndex : -1;
    std::vector<LevelRow*> order;
    order.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        LevelRow* row = nullptr;
        if (auto it = unused.find(level.id); it != unused.end()) {
            row = it.value();
            unused.erase(it);
        } else {
            row = createRow();
        }
        // Done for reused rows too, since a row's number and highlight depend on its place, which
        // may have changed while its id did not.
        row->setLevel(level, static_cast<int>(i));
        row->setActive(static_cast<int>(i) == current);
        order.push_back(row);
    }
    // What remains matched no level in the list. The const view keeps the loop from detaching the
    // hash.
    for (LevelRow* gone : std::as_const(unused)) {
        // Later: the row's own remove button may be the one emitting right now. Its open input, if any, has
        // no level left to write to.
        disconnect(gone, nullptr, this, nullptr);
        // Deletion waits for the event loop, so the row is hidden to make it disappear at once.
        gone->hide();
        gone->deleteLater();
    }
    // Must agree with the setActive() calls above, because syncActiveRow() uses it to decide which
    // row to switch off.
    m_activeIndex = current;
    // Replaces the old list, so the area keeps no pointer to a row now due for deletion.
    m_rows->setRows(std::move(order));
    m_rows->setVisible(!levels.empty());
    m_placeholder->setVisible(levels.empty());
}

// Connected only when there is a timer, so the pointer needs no check here.
void StructureTable::syncActiveRow() {
    // The clock notifies on every tick; only a change of entry matters here.
    const int current = m_context.timer->state().currentLevelIndex;
    if (current == m_activeIndex) {
        return;
    }
    // Going from entry 4 to 5 switches row 4 off and row 5 on. An index without a row, such as -1,
    // gives null and is skipped.
    if (LevelRow* previous = row(m_activeIndex)) {
        previous->setActive(false);
    }
    if (LevelRow* next = row(current)) {
        next->setActive(true);
    }
    m_activeIndex = current;
}

// Runs at construction and on each language change. It writes into existing widgets without
// rebuilding rows.
void StructureTable::retranslate() {
    const TextLookup& texts = *m_context.texts;
    m_addLevel->setText(texts.text(u"blindStructure.addLevel"));
    m_addBreak->setText(texts.text(u"blindStructure.addBreak"));
    m_addRegClose->setText(texts.text(u"blindStructure.addRegClose"));
    const QString headings[] = {QString(),
                                QStringLiteral("#"),
                                texts.text(u"blindStructure.sb"),
                                texts.text(u"blindStructure.bb"),
                                texts.text(u"timer.ante"),
                                texts.text(u"blindStructure.minutes"),
                                QString()};
    for (std::size_t i = 0; i < m_headerLabels.size(); ++i) {
        m_headerLabels[i]->setText(headings[i]);
    }
    m_placeholderTitle->setText(texts.text(u"timer.noLevels"));
    m_placeholderHint->setText(texts.text(u"blindStructure.addLevel") + QStringLiteral(" / ") +
                               texts.text(u"blindStructure.addBreak"));
    for (LevelRow* row : m_rows->rows()) {
        row->retranslate();
    }
}

void StructureTable::addLevel() {
    // Unlike the other two append operations, this one passes the current list along with the
    // fresh id.
    m_context.tournament->addLevel(nextBlindLevel(m_context.tournament->state().levels, newId()));
}

void StructureTable::addBreak() {
    // The label is looked up at the moment of the click, in the language then in use.
    m_context.tournament->addLevel(
        newBreakLevel(newId(), m_context.texts->text(u"blindStructure.breakLabel")));
}

void StructureTable::addRegistrationClose() {
    m_context.tournament->addLevel(
        newRegistrationCloseLevel(newId(), m_context.texts->text(u"blindStructure.regCloseLabel")));
}

// The level is addressed by id, not by row index, so a value still reaches its own level if the
// order changed while the input was open.
void StructureTable::submitCell(const QString& levelId, LevelField field, qint64 value) {
    m_context.tournament->updateLevel(levelId, cellPatch(field, value));
}

void StructureTable::removeRow(const QString& levelId) {
    m_context.tournament->removeLevel(levelId);
}
