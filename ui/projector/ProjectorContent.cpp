/*
 * Turns a snapshot into the texts, numbers and colours of the tournament or the cash screen,
 * keeping no state between calls. For a tournament the accent, warning and title come first;
 * without a current entry the result stops at the empty screen, otherwise one content struct
 * passes through three helpers for the left column, the centre and the right column. The centre
 * helper reads the warning, so that must be set before it runs. The cash screen is built in a
 * single pass and needs no entry.
 */
#include "ui/projector/ProjectorContent.h"

#include <algorithm>

#include "src/base/Rounding.h"
#include "ui/clock/voice/SpeechPhrases.h"
#include "ui/core/Format.h"
#include "ui/projector/RoomFormat.h"

namespace {
QString anteText(double ante, RoomLanguage language) {
    return speechPhrase(language, "projector.ante") + QStringLiteral(": ") + roomNumber(ante, language);
}

void fillLeftColumn(const ProjectorSnapshot& s, const Level& current, TournamentProjectorContent& c) {
    const RoomLanguage language = s.language;
    const auto number = [language](double value) { return roomNumber(value, language); };
    // During a break the tile holds the word for it in place of a round number.
    c.leftTiles.push_back({speechPhrase(language, "projector.round"),
                           current.isBreak()
                               ? speechPhrase(language, "projector.break")
                               : QString::number(blindLevelNumber(s.levels, s.currentLevelIndex))});
    c.leftTiles.push_back({speechPhrase(language, "projector.totalPlayers"), number(s.totalEntries)});
    c.leftTiles.push_back({speechPhrase(language, "projector.playersIn"), number(s.playersIn)});
    if (s.totalRebuys > 0) {
        c.leftTiles.push_back({speechPhrase(language, "projector.rebuys"), number(s.totalRebuys)});
    }
    // The add-on count waits until registration has closed: with 5 add-ons sold while it is still
    // open there is no tile.
    if (!s.registrationOpen && s.totalAddons > 0) {
        c.leftTiles.push_back({speechPhrase(language, "projector.addons"), number(s.totalAddons)});
    }
    // Label and countdown are filled together or both stay empty, since an empty label is what
    // tells the painter to show neither.
    if (s.lateRegRemainingMs > 0) {
        c.lateRegLabel = speechPhrase(language, "projector.lateReg");
        c.lateRegCountdown = formatCountdown(static_cast<double>(s.lateRegRemainingMs));
    }
    // The closed notice needs a structure that had late registration at all: with
    // lateRegistrationLevels at 0 it never appears. The test for exactly 0 also keeps it from
    // standing beside the countdown above.
    if (s.lateRegRemainingMs == 0 && !s.registrationOpen && s.lateRegistrationLevels > 0) {
        c.registrationClosed = speechPhrase(language, "projector.regClosed");
    }
    for (const RebuyType& type : s.rebuyTypes) {
        // Once registration is closed only add-ons stay in the price list; while it is open rebuys
        // and add-ons are both listed, in the snapshot's order.
        if (!s.registrationOpen && !type.isAddon) {
            continue;
        }
        c.rebuyRows.push_back(
            {type.isAddon, type.name, roomMoney(type.price, s.currency, language), number(type.chips)});
    }
}

void fillCentre(const ProjectorSnapshot& s, const Level& current, TournamentProjectorContent& c) {
    const RoomLanguage language = s.language;
    c.countdown = formatCountdown(static_cast<double>(s.timeRemainingMs));
    c.digitColor = projectorDigitColor(c.warning);
    c.pulses = c.warning == ProjectorWarning::LastHalfMinute;
    // The duration is in seconds and the time left in milliseconds. A 1200 s entry with 300000 ms
    // left gives 300000 / 1200000 = 0.25. An entry of no length gets 0 rather than a division by
    // zero, and the clamp holds the ring within 0 to 1 when the time left is negative or longer
    // than the entry.
    const double durationMs = current.duration * 1000.0;
    c.progress =
        durationMs > 0 ? std::clamp(static_cast<double>(s.timeRemainingMs) / durationMs, 0.0, 1.0) : 0.0;
    // The dot goes once a hundredth of the entry or less is left: for 1200 s, during the last 12
    // s.
    c.showsProgressDot = c.progress > 0.01;

    // The registration close is tested before the break, here and for the next entry below, so an
    // entry that answers yes to both is shown as the registration close. Keep the two chains in
    // the same order.
    if (current.isRegistrationClose()) {
        c.centre = ProjectorCentre::RegistrationClose;
        c.centreLabel = speechPhrase(language, "projector.regClose");
        c.centreValue = speechPhrase(language, "projector.addonsAvailable");
    } else if (current.isBreak()) {
        c.centre = ProjectorCentre::Break;
        c.centreLabel = speechPhrase(language, "projector.break");
    } else {
        c.centre = ProjectorCentre::Blinds;
        c.centreLabel = speechPhrase(language, "projector.blinds");
        c.centreValue = projectorBlinds(current.smallBlind, current.bigBlind, language);
        if (current.ante > 0) {
            c.centreAnte = anteText(current.ante, language);
        }
    }

    // At the last entry there is nothing to announce: the early return leaves `next` at None and
    // its texts empty.
    const Level* next = s.nextLevel();
    if (next == nullptr) {
        return;
    }
    const QString lead = speechPhrase(language, "projector.next") + QStringLiteral(": ");
    if (next->isRegistrationClose()) {
        c.next = ProjectorNext::RegistrationClose;
        c.nextText = lead + roomLowerCase(speechPhrase(language, "projector.regClose"), language);
    } else if (next->isBreak()) {
        c.next = ProjectorNext::Break;
        // The two-argument arg() fills both places in one pass, so nothing in the number's text
        // can be taken for a place marker.
        c.nextText = lead + roomLowerCase(speechPhrase(language, "projector.break"), language) +
                     QStringLiteral(" (%1 %2)")
                         .arg(roomNumber(roundedMinutes(next->duration), language),
                              speechPhrase(language, "projector.breakMin"));
    } else {
        c.next = ProjectorNext::Blinds;
        c.nextText = lead + projectorBlinds(next->smallBlind, next->bigBlind, language);
        if (next->ante > 0) {
            c.nextAnte = anteText(next->ante, language);
        }
    }
}

// First place is gold, second light grey, and third and all later places share the plain grey.
QColor placeColor(int place) {
    if (place == 1) {
        return ProjectorColors::gold;
    }
    return place == 2 ? ProjectorColors::lightGrey : ProjectorColors::grey;
}

void fillRightColumn(const ProjectorSnapshot& s, TournamentProjectorContent& c) {
    const RoomLanguage language = s.language;
    const auto number = [language](double value) { return roomNumber(value, language); };
    // The net pool: with bounties in it, it is more than what is paid by place, and its label says so.
    const ProjectorTile pot{
        speechPhrase(language, s.bountyPool > 0 ? "projector.totalPotWithBounties" : "projector.totalPot"),
        roomMoney(s.totalPot, s.currency, language), true};
    // Final prizes replace the running figures: rightTiles stays empty and the large tile shows
    // the pot, even when there is a guarantee. Prizes marked final but with an empty payout list
    // fall through to the figures, so the column is not left blank.
    if (s.prizesFinalized && !s.finalPayouts.empty()) {
        c.prizesHeading = speechPhrase(language, "projector.prizes");
        for (const FinalPayout& payout : s.finalPayouts) {
            c.prizes.push_back({payout.place, roomPlaceText(payout.place, language),
                                roomMoney(payout.amount, s.currency, language), placeColor(payout.place)});
        }
        c.potTile = pot;
        return;
    }
    // With no break ahead (0 or less) the tile keeps its place and shows dashes, so the column
    // does not shift.
    c.rightTiles.push_back(
        {speechPhrase(language, "projector.nextBreak"),
         s.nextBreakMs > 0 ? formatCountdown(static_cast<double>(s.nextBreakMs)) : QStringLiteral("--")});
    c.rightTiles.push_back({speechPhrase(language, "projector.avgStack"), number(s.avgStack)});
    c.rightTiles.push_back({speechPhrase(language, "projector.chipCount"), number(s.chipCount)});
    // Until the prizes are final a guarantee above 0 takes the large tile, whatever the pot has
    // reached. The prizesFinalized test matters for the case that fell through above, final
    // without payouts: there the pot is shown.
    c.potTile = s.guarantee > 0 && !s.prizesFinalized
                    ? ProjectorTile{speechPhrase(language, "prizes.guarantee"),
                                    roomMoney(s.guarantee, s.currency, language), true}
                    : pot;
}
}  // namespace

