#pragma once

#include <QString>
#include <vector>

class SettingsStore;
class TournamentStore;

// A currency the operator can choose. Money is stored and shown by its symbol; the code only helps to tell
// the options apart in the list.
struct CurrencyOption {
    QString code;         // "USD"
    QString symbol;       // "$"
    QString russianName;  // "Доллар США"
    QString englishName;  // "US Dollar"
};

// Every currency the settings screen offers, in display order.
const std::vector<CurrencyOption>& currencyOptions();

// The option's line in the list: symbol, " — ", the name in the interface language ("en" English, anything
// else Russian), " (", code, ")".
QString currencyOptionText(const CurrencyOption& option, const QString& lang);

// The position in currencyOptions() of the option with `symbol`; -1 when none has it.
int currencyOptionIndex(const QString& symbol);

// Makes `symbol` the currency everywhere money is shown: the settings first, then the tournament's and the
// cash game's configuration, in that order.
void chooseCurrency(SettingsStore& settings, TournamentStore& tournament, const QString& symbol);
