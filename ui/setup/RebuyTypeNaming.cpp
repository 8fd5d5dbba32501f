/*
 * Names and prefills new rebuy types and words the hint about the standard rebuy. Amounts come
 * from usableConfig() and not from the config as stored, so a new type starts with the same price
 * and chips the hint shows.
 */
#include "ui/setup/RebuyTypeNaming.h"

#include "src/base/Ids.h"
#include "ui/core/Format.h"
#include "ui/game/UsableConfig.h"
#include "ui/i18n/Plural.h"
#include "ui/i18n/TextLookup.h"

QString nextRebuyTypeName(const QString& baseName, std::size_t currentCount) {
    if (currentCount == 0) {
        return baseName;
    }
    return baseName + QLatin1Char(' ') + QString::number(currentCount + 1);
}

RebuyType newRebuyType(const TournamentConfig& config, const QString& baseName) {
    RebuyType type;
    type.id = newId();
    // The count is taken before the new type joins the list: with two present, the new one is
    // number 3.
    type.name = nextRebuyTypeName(baseName, config.rebuyTypes.size());
    const TournamentConfig usable = usableConfig(config);
    type.price = usable.rebuyAmount;
    type.chips = usable.startingChips;
    type.isAddon = false;
    return type;
}

QString standardRebuysText(const TournamentConfig& stored, const TextLookup& texts, const QLocale& locale) {
    const TournamentConfig config = usableConfig(stored);
    const QString chips = formatLocaleNumber(config.startingChips, locale) + QLatin1Char(' ') +
                          countWord(texts, u"plural.chips", static_cast<qint64>(config.startingChips));
    // All texts go in through one arg() call, so a "%2" inside a currency text is not taken for a
    // placeholder.
    return texts.text(u"rebuyTypes.standardHint")
        .arg(formatMoney(config.rebuyAmount, config.currency), chips,
             formatMoney(config.addonAmount, config.currency));
}
