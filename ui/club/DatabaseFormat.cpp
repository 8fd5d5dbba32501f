#include "ui/club/DatabaseFormat.h"

#include <QDateTime>

#include "ui/core/Format.h"

namespace {
const QString kHryvnia = QStringLiteral("₴");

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
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

QString gamesCountText(int games) {
    return QString::number(games) + QStringLiteral(" игр");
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

QString gamePointsText(qint64 points) {
    return QString::number(points) + QStringLiteral(" за игры");
}

QString ratingAdjustmentText(qint64 adjustment) {
    if (adjustment == 0) {
        return {};
    }
    return QStringLiteral(" ") + (adjustment > 0 ? QStringLiteral("+") : QString()) +
           QString::number(adjustment) + QStringLiteral(" корр.");
}

QString recordPlacementBadge(std::optional<int> placement) {
    return placement ? QStringLiteral("#") + QString::number(*placement) : QStringLiteral("—");
}

QString recordDateText(qint64 dateMs, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(dateMs, zone).toString(QStringLiteral("dd.MM.yyyy"));
}

QStringList recordDetailPieces(const GameRecord& record, const QTimeZone& zone) {
    QStringList pieces{recordDateText(record.date, zone), QStringLiteral("|"),
                       QString::number(record.totalPlayers) + QStringLiteral(" игроков")};
    if (record.rebuys > 0) {
        pieces.append(QString::number(record.rebuys) + QStringLiteral(" ребай"));
    }
    if (record.addons > 0) {
        pieces.append(QString::number(record.addons) + QStringLiteral(" адд-он"));
    }
    return pieces;
}

QString recordPointsBadge(int ratingPoints) {
    return ratingPoints > 0 ? QStringLiteral("+") + QString::number(ratingPoints) : QString();
}

QString recordPrizeText(const GameRecord& record, const QLocale& locale) {
    QStringList pieces;
    if (record.prize > 0) {
        pieces.append(QStringLiteral("приз: ") + moneyText(record.prize, locale));
    }
    if (record.bountyEarnings > 0) {
        pieces.append(QStringLiteral("баунти: ") + moneyText(record.bountyEarnings, locale));
    }
    return pieces.join(QStringLiteral(" · "));
}
