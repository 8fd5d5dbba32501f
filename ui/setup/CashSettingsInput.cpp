#include "ui/setup/CashSettingsInput.h"

#include <algorithm>
#include <limits>

#include "ui/core/NumberInput.h"

namespace {
// Minutes are held as int; a longer number stays at the limit instead of wrapping round.
int breakMinutes(qint64 typed) {
    return static_cast<int>(std::clamp<qint64>(typed, 0, std::numeric_limits<int>::max()));
}
}  // namespace

CashFieldEdit cashFieldEdit(CashField field, QStringView text) {
    const qint64 typed = parseWholeNumber(text);
    CashFieldEdit edit;
    switch (field) {
        case CashField::SmallBlind:
            edit.patch.smallBlind = static_cast<double>(typed);
            break;
        case CashField::BigBlind:
            edit.patch.bigBlind = static_cast<double>(typed);
            break;
        case CashField::MinBuyIn:
            edit.patch.minBuyIn = static_cast<double>(typed);
            break;
        case CashField::Rake:
            edit.patch.rake = static_cast<double>(typed);
            break;
        case CashField::BreakInterval:
            edit.patch.breakIntervalMin = breakMinutes(typed);
            edit.negativeStoredAsZero = typed < 0;
            break;
        case CashField::BreakDuration:
            edit.patch.breakDurationMin = breakMinutes(typed);
            edit.negativeStoredAsZero = typed < 0;
            break;
    }
    return edit;
}

double cashFieldValue(const CashConfig& config, CashField field) {
    switch (field) {
        case CashField::SmallBlind:
            return config.smallBlind;
        case CashField::BigBlind:
            return config.bigBlind;
        case CashField::MinBuyIn:
            return config.minBuyIn;
        case CashField::Rake:
            return config.rake;
        case CashField::BreakInterval:
            return config.breakIntervalMin;
        case CashField::BreakDuration:
            return config.breakDurationMin;
    }
    return 0;
}
