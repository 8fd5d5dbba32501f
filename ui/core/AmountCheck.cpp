/*
 * Turns typed text into either an accepted number or a reason for refusing it. The text goes
 * through one of two parsers, chosen by the fraction mode, and the result is then compared with
 * zero and with the quantity's bound. The outcome travels in a TypedNumber, from which refusalText
 * later makes the line to show. usableValue applies the same bounds to stored numbers, but pulls
 * them into range where the check refuses.
 */
#include "ui/core/AmountCheck.h"

#include <algorithm>
#include <cmath>

#include "src/base/NumberInput.h"
#include "ui/core/Format.h"
#include "ui/i18n/TextLookup.h"

namespace {
// The leading-digits reading every form shares; whole numbers stop at a point, kept fractions at an
// exponent ("1e6" is 1 either way).
std::optional<double> leadingNumber(QStringView text, Fractions fractions) {
    if (fractions == Fractions::Kept) {
        return tryParseDecimalNumber(text);
    }
    const std::optional<qint64> whole = tryParseWholeNumber(text);
    return whole ? std::optional<double>(static_cast<double>(*whole)) : std::nullopt;
}
}  // namespace

double largestAccepted(Quantity quantity) {
    switch (quantity) {
        case Quantity::Money:
        case Quantity::Chips:
            return kLargestAmount;
        case Quantity::Count:
        case Quantity::Duration:
            return kLargestCountOrDuration;
        case Quantity::Percentage:
            return 100;
    }
    // Reached only with a value outside the enum; the switch has no default case.
    return kLargestAmount;
}

TypedNumber checkTypedNumber(QStringView text, Quantity quantity, Fractions fractions) {
    return checkTypedNumber(text, quantity, fractions, largestAccepted(quantity));
}

TypedNumber checkTypedNumber(QStringView text, Quantity quantity, Fractions fractions, double largest) {
    TypedNumber typed;
    const std::optional<double> number = leadingNumber(text, fractions);
    // A form can only tighten the bound: 5000000 passed for Count still gives 1000000.
    const double bound = std::min(largest, largestAccepted(quantity));
    if (!number) {
        // A minus with no digits yet is the start of a negative number: refused now, not read as 0.
        if (text.trimmed().startsWith(QLatin1Char('-'))) {
            typed.refusal = quantity == Quantity::Percentage ? Refusal::OutsidePercent : Refusal::Negative;
        }
        // Value and refusal are both empty here, so blank text counts as accepted and
        // valueOrZero() gives 0.
        return typed;
    }
    if (quantity == Quantity::Percentage && (*number < 0 || *number > bound)) {
        typed.refusal = Refusal::OutsidePercent;
    } else if (*number < 0) {
        // The negated comparison below also refuses NaN, which a plain "greater than" would let
        // through.
        typed.refusal = Refusal::Negative;
    } else if (!(*number <= bound)) {
        typed.refusal = Refusal::TooLarge;
        typed.largest = bound;
    } else {
        typed.value = *number + 0.0;  // "-0" is taken as 0, never kept as minus zero
    }
    return typed;
}

QString refusalText(const TypedNumber& typed, const TextLookup& texts) {
    switch (typed.refusal) {
        case Refusal::None:
            return QString();
        case Refusal::Negative:
            return texts.text(u"input.negative");
        case Refusal::TooLarge:
            return texts.text(u"input.tooLarge").arg(formatUkrainianNumber(typed.largest));
        case Refusal::OutsidePercent:
            return texts.text(u"input.percentRange");
    }
    return QString();
}

double usableValue(double stored, Quantity quantity) {
    // NaN must go first, because std::clamp would hand it back unchanged. Infinities need no such
    // care: they land on 0 or on the bound.
    if (std::isnan(stored)) {
        return 0;
    }
    return std::clamp(stored, 0.0, largestAccepted(quantity)) + 0.0;
}
