#pragma once

#include <QStringView>

#include "ui/core/records/CashConfig.h"

// The six numbers of the cash settings form, in the form's order.
enum class CashField { SmallBlind, BigBlind, MinBuyIn, Rake, BreakInterval, BreakDuration };

// What typing `text` into a field changes: the text read as a whole number, 0 when it is not one (an emptied
// field included). A break cannot last a negative time, so a negative interval or break duration is stored as
// 0; the money fields keep what was typed.
struct CashFieldEdit {
    CashConfigPatch patch;
    // The typed number was negative and 0 was stored instead.
    bool negativeStoredAsZero = false;
};
CashFieldEdit cashFieldEdit(CashField field, QStringView text);

// The value a field shows.
double cashFieldValue(const CashConfig& config, CashField field);
