#pragma once

#include <QString>
#include <vector>

#include "src/base/Json.h"

// The Independent Chip Model: what each stack is worth in money, as a basis for a deal.

struct IcmResult {
    std::vector<double> equities;     // one per stack, in the order of the stacks; multiples of 50
    std::vector<double> percentages;  // of the total prize, one decimal, from the rounded equities
    double totalPrize = 0;            // the sum of the prizes

    Json toJson() const;

    friend bool operator==(const IcmResult&, const IcmResult&) = default;
};

// Exact up to eight players, approximated above. `stacks` are chip counts (a negative or non-finite one
// counts as none); `prizes` the prize of each paid place, first place first. Lower places that more players
// would be needed to reach go to nobody and stay out of the equities. No stacks or no chips: an empty result.
// Prizes adding up to 0 give equities and percentages of 0.
IcmResult computeIcm(const std::vector<double>& stacks, const std::vector<double>& prizes);

// Why computeIcm cannot answer for these figures (their total is beyond what a number holds, so every share
// would be lost), or empty when it can.
QString icmRefusal(const std::vector<double>& stacks, const std::vector<double>& prizes);

// Shares the total prize by chip share, moved a little from big stacks to small ones; how the prizes are
// split between places does not matter here.
IcmResult approximateIcm(const std::vector<double>& stacks, const std::vector<double>& prizes);

// Each value rounded down to a multiple of 50.
std::vector<double> floorTo50(const std::vector<double>& values);
