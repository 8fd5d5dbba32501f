#pragma once

#include <QFrame>
#include <QString>
#include <array>

#include "ui/core/AppContext.h"

class FieldRefusal;
class LiveNumberField;
class QLabel;
class QLineEdit;
class ToggleSwitch;

// The first card of the setup page: name, buy-in, plain rebuy and add-on prices, starting stack, late
// registration, club percentage and guarantee in a two-column grid, then the bounty switch with its amount.
// Every edit goes into the tournament's config at once; a number the field refuses (negative, a share above
// 100 %, beyond the largest amount) leaves the config as it was and says why under the field.
class TournamentSettingsCard final : public QFrame {
    Q_OBJECT

public:
    enum Field {
        Name,
        BuyIn,
        RebuyAmount,
        AddonAmount,
        StartingChips,
        LateRegistrationLevels,
        ClubPercent,
        Guarantee,
        BountyAmount,
        FieldCount
    };

    explicit TournamentSettingsCard(const AppContext& context, QWidget* parent = nullptr);
    ~TournamentSettingsCard() override;

    QLineEdit* field(Field field) const { return m_fields.at(field); }
    // The line under a number field that says why it refused what was typed; null for the name.
    FieldRefusal* refusal(Field field) const { return m_refusals.at(field); }
    ToggleSwitch* bountySwitch() const { return m_bountySwitch; }
    QLabel* bountyAmountLabel() const { return m_bountyAmountLabel; }
    // The bounty amount's label and input, shown only while bounties are on.
    QWidget* bountyAmountRow() const { return m_bountyAmountRow; }

    void refresh();

private:
    void connectNumber(Field field);
    void storeNumber(Field field, double value);

    const AppContext& m_context;
    std::array<QLineEdit*, FieldCount> m_fields{};
    std::array<FieldRefusal*, FieldCount> m_refusals{};
    std::array<LiveNumberField*, FieldCount> m_live{};
    ToggleSwitch* m_bountySwitch = nullptr;
    QLabel* m_bountyAmountLabel = nullptr;
    QWidget* m_bountyAmountRow = nullptr;
};
