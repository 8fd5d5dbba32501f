#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "src/base/Clock.h"
#include "ui/game/records/Player.h"

struct PlayersState {
    Players players;  // in the order they were added

    friend bool operator==(const PlayersState&, const PlayersState&) = default;
};

// The roster of the running tournament. Every operation addressing a player by an id that is not on the
// roster changes nothing.
class PlayersStore final : public QObject {
    Q_OBJECT

public:
    explicit PlayersStore(const Clock& clock, QObject* parent = nullptr);

    const PlayersState& state() const { return m_state; }
    // nullptr when the id is not on the roster.
    const Player* findPlayer(const QString& id) const;

    // For the persistence layer: installs a restored state.
    void replaceState(PlayersState state);

    // Returns the new player's id.
    QString addPlayer(const QString& name, const std::optional<QString>& dbPlayerId = std::nullopt);
    void removePlayer(const QString& id);
    void addRebuy(const QString& id);
    void addAddon(const QString& id);
    void addRebuyTyped(const QString& id, const RebuyEntry& entry);
    // The place is the number of players still in, counted before the change. `knockerId`, another player
    // still in, is recorded as the one who knocked this one out; with `bountiesOn` that player collects the
    // bounty at once (see rosterAfterKnockout()).
    void eliminatePlayer(const QString& id, const std::optional<QString>& knockerId = std::nullopt,
                         bool bountiesOn = false);
    // Clears place, time and knocker; nobody else's place changes. With `bountiesOn` the knocker gives back
    // the bounty the knock-out earned.
    void restorePlayer(const QString& id, bool bountiesOn = false);
    void markPaid(const QString& id, double amount, PaymentMethod method);
    void addBountyWin(const QString& id);
    // `count` bounties at once (the ones nobody collected, given to the winner at the finish).
    void addBountyWins(const QString& id, int count);
    void setBonusChips(const QString& id, double chips);
    void addExtra(const QString& id, const ExtraSale& sale);
    void setComment(const QString& id, const QString& comment);
    void resetPlayers();

Q_SIGNALS:
    void changed();

private:
    template <typename Change>
    void changePlayer(const QString& id, Change change);
    void apply(PlayersState next);

    const Clock& m_clock;
    PlayersState m_state;
};
