#pragma once

#include <QString>
#include <optional>

#include "ui/club/SessionFigures.h"
#include "ui/club/records/Session.h"

// Small finished games for the history tests, with figures as finishing a game works them out.

struct TestEntrant {
    const char* id;
    const char* name;
    std::optional<int> place;
    double owed;
    double won;
    PaymentMethod method = PaymentMethod::None;
    double bounty = 0;
};

inline SessionPlayer testSessionPlayer(const TestEntrant& entrant) {
    SessionPlayer entry;
    entry.player.id = QString::fromUtf8(entrant.id);
    entry.player.name = QString::fromUtf8(entrant.name);
    entry.player.finishPosition = entrant.place;
    entry.player.isEliminated = true;
    entry.player.paymentMethod = entrant.method;
    entry.totalOwed = entrant.owed;
    entry.totalWon = entrant.won;
    entry.bountyEarnings = entrant.bounty;
    entry.netBalance = entrant.won + entrant.bounty - entrant.owed;
    entry.isPaid = entrant.method != PaymentMethod::None;
    return entry;
}

// A game of `id` with these entrants; totalUnpaid as the entrants' settlement leaves it (the figures' own
// rule, tested on its own).
inline Session testSession(const char* id, std::initializer_list<TestEntrant> entrants,
                           const char* name = "Пятничный турнир") {
    Session session;
    session.id = QString::fromUtf8(id);
    session.date = QStringLiteral("2026-12-11");
    session.finishedAt = 1'765'400'000'000;
    session.totalDurationMs = 3 * 3'600'000 + 12 * 60'000;
    session.finalLevelIndex = 4;
    session.config.name = QString::fromUtf8(name);
    session.config.currency = QStringLiteral("₴");
    session.config.buyIn = 400;
    for (const TestEntrant& entrant : entrants) {
        session.players.push_back(testSessionPlayer(entrant));
        session.summary.grossPool += session.players.back().totalOwed;
    }
    session.summary.totalPlayers = static_cast<int>(session.players.size());
    session.summary.netPool = session.summary.grossPool;
    session.summary.mainPool = session.summary.grossPool;
    session.summary.totalUnpaid = computeTotalUnpaid(session.players);
    return session;
}

// Three players: the winner (club owes 600), a loser who owes 400, a loser who owes 800.
inline Session threePlayerSession(const char* id = "s1") {
    return testSession(
        id, {{"w", "Иван", 1, 400, 1000}, {"a", "Ольга", 2, 400, 0}, {"b", "Пётр", std::nullopt, 800, 0}});
}
