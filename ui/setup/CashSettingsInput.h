#pragma once

#include <QStringView>
#include <optional>

#include "ui/core/AmountCheck.h"
#include "ui/game/records/CashConfig.h"

// The six numbers of the cash settings form, in the form's order.
enum class CashField { SmallBlind, BigBlind, MinBuyIn, Rake, BreakInterval, BreakDuration };

// What a field holds: money for the blinds and the buy-in, a percentage for the rake, minutes for breaks.
Quantity cashFieldQuantity(CashField field);

// What typing `text` into a field changes: the text read as a whole number, 0 when it is not one (an emptied
// field included). A number the field refuses (a negative amount or break, a rake above 100 %, beyond the
// largest) changes nothing, and the check says why.
struct CashFieldEdit {
    std::optional<CashConfigPatch> patch;
    TypedNumber typed;
};
CashFieldEdit cashFieldEdit(CashField field, QStringView text);

// The change that stores a value the field took (or puts back the one it held).
CashConfigPatch cashFieldPatch(CashField field, double value);

// The value a field edits, as stored.
double cashFieldValue(const CashConfig& config, CashField field);
