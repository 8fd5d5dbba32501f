/*
 * Checks what the projector shows at three depths, from plain values up to the running
 * application. The content tests pass a snapshot, mostly built by game(), through
 * tournamentProjectorContent or cashProjectorContent and compare texts, colours and tiles without
 * a window. The backdrop test checks pixel arithmetic on a picture made in memory. The screen
 * tests feed snapshots to a shown widget whose host is a fake, so the picture reply has to be
 * registered before the screen exists. The last test starts the application services on a
 * temporary folder and turns the snapshots they emit into content again.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeHostCommands.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestLevels.h"
#include "tests/support/TestServices.h"
#include "ui/clock/sound/DataUrl.h"
#include "ui/core/AppContext.h"
#include "ui/core/Format.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/projector/ProjectorColors.h"
#include "ui/projector/ProjectorContent.h"
#include "ui/projector/ProjectorSync.h"
#include "ui/projector/views/CashProjectorView.h"
#include "ui/projector/views/ProjectorBackdrop.h"
#include "ui/projector/views/ProjectorScreen.h"
#include "ui/projector/views/ProjectorView.h"

namespace {

// Amounts are expected to group their thousands with this no-break space. An ordinary space looks
// the same in a failure message but compares unequal.
const QChar kNbsp(0x00A0);

// A game on its second entry (a 20-minute level of 15000/30000 with ante 5000), a break and the marker after.
ProjectorSnapshot game(qint64 remainingMs = 600'000) {
    ProjectorSnapshot s;
    s.tournamentName = QStringLiteral("Friday Deepstack");
    // Level durations are in seconds while the remaining time is in milliseconds: 1200 here is
    // 1,200,000 ms on the clock, so the default 600'000 is exactly half a level.
    s.levels = {testLevel(LevelType::Blind, 1200, 10000, 20000),
                testLevel(LevelType::Blind, 1200, 15000, 30000, 5000), testLevel(LevelType::Break, 600),
                testLevel(LevelType::RegistrationClose, 60)};
    // Counted from zero: index 1 is the second blind level, index 2 the break and index 3 the
    // registration marker. Tests move through the structure by changing this field.
    s.currentLevelIndex = 1;
    s.timeRemainingMs = remainingMs;
    s.currency = QStringLiteral("₴");
    s.totalPot = 72000;
    return s;
}

// Writes expected amounts readably: each underscore becomes a no-break space and ordinary spaces
// stay as they are. "15_000 / 30_000" therefore has no-break spaces inside the numbers and plain
// ones around the slash.
QString nb(const char* text) {
    return QString::fromUtf8(text).replace(QLatin1Char('_'), kNbsp);
}

TEST(ProjectorContentTest, NoCurrentEntryShowsTheEmptyStructureScreen) {
    EXPECT_TRUE(tournamentProjectorContent(ProjectorSnapshot{}).showsEmptyScreen);
    EXPECT_EQ(tournamentProjectorContent(ProjectorSnapshot{}).emptyText,
              QStringLiteral("Додайте рівні блайндів"));
    ProjectorSnapshot pastTheEnd = game();
    // One past the last of the four entries (0 to 3), so there is no level to show although the
    // list is not empty.
    pastTheEnd.currentLevelIndex = 4;
    EXPECT_TRUE(tournamentProjectorContent(pastTheEnd).showsEmptyScreen);
    EXPECT_FALSE(tournamentProjectorContent(game()).showsEmptyScreen);
}

// Pins both edges of each warning band. A threshold belongs to the more urgent side: 60'000 is
// already the last minute and 30'000 already the last half minute, while 30'001 is not. At 0 the
// state returns to normal, so an ended level does not stay red and pulsing.
TEST(ProjectorContentTest, DigitsRingAndGlowsChangeColourWithTheWarningState) {
    const QColor blue(0x3b, 0x82, 0xf6);
    const struct {
        qint64 remainingMs;
        ProjectorWarning warning;
        QColor digits;
        QColor state;
        bool pulses;
    } cases[] = {
        {61'000, ProjectorWarning::Normal, Qt::white, blue, false},
        {60'000, ProjectorWarning::LastMinute, QColor(0xea, 0xb3, 0x08), QColor(0xea, 0xb3, 0x08), false},
        {30'001, ProjectorWarning::LastMinute, QColor(0xea, 0xb3, 0x08), QColor(0xea, 0xb3, 0x08), false},
        {30'000, ProjectorWarning::LastHalfMinute, QColor(0xef, 0x44, 0x44), QColor(0xef, 0x44, 0x44), true},
        {0, ProjectorWarning::Normal, Qt::white, blue, false},
    };
    for (const auto& c : cases) {
        ProjectorSnapshot s = game(c.remainingMs);
        // Blue differs from the fallback green, so the normal rows prove that the state colour
        // follows the chosen accent. In the warning rows the yellow or red has to win over it.
        s.accentColor = QStringLiteral("blue");
        const TournamentProjectorContent content = tournamentProjectorContent(s);
        EXPECT_EQ(content.warning, c.warning) << c.remainingMs;
        EXPECT_EQ(content.digitColor, c.digits) << c.remainingMs;
        EXPECT_EQ(content.stateColor, c.state) << c.remainingMs;
        EXPECT_EQ(content.pulses, c.pulses) << c.remainingMs;
    }
    // An ended level has an empty ring, and the dot that marks the ring's end is hidden with it.
    const TournamentProjectorContent ended = tournamentProjectorContent(game(0));
    EXPECT_EQ(ended.progress, 0);
    EXPECT_FALSE(ended.showsProgressDot);
    EXPECT_EQ(ended.countdown, QStringLiteral("00:00"));
    // 600 s left of a 1200 s level: progress is the share that remains, so it falls from 1 to 0.
    EXPECT_DOUBLE_EQ(tournamentProjectorContent(game(600'000)).progress, 0.5);
}

TEST(ProjectorContentTest, AccentTableFallsBackToGreen) {
    EXPECT_EQ(projectorAccentColor(QStringLiteral("green")), QColor(0x22, 0xc5, 0x5e));
    EXPECT_EQ(projectorAccentColor(QStringLiteral("purple")), QColor(0xa8, 0x55, 0xf7));
    // A name the table does not have gives the same colour as "green" instead of an invalid one.
    EXPECT_EQ(projectorAccentColor(QStringLiteral("teal")), QColor(0x22, 0xc5, 0x5e));
}

TEST(ProjectorContentTest, BlindLevelShowsGroupedBlindsTheAnteAndTheBreakThatFollows) {
    const TournamentProjectorContent c = tournamentProjectorContent(game());
    EXPECT_EQ(c.title, QStringLiteral("Friday Deepstack"));
    EXPECT_EQ(c.centre, ProjectorCentre::Blinds);
    EXPECT_EQ(c.centreLabel, QStringLiteral("Блайнди"));
    EXPECT_EQ(c.centreValue, nb("15_000 / 30_000"));
    EXPECT_EQ(c.centreAnte, nb("Анте: 5_000"));
    // The entry after index 1 is the 600-second break, which the text gives as 10 minutes.
    EXPECT_EQ(c.next, ProjectorNext::Break);
    EXPECT_EQ(c.nextText, QStringLiteral("Далі: перерва (10 хв)"));
    ASSERT_FALSE(c.leftTiles.empty());
    // The round is the number of blind levels up to the current one, here two.
    EXPECT_EQ(c.leftTiles[0], (ProjectorTile{QStringLiteral("Раунд"), QStringLiteral("2")}));
}

TEST(ProjectorContentTest, OnABreakTheRoundTileAndTheCentreReadPererva) {
    ProjectorSnapshot s = game();
    // A break has no round number, so its word takes the place of the number in the round tile as
    // well as in the centre.
    s.currentLevelIndex = 2;
    const TournamentProjectorContent c = tournamentProjectorContent(s);
    EXPECT_EQ(c.leftTiles[0].value, QStringLiteral("ПЕРЕРВА"));
    EXPECT_EQ(c.centre, ProjectorCentre::Break);
    EXPECT_EQ(c.centreLabel, QStringLiteral("ПЕРЕРВА"));
    EXPECT_EQ(c.nextText, QStringLiteral("Далі: закриття реєстрації"));

    s.currentLevelIndex = 3;  // the marker: the round is the last blind level's number
    const TournamentProjectorContent marker = tournamentProjectorContent(s);
    EXPECT_EQ(marker.leftTiles[0].value, QStringLiteral("2"));
    EXPECT_EQ(marker.centreLabel, QStringLiteral("ЗАКРИТТЯ РЕЄСТРАЦІЇ"));
    EXPECT_EQ(marker.centreValue, QStringLiteral("Адд-они доступні"));
    // The marker is the last entry, so nothing follows it.
    EXPECT_EQ(marker.next, ProjectorNext::None);
}

TEST(ProjectorContentTest, GuaranteeStandsUntilThePrizesAreFinalized) {
    ProjectorSnapshot s = game();
    s.guarantee = 50000;
    // The pot is above the guarantee on purpose: the tile must still show 50 000 and not the
    // larger sum until the prizes are final.
    s.totalPot = 80000;
    TournamentProjectorContent c = tournamentProjectorContent(s);
    EXPECT_EQ(c.potTile, (ProjectorTile{QStringLiteral("Гарант"), nb("50_000₴"), true}));
    EXPECT_TRUE(c.prizes.empty());
    EXPECT_EQ(c.rightTiles.front().value, QStringLiteral("--")) << "no break after this level";

    s.prizesFinalized = true;
    // The two payouts add up to the pot of 80000. Once they are final, the same tile changes both
    // its label and its amount from the guarantee to the prize pool.
    s.finalPayouts = {FinalPayout{1, 48000}, FinalPayout{2, 32000}};
    c = tournamentProjectorContent(s);
    ASSERT_EQ(c.prizes.size(), 2u);
    EXPECT_EQ(c.prizesHeading, QStringLiteral("Призи"));
    EXPECT_EQ(c.prizes[0].placeText, QStringLiteral("1 місце"));
    EXPECT_EQ(c.prizes[0].amount, nb("48_000₴"));
    EXPECT_EQ(c.prizes[0].placeColor, ProjectorColors::gold);
    EXPECT_EQ(c.prizes[1].placeColor, ProjectorColors::lightGrey);
    EXPECT_EQ(c.potTile, (ProjectorTile{QStringLiteral("Призовий фонд"), nb("80_000₴"), true}));
}

TEST(ProjectorContentTest, LeftColumnShowsLateRegistrationOrItsEndAndOnlyAddOnsOnceClosed) {
    ProjectorSnapshot s = game();
    s.totalRebuys = 4;
    s.totalAddons = 3;
    // 1,500,000 ms is 25 minutes, expected below as "25:00".
    s.lateRegRemainingMs = 1'500'000;
    s.lateRegistrationLevels = 6;
    // One ordinary rebuy and one add-on, so that closing registration has a row to drop and a row
    // to keep.
    s.rebuyTypes = {RebuyType{QStringLiteral("r"), QStringLiteral("Rebuy x2"), 400, 30000, false},
                    RebuyType{QStringLiteral("a"), QStringLiteral("Add-on"), 200, 20000, true}};
    TournamentProjectorContent open = tournamentProjectorContent(s);
    EXPECT_EQ(open.leftTiles.size(), 4u) << "round, entries, players in, rebuys; add-ons only once closed";
    EXPECT_EQ(open.lateRegLabel, QStringLiteral("Пізня реєстрація"));
    EXPECT_EQ(open.lateRegCountdown, QStringLiteral("25:00"));
    EXPECT_TRUE(open.registrationClosed.isEmpty());
    EXPECT_EQ(open.rebuyRows.size(), 2u);

    // The same snapshot with registration over. The countdown gives way to the closing text, the
    // add-on count joins the left column as its last tile, and the ordinary rebuy is no longer
    // offered.
    s.registrationOpen = false;
    s.lateRegRemainingMs = 0;
    const TournamentProjectorContent closed = tournamentProjectorContent(s);
    EXPECT_EQ(closed.leftTiles.back(), (ProjectorTile{QStringLiteral("Адд-они"), QStringLiteral("3")}));
    EXPECT_EQ(closed.registrationClosed, QStringLiteral("РЕЄСТРАЦІЮ ЗАКРИТО"));
    ASSERT_EQ(closed.rebuyRows.size(), 1u);
    EXPECT_TRUE(closed.rebuyRows[0].isAddon);
    EXPECT_EQ(closed.rebuyRows[0].price, QStringLiteral("200₴"));
    EXPECT_EQ(closed.rebuyRows[0].chips, nb("20_000"));
}

TEST(ProjectorContentTest, CashAtTwoHoursFiveShowsTheBreakAndItsTimeLeft) {
    ProjectorSnapshot s;
    s.gameMode = QStringLiteral("cash");
    // 7200 s are two hours and 300 s five minutes. The 999 ms left over are dropped: rounding up
    // would show 2:05:01.
    s.sessionElapsedMs = 7'500'999;
    s.isOnBreak = true;
    // During a break this is the time until the break ends, which is why the tile carries the
    // break's label with 10:00 under it.
    s.timeToNextBreakMs = 600'000;
    s.cashSmallBlind = 1000;
    s.cashBigBlind = 2000;
    s.playersIn = 9;
    const CashProjectorContent c = cashProjectorContent(s);
    EXPECT_EQ(c.title, QStringLiteral("Кеш-гра"));
    EXPECT_EQ(c.breakBanner, QStringLiteral("ПЕРЕРВА"));
    EXPECT_EQ(c.sessionTime, QStringLiteral("2:05:00"));
    EXPECT_EQ(c.blinds, nb("1_000 / 2_000"));
    EXPECT_EQ(c.players, (ProjectorTile{QStringLiteral("Гравців"), QStringLiteral("9")}));
    EXPECT_TRUE(c.breakTileIsBreak);
    EXPECT_EQ(c.breakTile, (ProjectorTile{QStringLiteral("ПЕРЕРВА"), QStringLiteral("10:00")}));

    s.isOnBreak = false;
    s.timeToNextBreakMs = 0;  // breaks off
    const CashProjectorContent noBreaks = cashProjectorContent(s);
    EXPECT_TRUE(noBreaks.breakBanner.isEmpty());
    // An empty label is how the content says there is no break tile to draw.
    EXPECT_TRUE(noBreaks.breakTile.label.isEmpty());
}

TEST(ProjectorBackdropTest, ThePictureIsDesaturatedDarkenedAndCoversTheWindow) {
    // Four times as wide as high and put into a square window, so the result has the right size
    // only if it is fitted to the window instead of keeping the picture's own shape.
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(QColor(200, 100, 0));
    const QImage treated = ProjectorBackdrop::treatedPicture(picture, QSize(200, 200));
    ASSERT_EQ(treated.size(), QSize(200, 200));
    // The picture has one colour throughout, so scaling and cropping cannot change this pixel and
    // the colour treatment alone decides its value.
    const QColor pixel = treated.pixelColor(100, 100);
    // Grey 113.9: red half-way towards it and then at 40 %.
    EXPECT_NEAR(pixel.red(), (113.9 + (200 - 113.9) * 0.5) * 0.4, 1.5);
    // Blue starts at 0: half-way to the grey is 56.95, and 40 % of that is about 22.8. The
    // tolerance allows for channels rounded to whole numbers.
    EXPECT_NEAR(pixel.blue(), (113.9 * 0.5) * 0.4, 1.5);
}

// Gives each test a visible screen that has already received its stored picture from the fake
// host.
class ProjectorScreenTest : public ::testing::Test {
protected:
    ProjectorScreenTest() {
        // Set before the screen is made, because the screen asks for its picture while it starts.
        // A reply registered later could miss that request.
        host.reply(QStringLiteral("load_projector_background"), Result<Json>::ok(Json(storedPicture())));
        screen = std::make_unique<ProjectorScreen>(host);
        screen->resize(1280, 720);
        screen->show();
        // The tests read background() straight away, so the pending request has to be answered
        // before they begin.
        FakeHostCommands::settle();
    }

    // Builds a small picture as a PNG data URL. It is called once for the reply and again for the
    // comparison, so it has to give the same text both times; a fixed size and a single colour see
    // to that.
    static std::string storedPicture() {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return encodeDataUrl(QStringLiteral("image/png"), png).toStdString();
    }

    // Declared before the screen: members are destroyed in reverse order, so the host outlives the
    // screen that was given it.
    FakeHostCommands host;
    std::unique_ptr<ProjectorScreen> screen;
};

TEST_F(ProjectorScreenTest, StartsEmptyWithTheStoredPictureThenFollowsWhatItIsSent) {
    // One request, not one per view or per show.
    EXPECT_EQ(host.callsOf(QStringLiteral("load_projector_background")).size(), 1u);
    EXPECT_EQ(screen->background().toStdString(), storedPicture());
    EXPECT_TRUE(screen->tournamentView()->content().showsEmptyScreen);

    screen->showSnapshot(game());
    EXPECT_FALSE(screen->showsCash());
    EXPECT_EQ(screen->tournamentView()->content().countdown, QStringLiteral("10:00"));

    ProjectorSnapshot cash;
    // The game mode alone decides which view is up; the rest of this snapshot keeps its defaults.
    cash.gameMode = QStringLiteral("cash");
    screen->showSnapshot(cash);
    // An empty text removes the picture.
    screen->setBackground(QString());
    EXPECT_TRUE(screen->showsCash());
    EXPECT_TRUE(screen->background().isEmpty());
    // Grabbing renders the widget, so the cash view is really painted here without a picture
    // behind it.
    EXPECT_FALSE(screen->grab().isNull());
}

TEST_F(ProjectorScreenTest, ShowsExactlyWhatEachSnapshotSaysOnArrival) {
    // Includes times between whole seconds and a jump to 0. Each must appear as soon as it
    // arrives, without easing from the previous one or waiting for a tick.
    for (const qint64 remaining : {600'000, 599'900, 61'000, 59'950, 29'999, 0}) {
        screen->showSnapshot(game(remaining));
        EXPECT_EQ(screen->tournamentView()->content().countdown,
                  formatCountdown(static_cast<double>(remaining)));
        // The snapshot keeps the exact milliseconds, although the countdown shows whole seconds.
        EXPECT_EQ(screen->snapshot().timeRemainingMs, remaining);
    }
}

// The interface language is the operator's: switching it in the running application leaves every text and
// number on the projector as the room's language has them.
TEST(ProjectorInTheApplicationTest, SwitchingTheInterfaceLanguageChangesNothingOnTheProjector) {
    TempDataDir data;
    FakeClock clock;
    AppServices services(testServicesOptions(data, clock));
    AppContext& context = services.context();
    std::vector<ProjectorSnapshot> sent;
    // The signal is where the application hands a snapshot over, so the test sees what a projector
    // window would receive.
    QObject::connect(&services.projectorSync(), &ProjectorSync::snapshotSent,
                     [&sent](const ProjectorSnapshot& snapshot) { sent.push_back(snapshot); });
    context.timer->startTimer(600'000);
    // Started and then paused, so the paused text is part of what is compared and the remaining
    // time stands still.
    context.timer->pauseTimer();
    for (const RoomLanguage room : {RoomLanguage::Ukrainian, RoomLanguage::English}) {
        context.settings->setRoomLanguage(room);
        context.settings->setProjectorOpen(true);
        std::vector<TournamentProjectorContent> seen;
        // Returning to the first language also catches a text that changes on the way back.
        for (const QString lang : {QStringLiteral("ru"), QStringLiteral("en"), QStringLiteral("ru")}) {
            context.language->setLang(lang);
            // Closing first makes the next call a real opening, which produces a fresh snapshot
            // after the language change. Without it, sent.back() could be one from before the
            // switch.
            context.settings->setProjectorOpen(false);
            context.settings->setProjectorOpen(true);  // sends one snapshot at once
            ASSERT_FALSE(sent.empty());
            EXPECT_EQ(sent.back().language, room);
            seen.push_back(tournamentProjectorContent(sent.back()));
        }
        // Contents are compared with the first of the same room language, so any difference comes
        // from the interface language.
        for (const TournamentProjectorContent& content : seen) {
            EXPECT_EQ(content.centreLabel, seen.front().centreLabel);
            EXPECT_EQ(content.leftTiles, seen.front().leftTiles);
            EXPECT_EQ(content.rightTiles, seen.front().rightTiles);
            EXPECT_EQ(content.potTile, seen.front().potTile);
            EXPECT_EQ(content.paused, seen.front().paused);
        }
        // Equal contents could still all be in the wrong language, so two texts are also checked
        // against the room's own words.
        EXPECT_EQ(seen.front().centreLabel,
                  room == RoomLanguage::English ? QStringLiteral("Blinds") : QStringLiteral("Блайнди"));
        EXPECT_EQ(seen.front().paused,
                  room == RoomLanguage::English ? QStringLiteral("PAUSED") : QStringLiteral("ПАУЗА"));
        // Leaves the projector closed, so the next room language starts from the same state as the
        // first.
        context.settings->setProjectorOpen(false);
    }
}

}  // namespace
