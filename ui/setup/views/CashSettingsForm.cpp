#include "ui/setup/views/CashSettingsForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/core/TournamentStore.h"
#include "ui/core/views/ActionMessage.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/views/NumberFieldSync.h"

namespace {
struct FieldEntry {
    CashField field;
    const char16_t* labelKey;
    const char* objectName;
};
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
        m_fields[static_cast<std::size_t>(entry.field)] = input;
        auto* label = new QLabel(texts.text(entry.labelKey), card);
        setStyleProperty(label, "role", QStringLiteral("label"));
        label->setBuddy(input);
        // Label above its input; a gap between the rows of pairs.
        const int row = static_cast<int>(i / 2) * 3;
        const int col = static_cast<int>(i % 2);
        grid->addWidget(label, row, col);
        grid->addWidget(input, row + 1, col);
        if (i + 2 < kFieldEntries.size()) {
            grid->setRowMinimumHeight(row + 2, 12);
        }
        const CashField field = entry.field;
        connect(input, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { store(field, text); });
        // A refused negative break stays as typed while the operator is in the field; leaving it shows the 0.
        connect(input, &QLineEdit::editingFinished, this, &CashSettingsForm::refresh);
    }
    column->addLayout(grid);
    m_message = new ActionMessage(texts, card);
    column->addWidget(m_message);

    page->addWidget(card, 0, Qt::AlignHCenter | Qt::AlignTop);
    page->addStretch(1);

    connect(context.tournament, &TournamentStore::changed, this, &CashSettingsForm::refresh);
    refresh();
}

CashSettingsForm::~CashSettingsForm() {
    // A field that has the focus reports "editing finished" while the widgets are taken down, when this form
    // is no longer whole: stop listening before that.
    for (QLineEdit* input : m_fields) {
        input->disconnect(this);
    }
}

void CashSettingsForm::store(CashField field, const QString& text) {
    const CashFieldEdit edit = cashFieldEdit(field, text);
    m_context.tournament->updateCashConfig(edit.patch);
    if (edit.negativeStoredAsZero) {
        m_message->showMessage(ActionMessage::Tone::Error,
                               m_context.texts->text(u"cash.negativeBreakStoredAsZero"));
    } else {
        m_message->clear();
    }
}

void CashSettingsForm::refresh() {
    const CashConfig& config = m_context.tournament->state().cashConfig;
    for (const FieldEntry& entry : kFieldEntries) {
        QLineEdit* input = field(entry.field);
        // Rewriting "-3" to "0" under the typing hand would turn "-30" into "00"; the notice says what was
        // stored until the field is left.
        if (input->hasFocus() && cashFieldEdit(entry.field, input->text()).negativeStoredAsZero) {
            continue;
        }
        syncNumberField(input, cashFieldValue(config, entry.field));
    }
}
