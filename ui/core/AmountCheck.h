#pragma once

#include <QString>
#include <QStringView>
#include <optional>

class TextLookup;

// The one rule for numbers typed into forms: the leading-digits reading, then the range the quantity allows.
// Every form asks here, so a negative price, a 150 % share or a twelve-digit slip is refused the same way
// everywhere.

// What a typed number stands for; it decides the range.
enum class Quantity { Money, Chips, Count, Duration, Percentage };

// Whether the fraction of "7.5" is kept (rates, hours, extra sales) or cut (prices, chips, minutes).
enum class Fractions { Cut, Kept };

// Money and chips beyond a million millions are a slip on the keyboard; below it every whole amount is exact
// in a double and its sums still print as plain digits.
inline constexpr double kLargestAmount = 1e12;
// Counts (levels, players) and durations (minutes, hours) have a smaller bound, so they fit an int and
// their milliseconds fit a 64-bit count.
inline constexpr double kLargestCountOrDuration = 1e6;

// Why a typed number is not taken.
enum class Refusal { None, Negative, TooLarge, OutsidePercent };

struct TypedNumber {
    // What the field takes; nullopt when no number leads the text (the form decides what that means).
    std::optional<double> value;
    Refusal refusal = Refusal::None;
    // The bound a TooLarge refusal names.
    double largest = 0;

    bool isRefused() const { return refusal != Refusal::None; }
    // What the form stores: the number, 0 when none leads the text. Only for an accepted check.
    double valueOrZero() const { return value.value_or(0); }
};

// The largest value a quantity takes.
double largestAccepted(Quantity quantity);

// Reads the text by the leading-digits rule: blanks and one sign, then digits, with Fractions::Kept a point
// and more digits ("12abc" -> 12, "7.9" -> 7 or 7.9, "1e6" -> 1: an exponent is never read). Then refuses a
// negative number (a lone minus included: it starts one), a percentage outside 0 to 100 and anything above
// the quantity's bound. No leading number otherwise is not a refusal: the form decides what it means.
TypedNumber checkTypedNumber(QStringView text, Quantity quantity, Fractions fractions = Fractions::Cut);

// The check with a tighter bound of the form's own (a bulk add of at most a thousand players).
TypedNumber checkTypedNumber(QStringView text, Quantity quantity, Fractions fractions, double largest);

// The one short line that says why, in the current language; empty for an accepted check.
QString refusalText(const TypedNumber& typed, const TextLookup& texts);

// A stored value as figures and forms use it: records and kept states from older versions may hold anything,
// and keep it in their files, but what is shown and computed stays within 0 and the quantity's bound (a
// percentage within 0 and 100); not a number counts as 0.
double usableValue(double stored, Quantity quantity);
