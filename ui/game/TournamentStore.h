#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "src/base/Clock.h"
#include "ui/game/records/CashConfig.h"
#include "ui/game/records/Level.h"
#include "ui/game/records/Payouts.h"
#include "ui/game/records/StructureTemplate.h"
#include "ui/game/records/TournamentConfig.h"

struct TournamentState {
    Levels levels;  // default: a fresh copy of the default structure
    StructureTemplates customTemplates;
    TournamentConfig config;
    CashConfig cashConfig;
    PayoutStructure payoutStructure;
    PayoutFinalization payoutFinalization;

    // The state of a first start.
    static TournamentState defaults();

    friend bool operator==(const TournamentState&, const TournamentState&) = default;
};

// Fields given replace those of the level; the id is never changed.
struct LevelPatch {
    std::optional<LevelType> type;
    std::optional<double> smallBlind;
    std::optional<double> bigBlind;
    std::optional<double> ante;
    std::optional<double> duration;
    std::optional<QString> label;

    Level appliedTo(Level level) const;
};

// The structure, settings, templates and payouts of the running tournament.
class TournamentStore final : public QObject {
    Q_OBJECT

public:
    explicit TournamentStore(const Clock& clock, QObject* parent = nullptr);

    const TournamentState& state() const { return m_state; }

    // For the persistence layer: installs a restored state.
    void replaceState(TournamentState state);

    void setLevels(Levels levels);
    void addLevel(Level level);
    // An unknown id changes nothing.
    void updateLevel(const QString& id, const LevelPatch& patch);
    void removeLevel(const QString& id);
    // Takes the level out at `from` and inserts it at `to` of the shortened list; `from` outside the list
    // changes nothing, `to` past the end appends.
    void moveLevel(int from, int to);

    void updateConfig(const TournamentConfigPatch& patch);
    void updateCashConfig(const CashConfigPatch& patch);
    void setPayoutStructure(PayoutStructure payoutStructure);

    // Replaces the fixed amounts; keeps whether and when they were finalised.
    void setFinalPayouts(std::vector<FinalPayout> finalPayouts);
    // `mainPool`: the pool the fixed amounts split, kept to tell when the pool moves afterwards.
    void finalizePrizes(std::optional<double> mainPool = std::nullopt);
    // Keeps the fixed amounts.
    void unfinalizePrizes();

    // ---- Templates ----
    // The state side of the template operations; the setup page's TemplateOperations adds the host file and
    // the clock reset around them.

    // Appends a template of the current set-up (the config without the projector background) under a fresh
    // id and `name` (trimmed), and returns it.
    StructureTemplate saveCustomTemplate(const QString& name);
    // Replaces that template's levels, config and payouts with the current ones, keeping its id, name and
    // place; the refreshed template, or nullopt for an unknown id.
    std::optional<StructureTemplate> updateCustomTemplate(const QString& id);
    void deleteCustomTemplate(const QString& id);
    // The template's levels under fresh ids; its config over the defaults (the background stays); its
    // payouts; the finalisation lifted. One change. Returns the new levels.
    const Levels& loadTemplate(const StructureTemplate& structureTemplate);

Q_SIGNALS:
    void changed();

private:
    // Swaps in `next` and notifies, unless nothing changed.
    void apply(TournamentState next);

    const Clock& m_clock;
    TournamentState m_state;
};
