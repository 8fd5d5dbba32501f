/*
 * Edits the tournament's state by copy and swap: an operation changes a copy of m_state and hands
 * it to apply(), which compares, installs and notifies. Listeners therefore see an operation that
 * touches several fields as one change. Templates are snapshots inside the same state: saving
 * fills them from the current levels, config and payouts, and loading copies them back. The clock
 * is read only to stamp the finalisation.
 */
#include "ui/game/TournamentStore.h"

#include <algorithm>
#include <utility>

#include "src/base/Ids.h"
#include "ui/game/DefaultStructure.h"

TournamentState TournamentState::defaults() {
    TournamentState state;
    state.levels = defaultStructure();
    state.config = defaultTournamentConfig();
    state.cashConfig = defaultCashConfig();
    state.payoutStructure = defaultPayoutStructure();
    return state;
}

// Works on its own copy of the level and returns it. An unset optional leaves the field alone, so
// a given zero or empty label is a real value and does replace the old one.
Level LevelPatch::appliedTo(Level level) const {
    if (type) {
        level.type = *type;
        // unknownType belongs to an entry of type Unknown, so it is dropped once the level gets a
        // known type. A patch that sets Unknown leaves it in place.
        if (*type != LevelType::Unknown) {
            level.unknownType.reset();
        }
    }
    if (smallBlind) {
        level.smallBlind = *smallBlind;
    }
    if (bigBlind) {
        level.bigBlind = *bigBlind;
    }
    if (ante) {
        level.ante = *ante;
    }
    if (duration) {
        level.duration = *duration;
    }
    if (label) {
        level.label = *label;
    }
    return level;
}

