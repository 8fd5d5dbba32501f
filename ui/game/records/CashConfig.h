#pragma once

#include <QString>
#include <optional>

#include "src/base/Json.h"

// The settings of a cash game.
struct CashConfig {
    double smallBlind = 1;  // money
    double bigBlind = 2;
    double minBuyIn = 100;
    double rake = 0;             // percent; shown only when above 0
    int breakIntervalMin = 120;  // playing minutes between breaks; 0 switches breaks off
    int breakDurationMin = 15;
    QString currency = QStringLiteral("$");
    Json extra = Json::object();

    Json toJson() const;
    static CashConfig fromJson(const Json& json);

    friend bool operator==(const CashConfig&, const CashConfig&) = default;
};

CashConfig defaultCashConfig();

// Fields given replace those of the cash config; the rest stay.
struct CashConfigPatch {
    std::optional<double> smallBlind;
    std::optional<double> bigBlind;
    std::optional<double> minBuyIn;
    std::optional<double> rake;
    std::optional<int> breakIntervalMin;
    std::optional<int> breakDurationMin;
    std::optional<QString> currency;

    CashConfig appliedTo(CashConfig config) const;
};
