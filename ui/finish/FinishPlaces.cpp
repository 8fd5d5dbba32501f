/*
 * Pure functions over the roster and a map from entry id to place, which together carry the choice
 * of finishing places. The roster gives the numbers on offer, each press takes the current map and
 * returns the next one, and the completeness check decides whether the map can be recorded.
 * Nothing is kept here between calls, so the caller holds the map.
 */
#include "ui/finish/FinishPlaces.h"

#include <algorithm>
#include <set>

// The pointers lead into `players`, so they hold only while that roster lives and its entries stay
// where they are.
std::vector<const Player*> activeEntries(const Players& players) {
    std::vector<const Player*> active;
    for (const Player& player : players) {
        if (!player.isEliminated) {
            active.push_back(&player);
        }
    }
    return active;
}

std::vector<int> offeredPlaces(const Players& players) {
    std::set<int> held;
    int activeCount = 0;
    for (const Player& player : players) {
        if (!player.isEliminated) {
            ++activeCount;
        } else if (player.finishPosition) {
            held.insert(*player.finishPosition);
        }
    }
    std::vector<int> offered;
    // With three active entries and an eliminated one holding place 2, this offers 1 and 3.
    for (int place = 1; place <= activeCount; ++place) {
        if (!held.contains(place)) {
            offered.push_back(place);
        }
    }
    return offered;
}

PlaceAssignment initialAssignment(const Players& players) {
    const std::vector<const Player*> active = activeEntries(players);
    if (active.size() == 1) {
        return {{active.front()->id, 1}};
    }
    return {};
}

PlaceChoice placeChoice(const PlaceAssignment& assignment, const QString& entryId, int place) {
    for (const auto& [id, chosen] : assignment) {
        if (chosen == place) {
            return id == entryId ? PlaceChoice::ChosenHere : PlaceChoice::ChosenElsewhere;
        }
    }
    return PlaceChoice::Free;
}

PlaceAssignment pressPlace(PlaceAssignment assignment, const QString& entryId, int place) {
    switch (placeChoice(assignment, entryId, place)) {
        case PlaceChoice::ChosenHere:
            assignment.erase(entryId);
            break;
        case PlaceChoice::Free:
            assignment[entryId] = place;
            break;
        case PlaceChoice::ChosenElsewhere:
            break;
    }
    return assignment;
}

bool isAssignmentComplete(const PlaceAssignment& assignment, const Players& players) {
    const std::vector<const Player*> active = activeEntries(players);
    if (active.empty()) {
        return true;
    }
    // Equal sizes, with every active entry found below, also rule out leftover choices for entries
    // no longer in play.
    if (assignment.size() != active.size()) {
        return false;
    }
    std::set<int> places;
    for (const Player* player : active) {
        const auto chosen = assignment.find(player->id);
        // The set's insert reports false for a place already seen, which catches two entries
        // sharing one.
        if (chosen == assignment.end() || chosen->second <= 0 || !places.insert(chosen->second).second) {
            return false;
        }
    }
    return true;
}
