/*
 * Builds the cash game card and ties each of its inputs to the tournament store. An edit travels
 * from the line edit through its LiveNumberField to updateCashConfig() as a patch of one field,
 * and the store's changed signal brings every field back in step through refresh(). The form keeps
 * no numbers of its own: the inputs are filled from the store's cash config.
 */
#include "ui/setup/views/CashSettingsForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/Theme.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/views/LiveNumberField.h"

namespace {
struct FieldEntry {
    CashField field;
    const char16_t* labelKey;
    const char* objectName;
};
// The order here is the reading order on the card, two entries to a row. Each CashField has to
// appear exactly once: the constructor fills the member arrays from this table, and refresh() and
// the destructor use every slot of m_live without a null check.
constexpr std::array<FieldEntry, 6> kFieldEntries{{
    {CashField::SmallBlind, u"blindStructure.sb", "cashSmallBlindField"},
    {CashField::BigBlind, u"blindStructure.bb", "cashBigBlindField"},
    {CashField::MinBuyIn, u"cash.minBuyIn", "cashMinBuyInField"},
    {CashField::Rake, u"cash.rake", "cashRakeField"},
    {CashField::BreakInterval, u"cash.breakInterval", "cashBreakIntervalField"},
    {CashField::BreakDuration, u"cash.breakDuration", "cashBreakDurationField"},
}};
// Wide enough for two comfortable columns; no wider, so the labels stay near their inputs.
constexpr int kCardMinWidth = 600;
constexpr int kCardMaxWidth = 720;
}  // namespace

CashSettingsForm::CashSettingsForm(const AppContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("cashSettingsForm"));
    const TextLookup& texts = *context.texts;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(28, 28, 28, 28);

    auto* card = new QFrame(this);
    setStyleProperty(card, "card", QStringLiteral("true"));
    card->setObjectName(QStringLiteral("cashSettingsCard"));
    card->setMinimumWidth(kCardMinWidth);
    card->setMaximumWidth(kCardMaxWidth);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(18);
    auto* title = new QLabel(texts.text(u"cash.settings"), card);
    setStyleProperty(title, "role", QStringLiteral("section"));
    column->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (std::size_t i = 0; i < kFieldEntries.size(); ++i) {
        const FieldEntry& entry = kFieldEntries[i];
        auto* input = new QLineEdit(card);
        input->setObjectName(QString::fromLatin1(entry.objectName));
        input->setProperty("mono", true);
        input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // Indexed by the enum value, not by the position in the table, so reordering the table
        // moves inputs on the card while field() and refusal() still find the right ones.
        m_fields[static_cast<std::size_t>(entry.field)] = input;
        auto* refusal = new FieldRefusal(input, texts, card);
        m_refusals[static_cast<std::size_t>(entry.field)] = refusal;
        auto* label = new QLabel(texts.text(entry.labelKey), card);
        setStyleProperty(label, "role", QStringLiteral("label"));
        label->setBuddy(input);
        // Label above its input, the refusal under it (top-aligned, so the pair beside stays level); a gap
        // between the rows of pairs.
        const int row = static_cast<int>(i / 2) * 4;
        // Each pair of entries takes four grid rows. For i = 3 the row is 4 and the column 1:
        // label in row 4, input in row 5, refusal in row 6, and row 7 is left as the gap.
        const int col = static_cast<int>(i % 2);
        grid->addWidget(label, row, col);
        grid->addWidget(input, row + 1, col);
        grid->addWidget(refusal, row + 2, col, Qt::AlignTop);
        if (i + 2 < kFieldEntries.size()) {
            grid->setRowMinimumHeight(row + 3, 12);
        }
        const CashField field = entry.field;
        // The callbacks ask the store afresh on each call, so the context has to outlive this
        // form.
        m_live[static_cast<std::size_t>(field)] = new LiveNumberField(
            input, refusal, cashFieldQuantity(field),
            [this, field] { return cashFieldValue(m_context.tournament->state().cashConfig, field); },
            [this, field](double value) {
                m_context.tournament->updateCashConfig(cashFieldPatch(field, value));
            },
            this);
    }
    column->addLayout(grid);

    page->addWidget(card, 0, Qt::AlignHCenter | Qt::AlignTop);
    page->addStretch(1);

    // Connected only after the loop, because refresh() needs all six entries of m_live.
    connect(context.tournament, &TournamentStore::changed, this, &CashSettingsForm::refresh);
    refresh();
}

// This body runs before the QFrame base deletes the child objects, so the pointers in m_live are
// still valid here.
CashSettingsForm::~CashSettingsForm() {
    // A field that has the focus reports "editing finished" while the widgets are taken down, when this form
    // is no longer whole: stop listening before that.
    for (LiveNumberField* live : m_live) {
        live->release();
    }
}

void CashSettingsForm::refresh() {
    for (LiveNumberField* live : m_live) {
        live->sync();
    }
}
