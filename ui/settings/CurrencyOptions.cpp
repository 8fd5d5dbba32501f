/*
 * Holds the fixed list of currencies, finds and words its entries, and applies a choice. The
 * symbol is the key throughout: the lookup compares it, and it is what gets written to the
 * settings and to both game configurations.
 */
#include "ui/settings/CurrencyOptions.h"

#include "ui/game/SettingsStore.h"
#include "ui/game/TournamentStore.h"

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Positions in it are what currencyOptionIndex returns.
const std::vector<CurrencyOption>& currencyOptions() {
    static const std::vector<CurrencyOption> options = {
        {QStringLiteral("USD"), QStringLiteral("$"), QStringLiteral("Доллар США"),
         QStringLiteral("US Dollar")},
        {QStringLiteral("EUR"), QStringLiteral("€"), QStringLiteral("Евро"), QStringLiteral("Euro")},
        {QStringLiteral("UAH"), QStringLiteral("₴"), QStringLiteral("Гривна"),
         QStringLiteral("Ukrainian Hryvnia")},
        {QStringLiteral("RUB"), QStringLiteral("₽"), QStringLiteral("Рубль"),
         QStringLiteral("Russian Ruble")},
        {QStringLiteral("KZT"), QStringLiteral("₸"), QStringLiteral("Тенге"), QStringLiteral("Kazakh Tenge")},
        {QStringLiteral("GBP"), QStringLiteral("£"), QStringLiteral("Фунт"), QStringLiteral("British Pound")},
        {QStringLiteral("PLN"), QStringLiteral("zł"), QStringLiteral("Злотый"),
         QStringLiteral("Polish Zloty")},
        {QStringLiteral("USDT"), QStringLiteral("USDT"), QStringLiteral("USDT (крипта)"),
         QStringLiteral("USDT (crypto)")},
        {QStringLiteral("BTC"), QStringLiteral("₿"), QStringLiteral("Bitcoin"), QStringLiteral("Bitcoin")},
    };
    return options;
}

// For the dollar "en" gives "$ — US Dollar (USD)" and any other language "$ — Доллар США (USD)".
QString currencyOptionText(const CurrencyOption& option, const QString& lang) {
    const QString& name = lang == QLatin1String("en") ? option.englishName : option.russianName;
    return option.symbol + QStringLiteral(" — ") + name + QStringLiteral(" (") + option.code +
           QLatin1Char(')');
}

// Compares symbols, not codes: "£" gives 5, while "GBP" gives -1.
int currencyOptionIndex(const QString& symbol) {
    const std::vector<CurrencyOption>& options = currencyOptions();
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].symbol == symbol) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void chooseCurrency(SettingsStore& settings, TournamentStore& tournament, const QString& symbol) {
    settings.setCurrency(symbol);
    // The tournament and the cash game take separate patches, and each has only its currency
    // filled in here.
    TournamentConfigPatch config;
    config.currency = symbol;
    tournament.updateConfig(config);
    CashConfigPatch cash;
    cash.currency = symbol;
    tournament.updateCashConfig(cash);
}
