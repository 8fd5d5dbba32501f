/*
 * Converts the entrants of a tournament to and from JSON, together with their typed rebuys and
 * side sales. A player record nests two lists, and the templates in the unnamed namespace handle
 * both by calling the element type's own toJson and fromJson, so nested entries look after their
 * own unknown members. Payment methods travel as short texts. Whole rosters go through
 * playersToJson and playersFromJson, which keep the order of the players.
 */
#include "ui/game/records/Player.h"

namespace {
int jsonInt(const Json& object, const char* key) {
    return static_cast<int>(jsonInteger(object, key, 0));
}

// Reads the array stored under key; Item must offer a static fromJson. A missing member or one
// that is not an array gives an empty list, and elements that are not objects are left out, so an
// object, the number 3 and another object give two items. The checks come before at(), which
// throws on a missing key.
template <typename Item>
std::vector<Item> listFromJson(const Json& object, const char* key) {
    std::vector<Item> items;
    if (!object.is_object() || !object.contains(key) || !object.at(key).is_array()) {
        return items;
    }
    for (const Json& element : object.at(key)) {
        if (element.is_object()) {
            items.push_back(Item::fromJson(element));
        }
    }
    return items;
}

// Counterpart of listFromJson, but it returns the bare array and leaves the key to the caller.
// That is why it can also serve playersToJson, where the array is the whole document.
template <typename Item>
Json listToJson(const std::vector<Item>& items) {
    Json list = Json::array();
    for (const Item& item : items) {
        list.push_back(item.toJson());
    }
    return list;
}
}  // namespace

QString paymentMethodText(PaymentMethod method) {
    switch (method) {
        case PaymentMethod::Cash:
            return QStringLiteral("cash");
        case PaymentMethod::Card:
            return QStringLiteral("card");
        case PaymentMethod::None:
            break;
    }
    // Reached by None through the break, and by a value outside the enum, so the stored text is
    // one that paymentMethodFromText can take.
    return QStringLiteral("none");
}

// The match is exact, case included: "card" gives Card, while "Card" or an empty text gives None.
PaymentMethod paymentMethodFromText(QStringView text) {
    if (text == QLatin1String("cash")) {
        return PaymentMethod::Cash;
    }
    if (text == QLatin1String("card")) {
        return PaymentMethod::Card;
    }
    return PaymentMethod::None;
}

Json RebuyEntry::toJson() const {
    Json json = Json::object();
    json["rebuyTypeId"] = rebuyTypeId;
    json["price"] = price;
    json["chips"] = chips;
    appendUnknownMembers(json, extra);
    return json;
}

RebuyEntry RebuyEntry::fromJson(const Json& json) {
    RebuyEntry entry;
    entry.rebuyTypeId = jsonString(json, "rebuyTypeId");
    entry.price = jsonNumber(json, "price");
    entry.chips = jsonNumber(json, "chips");
    entry.extra = unknownMembers(json, {"rebuyTypeId", "price", "chips"});
    return entry;
}

Json ExtraSale::toJson() const {
    Json json = Json::object();
    json["category"] = category;
    json["amount"] = amount;
    appendUnknownMembers(json, extra);
    return json;
}

ExtraSale ExtraSale::fromJson(const Json& json) {
    ExtraSale sale;
    sale.category = jsonString(json, "category");
    sale.amount = jsonNumber(json, "amount");
    sale.extra = unknownMembers(json, {"category", "amount"});
    return sale;
}

Json Player::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name;
    // The database link, the elimination time and the finish position are present in each record,
    // as null when unset. A reader has to tell null from a number, which the guards in fromJson
    // do.
    json["dbPlayerId"] = dbPlayerId ? Json(*dbPlayerId) : Json(nullptr);
    json["rebuys"] = rebuys;
    json["addons"] = addons;
    json["bountyWins"] = bountyWins;
    json["paidAmount"] = paidAmount;
    json["isEliminated"] = isEliminated;
    json["eliminatedAt"] = eliminatedAt ? Json(*eliminatedAt) : Json(nullptr);
    json["finishPosition"] = finishPosition ? Json(*finishPosition) : Json(nullptr);
    json["paymentMethod"] = paymentMethodText(paymentMethod);
    json["bonusChips"] = bonusChips;
    json["extras"] = listToJson(extras);
    json["comment"] = comment;
    json["rebuyEntries"] = listToJson(rebuyEntries);
    if (eliminatedBy) {
        json["eliminatedBy"] = *eliminatedBy;
    }
    appendUnknownMembers(json, extra);
    return json;
}

Player Player::fromJson(const Json& json) {
    Player player;
    player.id = jsonString(json, "id");
    player.name = jsonString(json, "name");
    player.dbPlayerId = jsonOptionalString(json, "dbPlayerId");
    player.rebuys = jsonInt(json, "rebuys");
    player.addons = jsonInt(json, "addons");
    player.bountyWins = jsonInt(json, "bountyWins");
    player.paidAmount = jsonNumber(json, "paidAmount");
    player.isEliminated = jsonBool(json, "isEliminated");
    // Guards against the null that toJson writes for a player still in the game: jsonInteger
    // returns a plain number whatever it finds, and assigning it would mark the time as set.
    if (jsonOptionalNumber(json, "eliminatedAt")) {
        player.eliminatedAt = jsonInteger(json, "eliminatedAt");
    }
    // The same guard for the place, so a player without one stays unset and does not get a number.
    if (jsonOptionalNumber(json, "finishPosition")) {
        player.finishPosition = static_cast<int>(jsonInteger(json, "finishPosition"));
    }
    player.paymentMethod = paymentMethodFromText(jsonString(json, "paymentMethod"));
    player.bonusChips = jsonNumber(json, "bonusChips");
    player.extras = listFromJson<ExtraSale>(json, "extras");
    player.comment = jsonString(json, "comment");
    player.rebuyEntries = listFromJson<RebuyEntry>(json, "rebuyEntries");
    player.eliminatedBy = jsonOptionalString(json, "eliminatedBy");
    // Keep this list in step with toJson. A member written there but not named here would be held
    // twice, once in its field and once in extra, and the copy in extra would not follow later
    // changes to the field.
    player.extra =
        unknownMembers(json, {"id", "name", "dbPlayerId", "rebuys", "addons", "bountyWins", "paidAmount",
                              "isEliminated", "eliminatedAt", "finishPosition", "paymentMethod", "bonusChips",
                              "extras", "comment", "rebuyEntries", "eliminatedBy"});
    return player;
}

Json playersToJson(const Players& players) {
    return listToJson(players);
}

// Reads an array that is the document itself, so listFromJson, which looks under a key of an
// object, does not fit. Anything but an array gives an empty roster.
Players playersFromJson(const Json& json) {
    Players players;
    if (!json.is_array()) {
        return players;
    }
    for (const Json& element : json) {
        if (element.is_object()) {
            players.push_back(Player::fromJson(element));
        }
    }
    return players;
}
