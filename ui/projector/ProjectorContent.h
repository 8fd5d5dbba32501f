#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "ui/projector/ProjectorColors.h"
#include "ui/projector/ProjectorSnapshot.h"

// What the projector shows for a snapshot, worked out without painting: every text in the fixed wording of
// the snapshot's room language and numbers in that language's format, and the colours that carry meaning.
// The painters only place it; the live view sends the same texts to the phones.

// One statistic: an upper-case label over a large value.
struct ProjectorTile {
    QString label;
    QString value;
    bool large = false;

    friend bool operator==(const ProjectorTile&, const ProjectorTile&) = default;
};

struct ProjectorRebuyRow {
    bool isAddon = false;  // badge "A" (blue) for an add-on, "R" (green) for a rebuy
    QString name;
    QString price;  // money
    QString chips;  // a number

    friend bool operator==(const ProjectorRebuyRow&, const ProjectorRebuyRow&) = default;
};

struct ProjectorPrizeRow {
    int place = 1;
    QString placeText;  // "1 місце", "1st"
    QString amount;
    QColor placeColor;

    friend bool operator==(const ProjectorPrizeRow&, const ProjectorPrizeRow&) = default;
};

// What stands under the ring.
enum class ProjectorCentre { Blinds, Break, RegistrationClose };
// The "next" line: nothing, or the kind of the entry that follows.
enum class ProjectorNext { None, Blinds, Break, RegistrationClose };

struct TournamentProjectorContent {
    // No entry at the snapshot's index: the empty-structure screen instead of everything below.
    bool showsEmptyScreen = false;
    QString emptyText;

    QColor accent;
    ProjectorWarning warning = ProjectorWarning::Normal;
    QColor stateColor;
    QString title;
    // "ПАУЗА" over the countdown while the clock is paused, else empty.
    QString paused;
    // The sign every amount below ends with.
    QString currency;

    // Left column.
    std::vector<ProjectorTile> leftTiles;
    QString lateRegLabel;  // empty: no late-registration countdown
    QString lateRegCountdown;
    QString registrationClosed;  // empty: not shown
    std::vector<ProjectorRebuyRow> rebuyRows;

    // Centre: the ring and what stands under it.
    QString countdown;
    QColor digitColor;
    double progress = 0;  // 1 at the entry's start, 0 at its end
    bool showsProgressDot = false;
    bool pulses = false;
    ProjectorCentre centre = ProjectorCentre::Blinds;
    QString centreLabel;  // "Блайнди", "ПЕРЕРВА" or "ЗАКРИТТЯ РЕЄСТРАЦІЇ"
    QString centreValue;  // the blinds; under the marker "Адд-они доступні"
    QString centreAnte;   // "Анте: 100"; empty without an ante
    ProjectorNext next = ProjectorNext::None;
    QString nextText;  // "Далі: 200 / 400"
    QString nextAnte;

    // Right column: the final prizes, or the running figures.
    std::vector<ProjectorPrizeRow> prizes;  // empty: the figures
    QString prizesHeading;
    std::vector<ProjectorTile> rightTiles;
    ProjectorTile potTile;  // the large tile at the bottom
};

struct CashProjectorContent {
    QColor accent;
    QString title;
    QString breakBanner;  // "ПЕРЕРВА" while on a break, else empty
    QString paused;       // "ПАУЗА" over the session time while the clock is paused, else empty
    QString sessionLabel;
    QString sessionTime;
    QString blindsLabel;
    QString blinds;
    ProjectorTile players;
    // The bottom row's second item: the time to the next break, or the break time left; empty label: none.
    ProjectorTile breakTile;
    bool breakTileIsBreak = false;
};

// "15 000 / 30 000"; "15,000 / 30,000" in English.
QString projectorBlinds(double smallBlind, double bigBlind, RoomLanguage language);

TournamentProjectorContent tournamentProjectorContent(const ProjectorSnapshot& snapshot);
CashProjectorContent cashProjectorContent(const ProjectorSnapshot& snapshot);
