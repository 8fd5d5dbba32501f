#include "ui/projector/ProjectorContent.h"

#include <QLocale>
#include <algorithm>

#include "src/base/Rounding.h"
#include "ui/clock/voice/SpeechPhrases.h"
#include "ui/core/Format.h"

namespace {
QString number(double value) {
    return formatUkrainianNumber(value);
}

// Upper and lower case as the Ukrainian texts need them, whatever the interface language.
QString lowerUkrainian(const QString& text) {
    return QLocale(QStringLiteral("uk_UA")).toLower(text);
}

QString anteText(double ante) {
    return speechPhrase("projector.ante") + QStringLiteral(": ") + number(ante);
}

void fillLeftColumn(const ProjectorSnapshot& s, const Level& current, TournamentProjectorContent& c) {
    c.leftTiles.push_back({speechPhrase("projector.round"),
                           current.isBreak()
                               ? speechPhrase("projector.break")
                               : QString::number(blindLevelNumber(s.levels, s.currentLevelIndex))});
    c.leftTiles.push_back({speechPhrase("projector.totalPlayers"), number(s.totalEntries)});
    c.leftTiles.push_back({speechPhrase("projector.playersIn"), number(s.playersIn)});
    if (s.totalRebuys > 0) {
        c.leftTiles.push_back({speechPhrase("projector.rebuys"), number(s.totalRebuys)});
    }
    if (!s.registrationOpen && s.totalAddons > 0) {
        c.leftTiles.push_back({speechPhrase("projector.addons"), number(s.totalAddons)});
    }
    if (s.lateRegRemainingMs > 0) {
        c.lateRegLabel = speechPhrase("projector.lateReg");
        c.lateRegCountdown = formatCountdown(static_cast<double>(s.lateRegRemainingMs));
    }
    if (s.lateRegRemainingMs == 0 && !s.registrationOpen && s.lateRegistrationLevels > 0) {
        c.registrationClosed = speechPhrase("projector.regClosed");
    }
    for (const RebuyType& type : s.rebuyTypes) {
        if (!s.registrationOpen && !type.isAddon) {
            continue;
        }
        c.rebuyRows.push_back(
            {type.isAddon, type.name, formatMoney(type.price, s.currency), number(type.chips)});
    }
}

void fillCentre(const ProjectorSnapshot& s, const Level& current, TournamentProjectorContent& c) {
    c.countdown = formatCountdown(static_cast<double>(s.timeRemainingMs));
    c.digitColor = projectorDigitColor(c.warning);
    c.pulses = c.warning == ProjectorWarning::LastHalfMinute;
    const double durationMs = current.duration * 1000.0;
    c.progress =
        durationMs > 0 ? std::clamp(static_cast<double>(s.timeRemainingMs) / durationMs, 0.0, 1.0) : 0.0;
    c.showsProgressDot = c.progress > 0.01;

    if (current.isRegistrationClose()) {
        c.centre = ProjectorCentre::RegistrationClose;
        c.centreLabel = speechPhrase("projector.regClose");
        c.centreValue = speechPhrase("projector.addonsAvailable");
    } else if (current.isBreak()) {
        c.centre = ProjectorCentre::Break;
        c.centreLabel = speechPhrase("projector.break");
    } else {
        c.centre = ProjectorCentre::Blinds;
        c.centreLabel = speechPhrase("projector.blinds");
        c.centreValue = projectorBlinds(current.smallBlind, current.bigBlind);
        if (current.ante > 0) {
            c.centreAnte = anteText(current.ante);
        }
    }

    const Level* next = s.nextLevel();
    if (next == nullptr) {
        return;
    }
    const QString lead = speechPhrase("projector.next") + QStringLiteral(": ");
    if (next->isRegistrationClose()) {
        c.next = ProjectorNext::RegistrationClose;
        c.nextText = lead + lowerUkrainian(speechPhrase("projector.regClose"));
    } else if (next->isBreak()) {
        c.next = ProjectorNext::Break;
        c.nextText = lead + lowerUkrainian(speechPhrase("projector.break")) +
                     QStringLiteral(" (%1 %2)")
                         .arg(number(roundedMinutes(next->duration)), speechPhrase("projector.breakMin"));
    } else {
        c.next = ProjectorNext::Blinds;
        c.nextText = lead + projectorBlinds(next->smallBlind, next->bigBlind);
        if (next->ante > 0) {
            c.nextAnte = anteText(next->ante);
        }
    }
}

QColor placeColor(int place) {
    if (place == 1) {
        return ProjectorColors::gold;
    }
    return place == 2 ? ProjectorColors::lightGrey : ProjectorColors::grey;
}

void fillRightColumn(const ProjectorSnapshot& s, TournamentProjectorContent& c) {
    // The net pool: with bounties in it, it is more than what is paid by place, and its label says so.
    const ProjectorTile pot{
        speechPhrase(s.bountyPool > 0 ? "projector.totalPotWithBounties" : "projector.totalPot"),
        formatMoney(s.totalPot, s.currency), true};
    if (s.prizesFinalized && !s.finalPayouts.empty()) {
        c.prizesHeading = speechPhrase("projector.prizes");
        for (const FinalPayout& payout : s.finalPayouts) {
            c.prizes.push_back(
                {payout.place,
                 QString::number(payout.place) + QLatin1Char(' ') + speechPhrase("projector.place"),
                 formatMoney(payout.amount, s.currency), placeColor(payout.place)});
        }
        c.potTile = pot;
        return;
    }
    c.rightTiles.push_back(
        {speechPhrase("projector.nextBreak"),
         s.nextBreakMs > 0 ? formatCountdown(static_cast<double>(s.nextBreakMs)) : QStringLiteral("--")});
    c.rightTiles.push_back({speechPhrase("projector.avgStack"), number(s.avgStack)});
    c.rightTiles.push_back({speechPhrase("projector.chipCount"), number(s.chipCount)});
    c.potTile =
        s.guarantee > 0 && !s.prizesFinalized
            ? ProjectorTile{speechPhrase("prizes.guarantee"), formatMoney(s.guarantee, s.currency), true}
            : pot;
}
}  // namespace

