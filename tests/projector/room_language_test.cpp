// The room reads the projector and the live view in its own language: the texts, the numbers and the places
// of the prize list follow the snapshot's language, never the interface's.
#include <gtest/gtest.h>

#include "tests/support/TestLevels.h"
#include "ui/projector/LiveViewMessage.h"
#include "ui/projector/ProjectorContent.h"
#include "ui/projector/RoomFormat.h"

namespace {

// The no-break space keeps a grouped number or an amount from being split across two lines.
const QChar kRoomNbsp(0x00A0);

// Lets the expected texts show no-break spaces visibly: "15_000 / 30_000" gets them inside the two
// numbers, while the spaces around the slash stay ordinary. Every underscore is replaced, so an
// expected text can't contain a real one.
QString withNbsp(const char* text) {
    return QString::fromUtf8(text).replace(QLatin1Char('_'), kRoomNbsp);
}

// A level of 15000/30000 with ante 5000, a break after it; 128 players, the prizes finalized.
ProjectorSnapshot roomGame(RoomLanguage language) {
    ProjectorSnapshot s;
    s.language = language;
    // Durations are in seconds, so the break of 600 is what the content later announces as 10
    // minutes.
    s.levels = {testLevel(LevelType::Blind, 1200, 15000, 30000, 5000), testLevel(LevelType::Break, 600)};
    s.timeRemainingMs = 600'000;
    s.totalEntries = 128;
    s.playersIn = 97;
    s.chipCount = 2'560'000;
    s.currency = QStringLiteral("$");
    s.totalPot = 128'000;
    // Set so that the pause label has a text to compare; it is empty while the clock runs.
    s.isPaused = true;
    return s;
}

// Ukrainian and Russian group digits with a no-break space and use a decimal comma, English uses a
// comma and a point: 1234.5 becomes "1_234,5" in Russian. Values below a thousand get no
// separator, and a fraction appears only where there is one.
TEST(RoomFormatTest, NumbersAndMoneyInTheRoomsOwnFormat) {
    const struct {
        RoomLanguage language;
        double value;
        const char* number;
    } cases[] = {
        {RoomLanguage::Ukrainian, 15000, "15_000"},
        {RoomLanguage::Russian, 15000, "15_000"},
        {RoomLanguage::English, 15000, "15,000"},
        {RoomLanguage::English, 1'234'567, "1,234,567"},
        {RoomLanguage::Russian, 1'234'567, "1_234_567"},
        {RoomLanguage::English, 999, "999"},
        {RoomLanguage::English, 2.5, "2.5"},
        {RoomLanguage::Ukrainian, 2.5, "2,5"},
        {RoomLanguage::Russian, 1234.5, "1_234,5"},
        {RoomLanguage::English, -4500, "-4,500"},
        {RoomLanguage::English, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(roomNumber(c.value, c.language), withNbsp(c.number));
        // The currency sign follows the number with no space in every language, also after a
        // negative amount: -4500 in English gives "-4,500₴".
        EXPECT_EQ(roomMoney(c.value, QStringLiteral("₴"), c.language),
                  withNbsp(c.number) + QStringLiteral("₴"));
    }
}

// English endings depend on the last two digits, not just the last one: 11, 12, 13 and 112 take
// "th" although they end in 1, 2 or 3, while 21 goes back to "st". Ukrainian and Russian put one
// unchanging word after the number.
TEST(RoomFormatTest, PrizePlacesReadNaturally) {
    const struct {
        RoomLanguage language;
        int place;
        const char* text;
    } cases[] = {
        {RoomLanguage::Ukrainian, 1, "1 місце"}, {RoomLanguage::Russian, 2, "2 место"},
        {RoomLanguage::English, 1, "1st"},       {RoomLanguage::English, 2, "2nd"},
        {RoomLanguage::English, 3, "3rd"},       {RoomLanguage::English, 4, "4th"},
        {RoomLanguage::English, 11, "11th"},     {RoomLanguage::English, 12, "12th"},
        {RoomLanguage::English, 13, "13th"},     {RoomLanguage::English, 21, "21st"},
        {RoomLanguage::English, 112, "112th"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roomPlaceText(c.place, c.language), QString::fromUtf8(c.text));
    }
}

// Runs the same game through the tournament content, the cash content and the live view message in
// each language, so a label translated in one place but not in another fails here.
TEST(RoomFormatTest, TheProjectorSpeaksTheSnapshotsLanguage) {
    const struct {
        RoomLanguage language;
        const char* blindsLabel;
        const char* blinds;
        const char* ante;
        const char* totalPlayers;
        const char* chips;
        const char* next;
        const char* pot;
        const char* paused;
    } cases[] = {
        {RoomLanguage::Ukrainian, "Блайнди", "15_000 / 30_000", "Анте: 5_000", "Всього гравців", "2_560_000",
         "Далі: перерва (10 хв)", "128_000$", "ПАУЗА"},
        {RoomLanguage::Russian, "Блайнды", "15_000 / 30_000", "Анте: 5_000", "Всего игроков", "2_560_000",
         "Далее: перерыв (10 мин)", "128_000$", "ПАУЗА"},
        {RoomLanguage::English, "Blinds", "15,000 / 30,000", "Ante: 5,000", "Total players", "2,560,000",
         "Next: break (10 min)", "128,000$", "PAUSED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blindsLabel);
        const TournamentProjectorContent content = tournamentProjectorContent(roomGame(c.language));
        EXPECT_EQ(content.centreLabel, QString::fromUtf8(c.blindsLabel));
        EXPECT_EQ(content.centreValue, withNbsp(c.blinds));
        EXPECT_EQ(content.centreAnte, withNbsp(c.ante));
        // Tiles are picked by position, so reordering them in the content breaks this check and
        // the chip count below even when the texts are right.
        EXPECT_EQ(content.leftTiles[1].label, QString::fromUtf8(c.totalPlayers));
        EXPECT_EQ(content.rightTiles[2].value, withNbsp(c.chips));
        EXPECT_EQ(content.nextText, withNbsp(c.next));
        EXPECT_EQ(content.potTile.value, withNbsp(c.pot));
        EXPECT_EQ(content.currency, QStringLiteral("$"));  // what the painters split the amounts by
        EXPECT_EQ(content.paused, QString::fromUtf8(c.paused));

        // The same snapshot switched to cash; it keeps the pause flag, so both modes must show the
        // same word for the blinds and for the pause.
        ProjectorSnapshot cash = roomGame(c.language);
        cash.gameMode = QStringLiteral("cash");
        cash.cashSmallBlind = 1000;
        cash.cashBigBlind = 2000;
        const CashProjectorContent cashContent = cashProjectorContent(cash);
        EXPECT_EQ(cashContent.blindsLabel, QString::fromUtf8(c.blindsLabel));
        EXPECT_EQ(cashContent.paused, QString::fromUtf8(c.paused));

        // The live view carries the same words and names the language for the page's own notices.
        const Json message = liveViewMessage(roomGame(c.language));
        EXPECT_EQ(message["language"], roomLanguageId(c.language).toStdString());
        EXPECT_EQ(message["tournament"]["paused"], QString::fromUtf8(c.paused).toStdString());
        // JSON strings hold UTF-8, the same bytes as the literal in the table, so no conversion
        // through QString is needed.
        EXPECT_EQ(message["tournament"]["centreLabel"], std::string(c.blindsLabel));
    }
}

// Checks the pause label in both modes with the flag cleared, since each mode builds its own
// content.
TEST(RoomFormatTest, ARunningClockShowsNoPause) {
    ProjectorSnapshot running = roomGame(RoomLanguage::English);
    running.isPaused = false;
    EXPECT_TRUE(tournamentProjectorContent(running).paused.isEmpty());
    running.gameMode = QStringLiteral("cash");
    EXPECT_TRUE(cashProjectorContent(running).paused.isEmpty());
    // The key is expected with an empty string rather than null or left out, so the page can read
    // it as text in either state.
    EXPECT_EQ(liveViewMessage(running)["cash"]["paused"], "");
}

}  // namespace