QString projectorBlinds(double smallBlind, double bigBlind, RoomLanguage language) {
    return roomNumber(smallBlind, language) + QStringLiteral(" / ") + roomNumber(bigBlind, language);
}

TournamentProjectorContent tournamentProjectorContent(const ProjectorSnapshot& snapshot) {
    const RoomLanguage language = snapshot.language;
    TournamentProjectorContent c;
    c.accent = projectorAccentColor(snapshot.accentColor);
    // The order counts: the state colour is derived from the warning and the accent, and
    // fillCentre later takes the digit colour and the pulse from the same warning.
    c.warning = projectorWarning(snapshot.timeRemainingMs);
    c.stateColor = projectorStateColor(c.warning, c.accent);
    c.title =
        snapshot.tournamentName.isEmpty() ? speechPhrase(language, "brand.title") : snapshot.tournamentName;
    c.currency = snapshot.currency;
    const Level* current = snapshot.currentLevel();
    // The helpers below take the entry by reference, so a null one must end here. Accent, title
    // and currency are already set for the empty screen.
    if (current == nullptr) {
        c.showsEmptyScreen = true;
        c.emptyText = speechPhrase(language, "projector.noLevels");
        return c;
    }
    if (snapshot.isPaused) {
        c.paused = speechPhrase(language, "projector.paused");
    }
    fillLeftColumn(snapshot, *current, c);
    fillCentre(snapshot, *current, c);
    fillRightColumn(snapshot, c);
    return c;
}

