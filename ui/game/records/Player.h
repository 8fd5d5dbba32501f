#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "src/base/Json.h"

// How a player (or a settled entry of a finished game) paid.
enum class PaymentMethod { None, Cash, Card };

// "none", "cash", "card".
QString paymentMethodText(PaymentMethod method);
// "cash" and "card" as such; any other text counts as not paid by a known method.
PaymentMethod paymentMethodFromText(QStringView text);

// One typed rebuy or add-on: a copy of the type at the moment of purchase.
struct RebuyEntry {
    QString rebuyTypeId;  // "addon_<type id>" or "rebuy_<type id>"
    double price = 0;
    double chips = 0;
    Json extra = Json::object();

    // Told by the prefix alone; the type itself may be gone or changed since.
    bool isAddon() const { return rebuyTypeId.startsWith(QLatin1String("addon")); }

    Json toJson() const;
    static RebuyEntry fromJson(const Json& json);

    friend bool operator==(const RebuyEntry&, const RebuyEntry&) = default;
};

// A sale beside the game (drinks, food, hookah).
struct ExtraSale {
    QString category;  // "drinks", "food" or "hookah"
    double amount = 0;
    Json extra = Json::object();

    Json toJson() const;
    static ExtraSale fromJson(const Json& json);

    friend bool operator==(const ExtraSale&, const ExtraSale&) = default;
};

// One entrant of the running tournament.
struct Player {
    QString id;
    QString name;
    std::optional<QString> dbPlayerId;  // link into the player database
    int rebuys = 0;                     // plain and typed
    int addons = 0;                     // plain and typed
    int bountyWins = 0;
    double paidAmount = 0;  // the amount owed at the last payment mark
    bool isEliminated = false;
    std::optional<qint64> eliminatedAt;  // ms since the epoch
    std::optional<int> finishPosition;   // 1 for the winner
    PaymentMethod paymentMethod = PaymentMethod::None;
    double bonusChips = 0;
    std::vector<ExtraSale> extras;
    QString comment;
    std::vector<RebuyEntry> rebuyEntries;
    // Who knocked this player out: the roster id of that player, or none named. Written only when set, so
    // records that never had it read and write back unchanged.
    std::optional<QString> eliminatedBy;
    Json extra = Json::object();

    Json toJson() const;
    static Player fromJson(const Json& json);

    friend bool operator==(const Player&, const Player&) = default;
};

using Players = std::vector<Player>;

Json playersToJson(const Players& players);
// Elements that are not objects are skipped.
Players playersFromJson(const Json& json);
