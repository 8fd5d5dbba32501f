#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "src/base/Json.h"

// One configured kind of rebuy or add-on. A purchase under it is recorded on the player with the
// prefix "addon_" or "rebuy_" before this id.
struct RebuyType {
    QString id;
    QString name;
    double price = 0;  // money
    double chips = 0;
    bool isAddon = false;
    Json extra = Json::object();

    Json toJson() const;
    static RebuyType fromJson(const Json& json);

    friend bool operator==(const RebuyType&, const RebuyType&) = default;
};

// The settings of the running tournament.
struct TournamentConfig {
    QString name = QStringLiteral("Покерный турнир");
    double buyIn = 200;
    double rebuyAmount = 200;
    double addonAmount = 200;
    bool bountyEnabled = false;
    double bountyAmount = 50;
    // The next three are carried in every file that holds a config; nothing reads or edits them.
    int maxRebuys = 2;
    int rebuyLevelCutoff = 6;
    int addonAfterLevel = 6;
    QString currency = QStringLiteral("$");
    double startingChips = 15000;  // also the chips of a standard rebuy or add-on
    int lateRegistrationLevels = 6;
    double clubPercent = 0;             // club's share of the gross pool, percent
    double guarantee = 0;               // 0 means none
    std::vector<RebuyType> rebuyTypes;  // empty: only the standard rebuy and add-on
    QString backgroundImage;            // image data URL of the projector background; empty = none
    Json extra = Json::object();

    // `withBackgroundImage` false gives the form kept in templates.
    Json toJson(bool withBackgroundImage = true) const;
    static TournamentConfig fromJson(const Json& json);

    friend bool operator==(const TournamentConfig&, const TournamentConfig&) = default;
};

TournamentConfig defaultTournamentConfig();

// Fields given replace those of the config; the rest stay.
struct TournamentConfigPatch {
    std::optional<QString> name;
    std::optional<double> buyIn;
    std::optional<double> rebuyAmount;
    std::optional<double> addonAmount;
    std::optional<bool> bountyEnabled;
    std::optional<double> bountyAmount;
    std::optional<int> maxRebuys;
    std::optional<int> rebuyLevelCutoff;
    std::optional<int> addonAfterLevel;
    std::optional<QString> currency;
    std::optional<double> startingChips;
    std::optional<int> lateRegistrationLevels;
    std::optional<double> clubPercent;
    std::optional<double> guarantee;
    std::optional<std::vector<RebuyType>> rebuyTypes;
    std::optional<QString> backgroundImage;

    // The config with the given fields replaced.
    TournamentConfig appliedTo(TournamentConfig config) const;
};
