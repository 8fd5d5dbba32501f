/*
 * Converts the payout split and the fixed prizes to and from JSON, and holds the table of
 * ready-made splits. The default structure is taken from that table through payoutPreset. A
 * finalization nests its prizes as a list of FinalPayout records, each converting itself and
 * carrying its own unknown members.
 */
#include "ui/game/records/Payouts.h"

Json PayoutStructure::toJson() const {
    Json json = Json::object();
    json["places"] = places;
    Json list = Json::array();
    for (double percentage : percentages) {
        list.push_back(percentage);
    }
    json["percentages"] = std::move(list);
    appendUnknownMembers(json, extra);
    return json;
}

PayoutStructure PayoutStructure::fromJson(const Json& json) {
    PayoutStructure structure;
    structure.places = static_cast<int>(jsonInteger(json, "places", structure.places));
    if (json.is_object() && json.contains("percentages") && json.at("percentages").is_array()) {
        // A fresh structure already holds 50, 30, 20, and the read values would otherwise be
        // appended to them. The defaults survive only when the member is missing or not an array;
        // an empty array gives an empty list. From [60, "x", 15] come 60, 0, 15.
        structure.percentages.clear();
        for (const Json& element : json.at("percentages")) {
            // Keep positions: a broken entry must not shift the later places up.
            structure.percentages.push_back(element.is_number() ? element.get<double>() : 0.0);
        }
    }
    structure.extra = unknownMembers(json, {"places", "percentages"});
    return structure;
}

const std::map<int, std::vector<double>>& payoutPresets() {
    // Built on the first call and shared by later ones, so the returned reference stays good after
    // the function ends.
    static const std::map<int, std::vector<double>> table{
        {2, {65, 35}},
        {3, {50, 30, 20}},
        {4, {45, 25, 18, 12}},
        {5, {40, 25, 18, 10, 7}},
        {6, {38, 23, 16, 10, 7, 6}},
        {7, {35, 22, 15, 10, 7, 6, 5}},
        {8, {33, 20, 14, 10, 8, 6, 5, 4}},
    };
    return table;
}

std::optional<std::vector<double>> payoutPreset(int places) {
    const auto& table = payoutPresets();
    const auto it = table.find(places);
    if (it == table.end()) {
        return std::nullopt;
    }
    // Hands out a copy of the row, so a caller can edit its percentages without touching the
    // shared table.
    return it->second;
}

PayoutStructure defaultPayoutStructure() {
    PayoutStructure structure;
    structure.places = 3;
    // Dereferenced without a check, which relies on the table having a row for 3. Taking that row
    // out would make this undefined behaviour.
    structure.percentages = *payoutPreset(3);
    return structure;
}

Json FinalPayout::toJson() const {
    Json json = Json::object();
    json["place"] = place;
    json["amount"] = amount;
    appendUnknownMembers(json, extra);
    return json;
}

FinalPayout FinalPayout::fromJson(const Json& json) {
    FinalPayout payout;
    payout.place = static_cast<int>(jsonInteger(json, "place", payout.place));
    payout.amount = jsonNumber(json, "amount");
    payout.extra = unknownMembers(json, {"place", "amount"});
    return payout;
}

Json PayoutFinalization::toJson() const {
    Json json = Json::object();
    json["isFinalized"] = isFinalized;
    Json list = Json::array();
    for (const FinalPayout& payout : finalPayouts) {
        list.push_back(payout.toJson());
    }
    json["finalPayouts"] = std::move(list);
    // An unset time is written as null, whereas an unset main pool below is left out altogether,
    // so a record that lacked the pool does not gain the member when written back.
    json["finalizedAt"] = finalizedAt ? Json(*finalizedAt) : Json(nullptr);
    if (finalizedMainPool) {
        json["finalizedMainPool"] = *finalizedMainPool;
    }
    appendUnknownMembers(json, extra);
    return json;
}

PayoutFinalization PayoutFinalization::fromJson(const Json& json) {
    PayoutFinalization finalization;
    finalization.isFinalized = jsonBool(json, "isFinalized");
    if (json.is_object() && json.contains("finalPayouts") && json.at("finalPayouts").is_array()) {
        for (const Json& element : json.at("finalPayouts")) {
            // Entries that are not objects can be dropped here, unlike broken percentages, because
            // a prize names its own place and does not depend on its position in the list.
            if (element.is_object()) {
                finalization.finalPayouts.push_back(FinalPayout::fromJson(element));
            }
        }
    }
    // The optional read serves only as a test for a number. toJson writes null for an unset time,
    // and jsonInteger alone would turn that null into some number and so into a set time.
    if (jsonOptionalNumber(json, "finalizedAt")) {
        finalization.finalizedAt = jsonInteger(json, "finalizedAt");
    }
    finalization.finalizedMainPool = jsonOptionalNumber(json, "finalizedMainPool");
    finalization.extra =
        unknownMembers(json, {"isFinalized", "finalPayouts", "finalizedAt", "finalizedMainPool"});
    return finalization;
}
