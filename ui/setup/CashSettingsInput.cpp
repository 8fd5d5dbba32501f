/*
 * Maps a field of the cash settings form to the kind of number it takes, the config member it
 * shows and the patch that stores it. Typed text enters through cashFieldEdit(), which lets the
 * field's quantity choose the check and builds a patch only from a number that passed.
 */
#include "ui/setup/CashSettingsInput.h"

Quantity cashFieldQuantity(CashField field) {
    switch (field) {
        case CashField::SmallBlind:
        case CashField::BigBlind:
        case CashField::MinBuyIn:
            return Quantity::Money;
        case CashField::Rake:
            return Quantity::Percentage;
        case CashField::BreakInterval:
        case CashField::BreakDuration:
            return Quantity::Duration;
    }
    // Reached only by a value outside the enum, as each named field returns above.
    return Quantity::Money;
}

CashConfigPatch cashFieldPatch(CashField field, double value) {
    // One member is assigned per call, so a patch carries the change of a single field.
    CashConfigPatch patch;
    switch (field) {
        case CashField::SmallBlind:
            patch.smallBlind = value;
            break;
        case CashField::BigBlind:
            patch.bigBlind = value;
            break;
        case CashField::MinBuyIn:
            patch.minBuyIn = value;
            break;
        case CashField::Rake:
            patch.rake = value;
            break;
        case CashField::BreakInterval:
            patch.breakIntervalMin = static_cast<int>(value);  // a duration's bound fits an int
            break;
        case CashField::BreakDuration:
            patch.breakDurationMin = static_cast<int>(value);
            break;
    }
    return patch;
}

CashFieldEdit cashFieldEdit(CashField field, QStringView text) {
    CashFieldEdit edit;
    edit.typed = checkTypedNumber(text, cashFieldQuantity(field));
    // Text without a number is not a refusal: it becomes 0 and still yields a patch. After a
    // refusal the patch stays empty and `typed` holds the reason.
    if (!edit.typed.isRefused()) {
        edit.patch = cashFieldPatch(field, edit.typed.valueOrZero());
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
