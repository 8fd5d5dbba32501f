/*
 * Shows the rebuy types of the tournament config as an editable table. The store holds the truth:
 * each edit copies the type list, alters the copy and passes it to updateConfig(), and the store's
 * changed signal leads back to refresh(). That method rebuilds the row widgets only when the ids
 * or their order differ, and otherwise updates them in place, so typing is not interrupted. Row
 * callbacks carry the type's id and look it up again on every call.
 */
#include "ui/setup/views/RebuyTypesCard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/core/AmountCheck.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/Theme.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/RebuyTypeNaming.h"
#include "ui/setup/views/LiveNumberField.h"

namespace {
// Grid columns from left to right. Grid row 0 holds the headers, so the types start at row 1.
enum Column { NameColumn, PriceColumn, ChipsColumn, KindColumn, RemoveColumn };

QLabel* headerLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    setStyleProperty(label, "role", QStringLiteral("hint"));
    return label;
}
}  // namespace

RebuyTypesCard::RebuyTypesCard(const AppContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    setStyleProperty(this, "card", QStringLiteral("true"));
    setObjectName(QStringLiteral("rebuyTypesCard"));
    const TextLookup& texts = *context.texts;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(14);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(texts.text(u"rebuyTypes.title"), this);
    setStyleProperty(title, "role", QStringLiteral("section"));
    header->addWidget(title);
    header->addStretch(1);
    m_addButton =
        new Button(texts.text(u"rebuyTypes.addType"), Button::Variant::Secondary, Button::Size::Small, this);
    m_addButton->setIconName(QStringLiteral("plus"));
    header->addWidget(m_addButton);
    column->addLayout(header);

    m_emptyText = new QLabel(this);
    m_emptyText->setObjectName(QStringLiteral("rebuyTypesEmpty"));
    setStyleProperty(m_emptyText, "role", QStringLiteral("muted"));
    m_emptyText->setWordWrap(true);
    column->addWidget(m_emptyText);

    // The table is a widget of its own so that refresh() can hide headers and rows together when
    // there are no types.
    m_table = new QWidget(this);
    m_grid = new QGridLayout(m_table);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(8);
    // Name, price and chips share the width 3 : 2 : 2; the two button columns have no stretch and
    // keep to the size of their contents.
    m_grid->setColumnStretch(NameColumn, 3);
    m_grid->setColumnStretch(PriceColumn, 2);
    m_grid->setColumnStretch(ChipsColumn, 2);
    m_grid->addWidget(headerLabel(texts.text(u"rebuyTypes.name"), m_table), 0, NameColumn);
    m_grid->addWidget(headerLabel(texts.text(u"rebuyTypes.price"), m_table), 0, PriceColumn);
    m_grid->addWidget(headerLabel(texts.text(u"rebuyTypes.chips"), m_table), 0, ChipsColumn);
    m_grid->addWidget(headerLabel(texts.text(u"ui.typeHeader"), m_table), 0, KindColumn);
    column->addWidget(m_table);

    connect(m_addButton, &Button::clicked, this, [this] {
        const TournamentConfig& config = m_context.tournament->state().config;
        std::vector<RebuyType> types = config.rebuyTypes;
        // The patch carries the complete list, so the new type is appended to a copy of the
        // present one.
        types.push_back(newRebuyType(config, m_context.texts->text(u"ui.rebuyDefaultName")));
        TournamentConfigPatch patch;
        patch.rebuyTypes = std::move(types);
        m_context.tournament->updateConfig(patch);
    });
    connect(context.tournament, &TournamentStore::changed, this, &RebuyTypesCard::refresh);
    // Fills the card for the first time; it needs the grid, the table and the empty text created
    // above.
    refresh();
}

// Applies one change to the type with this id. The list is read from the store at the moment of
// the edit, so an earlier edit to another field is kept. If the type is gone, nothing is sent.
void RebuyTypesCard::updateType(const QString& typeId, const std::function<void(RebuyType&)>& change) {
    std::vector<RebuyType> types = m_context.tournament->state().config.rebuyTypes;
    auto it = std::find_if(types.begin(), types.end(), [&](const RebuyType& t) { return t.id == typeId; });
    if (it == types.end()) {
        return;
    }
    change(*it);
    TournamentConfigPatch patch;
    patch.rebuyTypes = std::move(types);
    m_context.tournament->updateConfig(patch);
}

RebuyTypesCard::~RebuyTypesCard() {
    // The live fields hold callbacks into this card, but the cells that own them are deleted by
    // the QWidget base destructor, after the card's own members are gone. They are released while
    // the card is still whole.
    for (Row& row : m_rows) {
        row.livePrice->release();
        row.liveChips->release();
    }
}

double RebuyTypesCard::storedNumber(const QString& typeId, bool price) const {
    const std::vector<RebuyType>& types = m_context.tournament->state().config.rebuyTypes;
    const auto type =
        std::find_if(types.begin(), types.end(), [&](const RebuyType& t) { return t.id == typeId; });
    if (type == types.end()) {
        return 0;
    }
    return price ? type->price : type->chips;
}

void RebuyTypesCard::removeType(const QString& typeId) {
    std::vector<RebuyType> types = m_context.tournament->state().config.rebuyTypes;
    std::erase_if(types, [&](const RebuyType& t) { return t.id == typeId; });
    TournamentConfigPatch patch;
    patch.rebuyTypes = std::move(types);
    m_context.tournament->updateConfig(patch);
}