TournamentStore::TournamentStore(const Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_state(TournamentState::defaults()) {}

void TournamentStore::apply(TournamentState next) {
    // Compares the whole state, levels and templates included, so callers need not check for
    // themselves whether their edit made a difference.
    if (next == m_state) {
        return;
    }
    m_state = std::move(next);
    Q_EMIT changed();
}

void TournamentStore::replaceState(TournamentState state) {
    apply(std::move(state));
}

void TournamentStore::setLevels(Levels levels) {
    TournamentState next = m_state;
    next.levels = std::move(levels);
    apply(std::move(next));
}

void TournamentStore::addLevel(Level level) {
    TournamentState next = m_state;
    next.levels.push_back(std::move(level));
    apply(std::move(next));
}

void TournamentStore::updateLevel(const QString& id, const LevelPatch& patch) {
    TournamentState next = m_state;
    auto it =
        std::find_if(next.levels.begin(), next.levels.end(), [&](const Level& l) { return l.id == id; });
    if (it == next.levels.end()) {
        return;
    }
    *it = patch.appliedTo(std::move(*it));
    apply(std::move(next));
}

void TournamentStore::removeLevel(const QString& id) {
    TournamentState next = m_state;
    // An id that matches nothing erases nothing; the copy then equals m_state and apply() stays
    // silent.
    std::erase_if(next.levels, [&](const Level& l) { return l.id == id; });
    apply(std::move(next));
}

void TournamentStore::moveLevel(int from, int to) {
    const auto count = static_cast<int>(m_state.levels.size());
    if (from < 0 || from >= count) {
        return;
    }
    TournamentState next = m_state;
    // Moved out before the erase, which destroys the slot. Moving from 0 to 2 in A B C D leaves B
    // C D, and inserting at 2 gives B C A D.
    Level moved = std::move(next.levels[static_cast<std::size_t>(from)]);
    next.levels.erase(next.levels.begin() + from);
    // A negative target puts the entry first, as inserting before the start of a list does.
    const int target = std::clamp(to, 0, count - 1);
    // After the erase the list holds count - 1 entries, so the largest target is its end and the
    // iterator stays in range.
    next.levels.insert(next.levels.begin() + target, std::move(moved));
    apply(std::move(next));
}

void TournamentStore::updateConfig(const TournamentConfigPatch& patch) {
    TournamentState next = m_state;
    next.config = patch.appliedTo(std::move(next.config));
    apply(std::move(next));
}

void TournamentStore::updateCashConfig(const CashConfigPatch& patch) {
    TournamentState next = m_state;
    next.cashConfig = patch.appliedTo(std::move(next.cashConfig));
    apply(std::move(next));
}

void TournamentStore::setPayoutStructure(PayoutStructure payoutStructure) {
    TournamentState next = m_state;
    next.payoutStructure = std::move(payoutStructure);
    apply(std::move(next));
}

void TournamentStore::setFinalPayouts(std::vector<FinalPayout> finalPayouts) {
    TournamentState next = m_state;
    next.payoutFinalization.finalPayouts = std::move(finalPayouts);
    apply(std::move(next));
}

void TournamentStore::finalizePrizes(std::optional<double> mainPool) {
    TournamentState next = m_state;
    next.payoutFinalization.isFinalized = true;
    // Wall time, unlike the steady time the level clock measures with. Finalising again stamps a
    // new time, so it normally counts as a change even with the same pool.
    next.payoutFinalization.finalizedAt = m_clock.nowMs();
    next.payoutFinalization.finalizedMainPool = mainPool;
    apply(std::move(next));
}

void TournamentStore::unfinalizePrizes() {
    TournamentState next = m_state;
    next.payoutFinalization.isFinalized = false;
    // The time and the pool describe one finalisation, so they are cleared together with the flag;
    // finalPayouts is left untouched.
    next.payoutFinalization.finalizedAt.reset();
    next.payoutFinalization.finalizedMainPool.reset();
    apply(std::move(next));
}

// ---- Templates ----

namespace {
// What a template keeps of the config: everything but the projector background, which lives with the host.
TournamentConfig templateConfig(TournamentConfig config) {
    config.backgroundImage.clear();
    return config;
}
}  // namespace

StructureTemplate TournamentStore::saveCustomTemplate(const QString& name) {
    StructureTemplate created;
    created.id = newId();
    created.name = name.trimmed();
    created.levels = m_state.levels;
    created.config = templateConfig(m_state.config);
    created.payoutStructure = m_state.payoutStructure;
    TournamentState next = m_state;
    // Stored as a copy, because `created` is also the return value. Names are not compared, so
    // saving twice under one name gives two templates with different ids.
    next.customTemplates.push_back(created);
    apply(std::move(next));
    return created;
}

std::optional<StructureTemplate> TournamentStore::updateCustomTemplate(const QString& id) {
    TournamentState next = m_state;
    auto it = std::find_if(next.customTemplates.begin(), next.customTemplates.end(),
                           [&](const StructureTemplate& t) { return t.id == id; });
    if (it == next.customTemplates.end()) {
        return std::nullopt;
    }
    it->levels = m_state.levels;
    it->config = templateConfig(m_state.config);
    it->payoutStructure = m_state.payoutStructure;
    // Copied before apply(), since `it` points into `next`, which is moved from there. If the
    // set-up has not changed since the last save, nothing is emitted but the template is still
    // returned.
    StructureTemplate refreshed = *it;
    apply(std::move(next));
    return refreshed;
}

void TournamentStore::deleteCustomTemplate(const QString& id) {
    TournamentState next = m_state;
    std::erase_if(next.customTemplates, [&](const StructureTemplate& t) { return t.id == id; });
    apply(std::move(next));
}

const Levels& TournamentStore::loadTemplate(const StructureTemplate& structureTemplate) {
    TournamentState next = m_state;
    // Fresh ids: the same template may be loaded again, and rows are addressed by id.
    next.levels = structureTemplate.levels;
    // Because the ids are new, loading a template with levels signals a change even when it
    // matches the current structure.
    for (Level& level : next.levels) {
        level.id = newId();
    }
    // Config and payouts are optional in a template; where one is absent, the current value stays.
    if (structureTemplate.config) {
        // The template's config was read over the defaults, so fields an older template lacks take their
        // defaults here, not the current values.
        TournamentConfig config = *structureTemplate.config;
        config.backgroundImage = m_state.config.backgroundImage;
        next.config = std::move(config);
    }
    if (structureTemplate.payoutStructure) {
        next.payoutStructure = *structureTemplate.payoutStructure;
    }
    // Fixed amounts and the finalisation belong to the previous set-up, so both are reset even
    // when the template brings no payouts of its own.
    next.payoutFinalization = PayoutFinalization{};
    apply(std::move(next));
    // A reference into the store, not a copy: it shows whatever later operations make of the
    // levels, so a caller that needs this list unchanged must copy it.
    return m_state.levels;
}
