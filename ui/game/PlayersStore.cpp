/*
 * Holds the tournament's roster and announces each real change to it. Every operation builds a
 * full next state, directly or through changePlayer(), and hands it to apply(), the only place
 * that replaces m_state and emits changed(). Knock-outs and returns get their new roster from the
 * pure functions in Knockouts, with the time taken from the clock.
 */
#include "ui/game/PlayersStore.h"

#include <algorithm>
#include <utility>

#include "src/base/Ids.h"
#include "ui/game/Knockouts.h"

PlayersStore::PlayersStore(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

// The pointer leads into m_state.players, so don't keep it past the next change: apply() replaces
// the whole vector.
const Player* PlayersStore::findPlayer(const QString& id) const {
    auto it = std::find_if(m_state.players.begin(), m_state.players.end(),
                           [&](const Player& p) { return p.id == id; });
    return it == m_state.players.end() ? nullptr : &*it;
}

void PlayersStore::apply(PlayersState next) {
    // An operation that alters nothing, such as eliminating a player already out, ends here
    // without a signal, so listeners aren't woken for it.
    if (next == m_state) {
        return;
    }
    // Assigned before the signal, so that listeners calling state() see the new roster.
    m_state = std::move(next);
    Q_EMIT changed();
}

template <typename Change>
void PlayersStore::changePlayer(const QString& id, Change change) {
    PlayersState next = m_state;
    auto it =
        std::find_if(next.players.begin(), next.players.end(), [&](const Player& p) { return p.id == id; });
    if (it == next.players.end()) {
        return;
    }
    change(*it);
    apply(std::move(next));
}

void PlayersStore::replaceState(PlayersState state) {
    apply(std::move(state));
}

QString PlayersStore::addPlayer(const QString& name, const std::optional<QString>& dbPlayerId) {
    Player player;
    player.id = newId();
    player.name = name;
    player.dbPlayerId = dbPlayerId;
    PlayersState next = m_state;
    // Pushed as a copy, since player.id is still needed for the return value.
    next.players.push_back(player);
    apply(std::move(next));
    return player.id;
}

void PlayersStore::removePlayer(const QString& id) {
    PlayersState next = m_state;
    // Other players keep their places, and an `eliatedBy` naming the removed id stays;
    // knockerName() then yields an empty name.
    std::erase_if(next.players, [&](const Player& p) { return p.id == id; });
    apply(std::move(next));
}

void PlayersStore::addRebuy(const QString& id) {
    changePlayer(id, [](Player& p) { ++p.rebuys; });
}

void PlayersStore::addAddon(const QString& id) {
    changePlayer(id, [](Player& p) { ++p.addons; });
}

void PlayersStore::addRebuyTyped(const QString& id, const RebuyEntry& entry) {
    // The counter and the entry list move together here, while addRebuy() and addAddon() raise
    // only the counter, so the counts can exceed the number of entries.
    changePlayer(id, [&](Player& p) {
        if (entry.isAddon()) {
            ++p.addons;
        } else {
            ++p.rebuys;
        }
        p.rebuyEntries.push_back(entry);
    });
}

void PlayersStore::eliminatePlayer(const QString& id, const std::optional<QString>& knockerId,
                                   bool bountiesOn) {
    PlayersState next = m_state;
    // Only the roster is computed anew; an unknown id gives back an equal one, which apply()
    // drops.
    next.players = rosterAfterKnockout(m_state.players, id, knockerId, bountiesOn, m_clock.nowMs());
    apply(std::move(next));
}

void PlayersStore::restorePlayer(const QString& id, bool bountiesOn) {
    PlayersState next = m_state;
    next.players = rosterAfterRestore(m_state.players, id, bountiesOn);
    apply(std::move(next));
}

void PlayersStore::markPaid(const QString& id, double amount, PaymentMethod method) {
    changePlayer(id, [&](Player& p) {
        p.paidAmount = amount;
        p.paymentMethod = method;
    });
}

void PlayersStore::addBountyWin(const QString& id) {
    changePlayer(id, [](Player& p) { ++p.bountyWins; });
}

void PlayersStore::addBountyWins(const QString& id, int count) {
    // Zero or a negative count is ignored, so this call can't take bounties away.
    if (count > 0) {
        changePlayer(id, [count](Player& p) { p.bountyWins += count; });
    }
}

void PlayersStore::setBonusChips(const QString& id, double chips) {
    changePlayer(id, [&](Player& p) { p.bonusChips = chips; });
}

void PlayersStore::addExtra(const QString& id, const ExtraSale& sale) {
    changePlayer(id, [&](Player& p) { p.extras.push_back(sale); });
}

void PlayersStore::setComment(const QString& id, const QString& comment) {
    changePlayer(id, [&](Player& p) { p.comment = comment; });
}

void PlayersStore::resetPlayers() {
    // Resetting an already empty roster emits nothing.
    apply(PlayersState{});
}