void RebuyTypesCard::rebuildRows() {
    // deleteLater() keeps the old widgets alive until control returns to the event loop. The live
    // fields are therefore released at once, and the widgets leave the grid now so that the new
    // rows can take their places.
    for (Row& row : m_rows) {
        row.livePrice->release();
        row.liveChips->release();
        for (QWidget* widget :
             std::initializer_list<QWidget*>{row.name, row.priceCell, row.chipsCell, row.kind, row.remove}) {
            m_grid->removeWidget(widget);
            widget->deleteLater();
        }
    }
    m_rows.clear();
    const std::vector<RebuyType>& types = m_context.tournament->state().config.rebuyTypes;
    int gridRow = 1;
    for (const RebuyType& type : types) {
        Row row;
        row.typeId = type.id;
        row.name = new QLineEdit(m_table);
        row.price = new QLineEdit(m_table);
        row.chips = new QLineEdit(m_table);
        for (QLineEdit* number : {row.price, row.chips}) {
            number->setProperty("mono", true);
        }
        row.priceRefusal = new FieldRefusal(row.price, *m_context.texts, m_table);
        row.chipsRefusal = new FieldRefusal(row.chips, *m_context.texts, m_table);
        row.priceCell = fieldWithRefusal(row.price, row.priceRefusal, m_table);
        row.chipsCell = fieldWithRefusal(row.chips, row.chipsRefusal, m_table);
        row.kind = new Button(QString(), Button::Variant::Ghost, Button::Size::Small, m_table);
        row.kind->setMinimumWidth(84);
        row.remove = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, m_table);
        row.remove->setIconName(QStringLiteral("close"));
        row.remove->setToolTip(m_context.texts->text(u"common.delete"));
        // Top-aligned: a refusal under a number makes its cell taller, and the row's inputs stay level.
        m_grid->addWidget(row.name, gridRow, NameColumn, Qt::AlignTop);
        m_grid->addWidget(row.priceCell, gridRow, PriceColumn, Qt::AlignTop);
        m_grid->addWidget(row.chipsCell, gridRow, ChipsColumn, Qt::AlignTop);
        m_grid->addWidget(row.kind, gridRow, KindColumn, Qt::AlignTop);
        m_grid->addWidget(row.remove, gridRow, RemoveColumn, Qt::AlignTop);
        ++gridRow;

        // Copied because the lambdas outlive this loop, while `type` refers into a list that the
        // next config update replaces.
        const QString id = type.id;
        // textEdited fires for typing only, not for setText(), so the text refresh() writes does
        // not come back as another edit.
        connect(row.name, &QLineEdit::textEdited, this,
                [this, id](const QString& text) { updateType(id, [&](RebuyType& t) { t.name = text; }); });
        // Owned by the cells, so they go with the row.
        row.livePrice = new LiveNumberField(
            row.price, row.priceRefusal, Quantity::Money, [this, id] { return storedNumber(id, true); },
            [this, id](double value) { updateType(id, [&](RebuyType& t) { t.price = value; }); },
            row.priceCell);
        // Reads through storedNumber() and writes through updateType(), both by id, so the field
        // stays bound to its type even if the position in the list changes.
        row.liveChips = new LiveNumberField(
            row.chips, row.chipsRefusal, Quantity::Chips, [this, id] { return storedNumber(id, false); },
            [this, id](double value) { updateType(id, [&](RebuyType& t) { t.chips = value; }); },
            row.chipsCell);
        connect(row.kind, &Button::clicked, this,
                [this, id] { updateType(id, [](RebuyType& t) { t.isAddon = !t.isAddon; }); });
        // The rebuild this sets off deletes the clicked button later, not inside its own signal.
        connect(row.remove, &Button::clicked, this, [this, id] { removeType(id); });
        // Rows are stored in the order of the types; refresh() pairs the two by index.
        m_rows.push_back(row);
    }
}

void RebuyTypesCard::refresh() {
    const TournamentConfig& config = m_context.tournament->state().config;
    const std::vector<RebuyType>& types = config.rebuyTypes;
    // With both end iterators given, lists of different length count as different. Ids a, b
    // against rows a or b, a cause a rebuild; a new name or price under the same ids does not.
    const bool sameRows = std::equal(types.begin(), types.end(), m_rows.begin(), m_rows.end(),
                                     [](const RebuyType& t, const Row& r) { return t.id == r.typeId; });
    if (!sameRows) {
        rebuildRows();
    }
    // From here m_rows has one entry per type in the same order, so the index fits both.
    for (std::size_t i = 0; i < types.size(); ++i) {
        const RebuyType& type = types[i];
        Row& row = m_rows[i];
        // setText() would move the cursor to the end. When the change came from typing in this
        // very field, the texts already match and the cursor stays in the middle of the word.
        if (row.name->text() != type.name) {
            row.name->setText(type.name);
        }
        row.livePrice->sync();
        row.liveChips->sync();
        // The label names the present kind; a click switches to the other one.
        row.kind->setText(m_context.texts->text(type.isAddon ? u"ui.addon" : u"ui.rebuy"));
        setStyleProperty(row.kind, "rebuyKind",
                         type.isAddon ? QStringLiteral("addon") : QStringLiteral("rebuy"));
    }
    m_emptyText->setText(standardRebuysText(config, *m_context.texts));
    m_emptyText->setVisible(types.empty());
    m_table->setVisible(!types.empty());
}
