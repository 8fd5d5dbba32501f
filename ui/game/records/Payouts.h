#pragma once

#include <QtGlobal>
#include <map>
#include <optional>
#include <vector>

#include "src/base/Json.h"

// How the main pool is split: one percentage per paid place, place 1 first.
struct PayoutStructure {
    int places = 3;
    std::vector<double> percentages{50, 30, 20};
    Json extra = Json::object();

    Json toJson() const;
    static PayoutStructure fromJson(const Json& json);

    friend bool operator==(const PayoutStructure&, const PayoutStructure&) = default;
};

constexpr int kMinPresetPlaces = 2;
constexpr int kMaxPresetPlaces = 8;

// The percentages offered for 2 to 8 paid places, keyed by the number of places; each row sums to 100.
const std::map<int, std::vector<double>>& payoutPresets();
// One row of the table; nullopt outside 2..8 (choosing such a count changes nothing).
std::optional<std::vector<double>> payoutPreset(int places);

// The three-place preset.
PayoutStructure defaultPayoutStructure();

// A fixed prize for one place.
struct FinalPayout {
    int place = 1;
    double amount = 0;  // money
    Json extra = Json::object();

    Json toJson() const;
    static FinalPayout fromJson(const Json& json);

    friend bool operator==(const FinalPayout&, const FinalPayout&) = default;
};

struct PayoutFinalization {
    bool isFinalized = false;
    std::vector<FinalPayout> finalPayouts;
    std::optional<qint64> finalizedAt;  // ms since the epoch; null while not finalised
    // The main pool the fixed amounts were split from, so a pool that moves afterwards can be pointed out;
    // null while not finalised, and in states kept before it was recorded.
    std::optional<double> finalizedMainPool;
    Json extra = Json::object();

    Json toJson() const;
    static PayoutFinalization fromJson(const Json& json);

    friend bool operator==(const PayoutFinalization&, const PayoutFinalization&) = default;
};
