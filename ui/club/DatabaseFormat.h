#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

#include "ui/club/records/DbPlayer.h"

class TextLookup;

// How the player database page and the player card write a player's figures, in the interface language.

// The meaning of an amount's colour: green above 0, red below, grey at 0.
enum class AmountTone { Positive, Negative, Zero };
AmountTone amountTone(double amount);

// The medal colour of a place: gold, silver and bronze for the first three, none otherwise.
enum class Medal { None, Gold, Silver, Bronze };
Medal medalForPlace(std::optional<int> place);

// The first character of the name, upper-cased (a character outside the basic plane stays whole); empty for
// an empty name.
QString avatarInitial(const QString& name);

// "5 игр", "1 game".
QString gamesCountText(int games, const TextLookup& texts);

// A whole number with the locale's digit grouping and a "+" in front when above 0: "+1 500", "-300", "0".
QString signedNumberText(double value, const QLocale& locale = QLocale::system());
// The same for an amount, followed by "₴": "+1 500₴".
QString signedMoneyText(double amount, const QLocale& locale = QLocale::system());
// An amount followed by "₴", no sign added: "1 500₴".
QString moneyText(double amount, const QLocale& locale = QLocale::system());

// A placement for the tiles: "3", or "—" when there is none.
QString placementText(std::optional<int> placement);
// The average placement with a point as the decimal separator whatever the locale: "2", "1.7", or "—".
QString averagePlacementText(std::optional<double> average);

// The leaderboard's rank: "🥇", "🥈", "🥉" for 1 to 3, "#4" from there on.
QString leaderboardRankText(int rank);

// The rating panel's line under the title: "12 за игры" ...
QString gamePointsText(qint64 points, const TextLookup& texts);
// ... followed, when the adjustment is not 0, by " +5 корр." or " -3 корр."; empty at 0.
QString ratingAdjustmentText(qint64 adjustment, const TextLookup& texts);

// The square badge of a game record: "#1", or "—" without a placement.
QString recordPlacementBadge(std::optional<int> placement);
// The record's date as dd.MM.yyyy in `zone`.
QString recordDateText(qint64 dateMs, const QTimeZone& zone = QTimeZone::systemTimeZone());
// The pieces of a record's second line, shown with gaps between them: the date, "|", "9 игроков" and, when
// above 0, "2 ребая" and "1 адд-он".
QStringList recordDetailPieces(const GameRecord& record, const TextLookup& texts,
                               const QTimeZone& zone = QTimeZone::systemTimeZone());
// "+10" for points above 0; empty otherwise.
QString recordPointsBadge(int ratingPoints);
// "приз: 2 000₴" when the prize is above 0, and "баунти: 100₴" beside it (" · ") when bounties were won; empty
// without either.
QString recordPrizeText(const GameRecord& record, const TextLookup& texts,
                        const QLocale& locale = QLocale::system());