CashProjectorContent cashProjectorContent(const ProjectorSnapshot& snapshot) {
    const RoomLanguage language = snapshot.language;
    CashProjectorContent c;
    c.accent = projectorAccentColor(snapshot.accentColor);
    c.title = speechPhrase(language, "projector.cashGame");
    if (snapshot.isOnBreak) {
        c.breakBanner = speechPhrase(language, "projector.break");
    }
    if (snapshot.isPaused) {
        c.paused = speechPhrase(language, "projector.paused");
    }
    c.sessionLabel = speechPhrase(language, "projector.sessionTime");
    // A negative elapsed time counts as 0, and the integer division drops the started second:
    // 59999 ms is passed on as 59.
    c.sessionTime = formatClock(static_cast<double>(std::max<qint64>(0, snapshot.sessionElapsedMs) / 1000));
    c.blindsLabel = speechPhrase(language, "projector.blinds");
    c.blinds = projectorBlinds(snapshot.cashSmallBlind, snapshot.cashBigBlind, language);
    c.players = {speechPhrase(language, "projector.players"), roomNumber(snapshot.playersIn, language)};
    // One counter serves both cases, and isOnBreak decides which label it gets. At 0 the tile
    // keeps its empty label and is not shown, while the break banner above depends on isOnBreak
    // alone and stays.
    if (snapshot.timeToNextBreakMs > 0) {
        const QString countdown = formatCountdown(static_cast<double>(snapshot.timeToNextBreakMs));
        c.breakTileIsBreak = snapshot.isOnBreak;
        c.breakTile = {snapshot.isOnBreak ? speechPhrase(language, "projector.break")
                                          : speechPhrase(language, "projector.nextBreakIn"),
                       countdown};
    }
    return c;
}