QString projectorBlinds(double smallBlind, double bigBlind) {
    return number(smallBlind) + QStringLiteral(" / ") + number(bigBlind);
}

TournamentProjectorContent tournamentProjectorContent(const ProjectorSnapshot& snapshot) {
    TournamentProjectorContent c;
    c.accent = projectorAccentColor(snapshot.accentColor);
    c.warning = projectorWarning(snapshot.timeRemainingMs);
    c.stateColor = projectorStateColor(c.warning, c.accent);
    c.title = snapshot.tournamentName.isEmpty() ? speechPhrase("brand.title") : snapshot.tournamentName;
    const Level* current = snapshot.currentLevel();
    if (current == nullptr) {
        c.showsEmptyScreen = true;
        c.emptyText = speechPhrase("projector.noLevels");
        return c;
    }
    fillLeftColumn(snapshot, *current, c);
    fillCentre(snapshot, *current, c);
    fillRightColumn(snapshot, c);
    return c;
}

CashProjectorContent cashProjectorContent(const ProjectorSnapshot& snapshot) {
    CashProjectorContent c;
    c.accent = projectorAccentColor(snapshot.accentColor);
    c.title = speechPhrase("projector.cashGame");
    if (snapshot.isOnBreak) {
        c.breakBanner = speechPhrase("projector.break");
    }
    c.sessionLabel = speechPhrase("projector.sessionTime");
    c.sessionTime = formatClock(static_cast<double>(std::max<qint64>(0, snapshot.sessionElapsedMs) / 1000));
    c.blindsLabel = speechPhrase("projector.blinds");
    c.blinds = projectorBlinds(snapshot.cashSmallBlind, snapshot.cashBigBlind);
    c.players = {speechPhrase("projector.players"), number(snapshot.playersIn)};
    if (snapshot.timeToNextBreakMs > 0) {
        const QString countdown = formatCountdown(static_cast<double>(snapshot.timeToNextBreakMs));
        c.breakTileIsBreak = snapshot.isOnBreak;
        c.breakTile = {
            snapshot.isOnBreak ? speechPhrase("projector.break") : speechPhrase("projector.nextBreakIn"),
            countdown};
    }
    return c;
}
