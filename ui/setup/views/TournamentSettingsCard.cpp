/*
 * Builds the form for the tournament's settings and keeps it in step with the store in both
 * directions. The name and the bounty switch write a config patch from their own handlers, while
 * number fields go through a LiveNumberField that reads with storedNumber() and writes with
 * storeNumber(). The store's changed signal runs refresh(), which puts the config's values back
 * into the widgets. Input, refusal line and live field share the Field value as their array index.
 * They must be created in that order, and all of them before the first refresh().
 */
#include "ui/setup/views/TournamentSettingsCard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include "ui/core/AmountCheck.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/Theme.h"
#include "ui/core/views/ToggleSwitch.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/views/LiveNumberField.h"

namespace {
// Picks the kind of number a field takes, which its LiveNumberField is given. What isn't named
// here falls through to Money: buy-in, rebuy, add-on, guarantee and bounty amount. Name would too,
// but it is never passed in.
Quantity quantityOf(TournamentSettingsCard::Field field) {
    if (field == TournamentSettingsCard::StartingChips) {
        return Quantity::Chips;
    }
    if (field == TournamentSettingsCard::LateRegistrationLevels) {
        return Quantity::Count;
    }
    if (field == TournamentSettingsCard::ClubPercent) {
        return Quantity::Percentage;
    }
    return Quantity::Money;
}

// Reads a field's number from the config, with whole numbers widened to double so that one
// callback type serves them all. Name and FieldCount have no number and give 0. Without a default
// case, a compiler can warn when a new Field value is not handled.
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
        // Only a hint to on-screen keyboards; it doesn't stop other text from being typed.
        input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    return input;
}

// A label above its input, and under a number input the line that says why it refused a number.
QWidget* labelled(QLabel* label, QLineEdit* input, FieldRefusal* refusal, QWidget* parent) {
    // The label, input and refusal come in with other parents; adding them to this layout makes
    // them children of the box, so they are shown, hidden and deleted with it.
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    setStyleProperty(label, "role", QStringLiteral("label"));
    label->setBuddy(input);
    column->addWidget(label);
    column->addWidget(input);
    if (refusal != nullptr) {
        column->addWidget(refusal);
    }
    column->addStretch(1);  // a refusal in the cell beside this one leaves this field where it was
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
    // The order here is the order on screen, filled row by row: entry i goes to row i / 2 and
    // column i % 2, so ClubPercent at index 6 lands in row 3, column 0. BountyAmount is absent
    // because it has a row of its own under the switch.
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
        // The object name carries the enum's number, so BuyIn gives settingsField1. Reordering
        // Field changes these names.
        input->setObjectName(QStringLiteral("settingsField%1").arg(static_cast<int>(entry.field)));
        m_fields[entry.field] = input;
        if (entry.field != Name) {
            m_refusals[entry.field] = new FieldRefusal(input, texts, this);
        }
        auto* label = new QLabel(texts.text(entry.labelKey), this);
        // The refusal entry for Name was never set and is still null, which labelled() takes as no
        // refusal line.
        grid->addWidget(labelled(label, input, m_refusals[entry.field], this), static_cast<int>(i / 2),
                        static_cast<int>(i % 2));
    }
    column->addLayout(grid);

    // The name is kept exactly as typed: blanks at either end are the operator's to keep.
    connect(m_fields[Name], &QLineEdit::textEdited, this, [this](const QString& text) {
        TournamentConfigPatch patch;
        patch.name = text;
        m_context.tournament->updateConfig(patch);
    });
    // Runs after the grid loop because connectNumber() takes the input and refusal pointers out of
    // the arrays as they are at that moment.
    for (int f = BuyIn; f < FieldCount; ++f) {
        if (f == BountyAmount) {
            continue;  // made below, with the switch
        }
        connectNumber(static_cast<Field>(f));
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
        // refresh() sets the switch from the config, and a toggled signal set off by that finds
        // the values equal and stops here instead of writing the same value again.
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
    m_refusals[BountyAmount] = new FieldRefusal(m_fields[BountyAmount], texts, m_bountyAmountRow);
    m_bountyAmountLabel = new QLabel(m_bountyAmountRow);
    amountGrid->addWidget(
        labelled(m_bountyAmountLabel, m_fields[BountyAmount], m_refusals[BountyAmount], m_bountyAmountRow), 0,
        0);
    column->addWidget(m_bountyAmountRow);
    // Must come before the refresh() below, which calls sync() on the live field of each number,
    // this one included.
    connectNumber(BountyAmount);

    connect(context.tournament, &TournamentStore::changed, this, &TournamentSettingsCard::refresh);
    // Fills the widgets from the current config for the first time; until now the inputs and the
    // bounty label have no text.
    refresh();
}

// The live fields hold callbacks that use this card, so they are released here, while its members
// still exist. The slot for Name is never filled, hence the null check.
TournamentSettingsCard::~TournamentSettingsCard() {
    for (LiveNumberField* live : m_live) {
        if (live != nullptr) {
            live->release();
        }
    }
}

// Ties a number input to its config value. Both callbacks go to the store when they are called, so
// no copy of the config is kept here that could fall behind.
void TournamentSettingsCard::connectNumber(Field field) {
    m_live[field] = new LiveNumberField(
        m_fields[field], m_refusals[field], quantityOf(field),
        [this, field] { return storedNumber(m_context.tournament->state().config, field); },
        [this, field](double value) { storeNumber(field, value); }, this);
}

// Writes one number to the store through a patch in which just that field is set, so an edit
// doesn't carry along values of other fields.
void TournamentSettingsCard::storeNumber(Field field, double value) {
    TournamentConfigPatch patch;
    switch (field) {
        case BuyIn:
            patch.buyIn = value;
            break;
        case RebuyAmount:
            patch.rebuyAmount = value;
            break;
        case AddonAmount:
            patch.addonAmount = value;
            break;
        case StartingChips:
            patch.startingChips = value;
            break;
        case LateRegistrationLevels:
            // The cast drops a fraction rather than rounding: 6.0 becomes 6, and 6.9 would too.
            patch.lateRegistrationLevels = static_cast<int>(value);  // the count's bound fits an int
            break;
        case ClubPercent:
            patch.clubPercent = value;
            break;
        case Guarantee:
            patch.guarantee = value;
            break;
        case BountyAmount:
            patch.bountyAmount = value;
            break;
        case Name:
        case FieldCount:
            // Neither of these is a number field, so no patch is sent.
            return;
    }
    m_context.tournament->updateConfig(patch);
}

// Copies the config into the widgets. It runs on every change of the store, including those made
// by typing in this card, so it must not disturb a field that is being edited.
void TournamentSettingsCard::refresh() {
    const TournamentConfig& config = m_context.tournament->state().config;
    // setText() moves the cursor to the end. Someone typing in the middle of the name has already
    // stored that same text, so the comparison leaves their cursor where it is.
    if (m_fields[Name]->text() != config.name) {
        m_fields[Name]->setText(config.name);
    }
    for (int f = BuyIn; f < FieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        // From BuyIn up to FieldCount each slot must hold a live field, as there is no null check:
        // a new number field has to be passed to connectNumber() first.
        m_live[field]->sync();
    }
    m_bountySwitch->setChecked(config.bountyEnabled);
    // Rebuilt on each refresh because the currency in brackets belongs to the config and can
    // change.
    m_bountyAmountLabel->setText(
        QStringLiteral("%1 (%2)").arg(m_context.texts->text(u"players.bounty"), config.currency));
    m_bountyAmountRow->setVisible(config.bountyEnabled);
}
