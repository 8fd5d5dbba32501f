/*
 * Derives new rebuy types from a tournament configuration and words the line that describes the
 * standard rebuys. newRebuyType() only returns a type, so the caller has to append it to the list
 * before the next name can move on.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "ui/i18n/TextLookup.h"
#include "ui/setup/RebuyTypeNaming.h"

namespace {

TEST(RebuyTypeNamingTest, NamesCountTheListNotTheHighestNumber) {
    TournamentConfig config;
    const QString base = QStringLiteral("Ребай");
    for (const char* expected : {"Ребай", "Ребай 2", "Ребай 3"}) {
        config.rebuyTypes.push_back(newRebuyType(config, base));
        EXPECT_EQ(config.rebuyTypes.back().name, QString::fromUtf8(expected));
    }
    // Removing the second of three leaves two, so the next number is 2 + 1 = 3, the same as the
    // surviving last entry. Only the ids tell the two apart.
    config.rebuyTypes.erase(config.rebuyTypes.begin() + 1);
    config.rebuyTypes.push_back(newRebuyType(config, base));
    EXPECT_EQ(config.rebuyTypes.back().name, QStringLiteral("Ребай 3"))
        << "list length + 1, a repeat allowed";
    EXPECT_NE(config.rebuyTypes[1].id, config.rebuyTypes[2].id);
}

TEST(RebuyTypeNamingTest, ANewTypeTakesTodaysPriceAndStackOnce) {
    TournamentConfig config;
    config.rebuyAmount = 300;
    config.startingChips = 20000;
    const RebuyType type = newRebuyType(config, QStringLiteral("Rebuy"));
    EXPECT_EQ(type.price, 300);
    EXPECT_EQ(type.chips, 20000);
    EXPECT_FALSE(type.isAddon);
    EXPECT_EQ(type.id.size(), 36);
}

TEST(RebuyTypeNamingTest, StandardTextNamesMoneyAndGroupedChipsInTheInterfaceLanguage) {
    TournamentConfig config;
    config.rebuyAmount = 1500;
    config.addonAmount = 200;
    config.startingChips = 15000;
    config.currency = QStringLiteral("$");
    // The locale groups the chips, 15,000 in both languages, while money keeps its own no-break
    // space: 1500 becomes 1 500.
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    QString lang = QStringLiteral("ru");
    // The lookup asks the callback for the language, so assigning to lang rewords the same object.
    // The variable has to outlive it.
    const TextLookup texts([&lang] { return lang; });
    EXPECT_EQ(standardRebuysText(config, texts, locale),
              QStringLiteral("Стандартные: ребай 1\u00a0500$ (15,000 фишек), адд-он 200$ (15,000 фишек). "
                             "Добавьте типы для настройки."));
    lang = QStringLiteral("en");
    EXPECT_EQ(standardRebuysText(config, texts, locale),
              QStringLiteral("Standard: rebuy 1\u00a0500$ (15,000 chips), add-on 200$ (15,000 chips). "
                             "Add types to configure them."));
    // A count that ends in 1 (not 11) takes the singular.
    config.startingChips = 10001;
    lang = QStringLiteral("ru");
    EXPECT_TRUE(standardRebuysText(config, texts, locale).contains(QStringLiteral("(10,001 фишка)")));
}

}  // namespace
