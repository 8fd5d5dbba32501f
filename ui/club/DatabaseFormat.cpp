/*
 * Turns club figures and game records into the short texts, badges and tones a view shows. The
 * functions keep no state: language, locale and time zone come in as arguments. Missing places and
 * averages become a dash, while amounts and points with nothing to report mostly become an empty
 * string, which a caller can leave out.
 */
#include "ui/club/DatabaseFormat.h"

#include <QDateTime>

#include "ui/core/Format.h"
#include "ui/i18n/Plural.h"
#include "ui/i18n/TextLookup.h"

namespace {
const QString kHryvnia = QStringLiteral("₴");

// The sign is decided by the number, not by the text; zero and negative values pass unchanged, so
// a minus has to be in the text already.
QString withPlus(double value, const QString& text) {
    return value > 0 ? QStringLiteral("+") + text : text;
}
}  // namespace

AmountTone amountTone(double amount) {
    if (amount > 0) {
        return AmountTone::Positive;
    }
    return amount < 0 ? AmountTone::Negative : AmountTone::Zero;
}

Medal medalForPlace(std::optional<int> place) {
    // A missing place becomes 0 and so ends in the default, without a medal.
    switch (place.value_or(0)) {
        case 1:
            return Medal::Gold;
        case 2:
            return Medal::Silver;
        case 3:
            return Medal::Bronze;
        default:
            return Medal::None;
    }
}

QString avatarInitial(const QString& name) {
    if (name.isEmpty()) {
        return {};
    }
    // A character outside the basic plane takes two UTF-16 units; cutting after the first would
    // leave half a character, so both are kept.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

QString gamesCountText(int games, const TextLookup& texts) {
    return countText(texts, u"plural.games", games);
}

QString signedNumberText(double value, const QLocale& locale) {
    return withPlus(value, formatLocaleNumber(value, locale));
}

QString signedMoneyText(double amount, const QLocale& locale) {
    return withPlus(amount, formatPlainMoney(amount, kHryvnia, locale));
}

QString moneyText(double amount, const QLocale& locale) {
    return formatPlainMoney(amount, kHryvnia, locale);
}

QString placementText(std::optional<int> placement) {
    return placement ? QString::number(*placement) : QStringLiteral("—");
}

QString averagePlacementText(std::optional<double> average) {
    // Script-style number text: 2 stays "2", 1.7 is "1.7" in every locale.
    return average ? formatPlainNumber(*average) : QStringLiteral("—");
}

QString leaderboardRankText(int rank) {
    switch (rank) {
        case 1:
            return QStringLiteral("🥇");
        case 2:
            return QStringLiteral("🥈");
        case 3:
            return QStringLiteral("🥉");
        default:
            return QStringLiteral("#") + QString::number(rank);
    }
}

QString gamePointsText(qint64 points, const TextLookup& texts) {
    return texts.text(u"database.gamePoints").arg(points);
}

QString ratingAdjustmentText(qint64 adjustment, const TextLookup& texts) {
    if (adjustment == 0) {
        return {};
    }
    // QString::number() writes the minus itself, so just the plus is added: 15 gives "+15", -15
    // gives "-15".
    const QString signedAdjustment =
        (adjustment > 0 ? QStringLiteral("+") : QString()) + QString::number(adjustment);
    // The leading space lets the result be appended directly to another text; a zero adjustment
    // then adds nothing, not even the space.
    return QStringLiteral(" ") + texts.text(u"database.ratingAdjustment").arg(signedAdjustment);
}

QString recordPlacementBadge(std::optional<int> placement) {
    return placement ? QStringLiteral("#") + QString::number(*placement) : QStringLiteral("—");
}

QString recordDateText(qint64 dateMs, const QTimeZone& zone) {
    // The zone decides the day: 0 ms is 01.01.1970 in UTC but 31.12.1969 in a zone west of it.
    return QDateTime::fromMSecsSinceEpoch(dateMs, zone).toString(QStringLiteral("dd.MM.yyyy"));
}

QStringList recordDetailPieces(const GameRecord& record, const TextLookup& texts, const QTimeZone& zone) {
    // The date, the bar and the player count are separate pieces and are present even for a count
    // of 0; rebuys and add-ons follow when above 0.
    QStringList pieces{recordDateText(record.date, zone), QStringLiteral("|"),
                       countText(texts, u"plural.players", record.totalPlayers)};
    if (record.rebuys > 0) {
        pieces.append(countText(texts, u"plural.rebuys", record.rebuys));
    }
    if (record.addons > 0) {
        pieces.append(countText(texts, u"plural.addons", record.addons));
    }
    return pieces;
}

QString recordPointsBadge(int ratingPoints) {
    return ratingPoints > 0 ? QStringLiteral("+") + QString::number(ratingPoints) : QString();
}

QString recordPrizeText(const GameRecord& record, const TextLookup& texts, const QLocale& locale) {
    QStringList pieces;
    if (record.prize > 0) {
        pieces.append(texts.text(u"database.recordPrize").arg(moneyText(record.prize, locale)));
    }
    if (record.bountyEarnings > 0) {
        pieces.append(texts.text(u"database.recordBounty").arg(moneyText(record.bountyEarnings, locale)));
    }
    // The separator appears just between two pieces; with neither prize nor bounty the result is
    // empty.
    return pieces.join(QStringLiteral(" · "));
}
