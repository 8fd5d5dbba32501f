#include "ui/setup/views/TournamentSettingsCard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "ui/core/NumberInput.h"
#include "ui/core/TournamentStore.h"
#include "ui/core/views/Theme.h"
#include "ui/core/views/ToggleSwitch.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/views/NumberFieldSync.h"

namespace {
// Count fields are whole numbers of the record's int width; a longer number is held at its limit.
int clampToInt(qint64 value) {
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double storedNumber(const TournamentConfig& config, TournamentSettingsCard::Field field) {
    switch (field) {
        case TournamentSettingsCard::BuyIn:
            return config.buyIn;
        case TournamentSettingsCard::RebuyAmount:
            return config.rebuyAmount;
        case TournamentSettingsCard::AddonAmount:
            return config.addonAmount;
        case TournamentSettingsCard::StartingChips:
            return config.startingChips;
        case TournamentSettingsCard::LateRegistrationLevels:
            return config.lateRegistrationLevels;
        case TournamentSettingsCard::ClubPercent:
            return config.clubPercent;
        case TournamentSettingsCard::Guarantee:
            return config.guarantee;
        case TournamentSettingsCard::BountyAmount:
            return config.bountyAmount;
        case TournamentSettingsCard::Name:
        case TournamentSettingsCard::FieldCount:
            break;
    }
    return 0;
}

QLineEdit* makeInput(QWidget* parent, bool numeric) {
    auto* input = new QLineEdit(parent);
    if (numeric) {
        input->setProperty("mono", true);
        input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    return input;
}

// A label above its input.
QWidget* labelled(QLabel* label, QLineEdit* input, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    setStyleProperty(label, "role", QStringLiteral("label"));
    label->setBuddy(input);
    column->addWidget(label);
    column->addWidget(input);
    return box;
}
}  // namespace

TournamentSettingsCard::TournamentSettingsCard(const AppContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    setStyleProperty(this, "card", QStringLiteral("true"));
    setObjectName(QStringLiteral("tournamentSettingsCard"));
    const TextLookup& texts = *context.texts;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(16);
    auto* title = new QLabel(texts.text(u"settings.tournamentSettings"), this);
    setStyleProperty(title, "role", QStringLiteral("section"));
    column->addWidget(title);

    struct Entry {
        Field field;
        const char16_t* labelKey;
    };
    static constexpr std::array<Entry, 8> kGrid{{
        {Name, u"settings.tournamentName"},
        {BuyIn, u"prizes.buyIn"},
        {RebuyAmount, u"prizes.rebuy"},
        {AddonAmount, u"prizes.addon"},
        {StartingChips, u"prizes.startingChips"},
        {LateRegistrationLevels, u"prizes.lateReg"},
        {ClubPercent, u"prizes.clubPercent"},
        {Guarantee, u"prizes.guarantee"},
    }};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(14);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (std::size_t i = 0; i < kGrid.size(); ++i) {
        const Entry& entry = kGrid[i];
        QLineEdit* input = makeInput(this, entry.field != Name);
        input->setObjectName(QStringLiteral("settingsField%1").arg(static_cast<int>(entry.field)));
        m_fields[entry.field] = input;
        auto* label = new QLabel(texts.text(entry.labelKey), this);
        grid->addWidget(labelled(label, input, this), static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    column->addLayout(grid);

    // The name is kept exactly as typed: blanks at either end are the operator's to keep.
    connect(m_fields[Name], &QLineEdit::textEdited, this, [this](const QString& text) {
        TournamentConfigPatch patch;
        patch.name = text;
        m_context.tournament->updateConfig(patch);
    });
    for (int f = BuyIn; f < FieldCount; ++f) {
        if (f == BountyAmount) {
            continue;  // made below, with the switch
        }
        const auto field = static_cast<Field>(f);
        connect(m_fields[field], &QLineEdit::textEdited, this,
                [this, field](const QString& text) { storeNumber(field, text); });
    }

    auto* bountyRow = new QHBoxLayout;
    bountyRow->setSpacing(10);
    m_bountySwitch = new ToggleSwitch(this);
    m_bountySwitch->setObjectName(QStringLiteral("bountySwitch"));
    auto* bountyLabel = new QLabel(texts.text(u"players.bounty"), this);
    bountyLabel->setObjectName(QStringLiteral("bountySwitchLabel"));
    bountyLabel->setBuddy(m_bountySwitch);
    bountyRow->addWidget(m_bountySwitch);
    bountyRow->addWidget(bountyLabel);
    bountyRow->addStretch(1);
    column->addLayout(bountyRow);
    connect(m_bountySwitch, &ToggleSwitch::toggled, this, [this](bool on) {
        if (m_context.tournament->state().config.bountyEnabled != on) {
            TournamentConfigPatch patch;
            patch.bountyEnabled = on;
            m_context.tournament->updateConfig(patch);
        }
    });

    // Half the card's width, like one cell of the grid above.
    m_bountyAmountRow = new QWidget(this);
    auto* amountGrid = new QGridLayout(m_bountyAmountRow);
    amountGrid->setContentsMargins(0, 0, 0, 0);
    amountGrid->setHorizontalSpacing(16);
    amountGrid->setColumnStretch(0, 1);
    amountGrid->setColumnStretch(1, 1);
    m_fields[BountyAmount] = makeInput(m_bountyAmountRow, true);
    m_fields[BountyAmount]->setObjectName(QStringLiteral("bountyAmountField"));
    m_bountyAmountLabel = new QLabel(m_bountyAmountRow);
    amountGrid->addWidget(labelled(m_bountyAmountLabel, m_fields[BountyAmount], m_bountyAmountRow), 0, 0);
    column->addWidget(m_bountyAmountRow);
    connect(m_fields[BountyAmount], &QLineEdit::textEdited, this,
            [this](const QString& text) { storeNumber(BountyAmount, text); });

    connect(context.tournament, &TournamentStore::changed, this, &TournamentSettingsCard::refresh);
    refresh();
}

void TournamentSettingsCard::storeNumber(Field field, const QString& text) {
    const qint64 value = parseWholeNumber(text);
    TournamentConfigPatch patch;
    switch (field) {
        case BuyIn:
            patch.buyIn = static_cast<double>(value);
            break;
        case RebuyAmount:
            patch.rebuyAmount = static_cast<double>(value);
            break;
        case AddonAmount:
            patch.addonAmount = static_cast<double>(value);
            break;
        case StartingChips:
            patch.startingChips = static_cast<double>(value);
            break;
        case LateRegistrationLevels:
            patch.lateRegistrationLevels = clampToInt(value);
            break;
        case ClubPercent:
            patch.clubPercent = static_cast<double>(value);
            break;
        case Guarantee:
            patch.guarantee = static_cast<double>(value);
            break;
        case BountyAmount:
            patch.bountyAmount = static_cast<double>(value);
            break;
        case Name:
        case FieldCount:
            return;
    }
    m_context.tournament->updateConfig(patch);
}

void TournamentSettingsCard::refresh() {
    const TournamentConfig& config = m_context.tournament->state().config;
    if (m_fields[Name]->text() != config.name) {
        m_fields[Name]->setText(config.name);
    }
    for (int f = BuyIn; f < FieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        syncNumberField(m_fields[field], storedNumber(config, field));
    }
    m_bountySwitch->setChecked(config.bountyEnabled);
    m_bountyAmountLabel->setText(
        QStringLiteral("%1 (%2)").arg(m_context.texts->text(u"players.bounty"), config.currency));
    m_bountyAmountRow->setVisible(config.bountyEnabled);
}
