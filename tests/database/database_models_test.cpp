/*
 * Checks what the player list, the leaderboard and the game record list show, along with the
 * helpers that format their texts and tidy the player form. The DatabaseModels tests change a
 * DatabaseStore over fake files and read the outcome through model roles, so a change has to reach
 * the model without the test telling it. The remaining tests need no store and pass records or
 * field values straight in. A QAbstractItemModelTester in Fatal mode is attached to each model
 * before the test changes anything in it, and it aborts the run when a row notice does not fit the
 * rows.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTimeZone>

#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/GameRecords.h"
#include "ui/club/DatabaseFormat.h"
#include "ui/club/DatabaseStore.h"
#include "ui/database/DbPlayerListModel.h"
#include "ui/database/GameRecordListModel.h"
#include "ui/database/LeaderboardModel.h"
#include "ui/database/PlayerForm.h"
#include "ui/i18n/TextLookup.h"

namespace {
using Files = FakeRecordFiles;
constexpr RecordFile kFile = RecordFile::PlayerDatabase;

// Builds a record with a fixed tournament name. The numbers are money spent, prize and rating
// points, in that order; std::nullopt stands for a game with no placement.
GameRecord game(std::optional<int> placement, double spent, double prize, int points, qint64 date = 0) {
    return gameRecord(placement, spent, prize, points, QStringLiteral("Пятница"), date);
}

// A loaded store over a host that answers at once.
class DatabaseModels : public ::testing::Test {
protected:
    // The replies are set before loadFromDisk() asks for them, and settle() comes last so that the
    // load is over when a test begins. The empty JSON object gives a store without players; the
    // save reply serves the changes the tests make.
    DatabaseModels() {
        files.replyLoad(kFile, Files::fileText("{}"));
        files.replySave(kFile, Files::saved());
        store.loadFromDisk();
        FakeRecordFiles::settle();
    }

    // Returns the id the store gave the new player, which games, adjustments and row lookups then
    // use as the key.
    QString add(const char* name, const char* nickname = "", const char* phone = "") {
        return store
            .addDbPlayer(QString::fromUtf8(name), QString::fromUtf8(nickname), QString::fromUtf8(phone))
            .value()
            .id;
    }

    // Reads the display text in row order, so a comparison checks the order as well as the
    // content.
    static QStringList names(const QAbstractItemModel& model) {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            shown.append(model.index(row, 0).data().toString());
        }
        return shown;
    }

    // The store is built from the files and the clock, so both stand before it: members are
    // created in this order and destroyed in reverse.
    FakeRecordFiles files;
    FakeClock clock;
    DatabaseStore store{files, clock};
};

TEST_F(DatabaseModels, TheListFiltersByNameNicknameAndPhoneAndCarriesTheRowFigures) {
    DbPlayerListModel model(store, TextLookup());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QString ivan = add("иван", "", "+380671112233");
    add("Пётр", "ивушка");
    add("Anna", "", "050 067 12");
    add("Олег");
    // Two games and one adjustment give every figure read below: rating 25 + 0 - 5 = 20, and net
    // result 1200 - (500 + 300) = 400.
    ASSERT_TRUE(store.addGameRecord(ivan, game(1, 500, 1200, 25)));
    ASSERT_TRUE(store.addGameRecord(ivan, game(std::nullopt, 300, 0, 0)));
    ASSERT_TRUE(store.adjustRating(ivan, -5));

    // The query is trimmed and ignores case: "  ИВ " finds иван by name and Пётр by the nickname
    // ивушка. "067" finds иван inside +380671112233 and Anna in 050 067 12. Matches keep the order
    // of addition.
    const struct {
        const char* query;
        QStringList expected;
    } cases[] = {
        {"", {"иван", "Пётр", "Anna", "Олег"}},
        {"  ИВ ", {"иван", "Пётр"}},
        {"067", {"иван", "Anna"}},
        {"zzz", {}},
    };
    for (const auto& c : cases) {
        model.setQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(names(model), c.expected) << c.query;
    }

    model.setQuery(QString());
    const QModelIndex row = model.index(0);
    EXPECT_EQ(row.data(DbPlayerListModel::PlayerIdRole).toString(), ivan);
    // The name was stored in lower case; the initial is put in upper case for display.
    EXPECT_EQ(row.data(DbPlayerListModel::InitialRole).toString(), QStringLiteral("И"));
    EXPECT_EQ(row.data(DbPlayerListModel::PhoneRole).toString(), QStringLiteral("+380671112233"));
    EXPECT_EQ(row.data(DbPlayerListModel::RatingRole).toLongLong(), 20);
    EXPECT_EQ(row.data(DbPlayerListModel::GamesTextRole).toString(), QStringLiteral("2 игры"));
    EXPECT_EQ(row.data(DbPlayerListModel::NetResultRole).toDouble(), 400);
    EXPECT_EQ(row.data(DbPlayerListModel::NetResultTextRole).toString(), QStringLiteral("+400"));
    // Олег has no games: the count is still written out, while the net result is left blank.
    const QModelIndex idle = model.index(3);
    EXPECT_EQ(idle.data(DbPlayerListModel::GamesTextRole).toString(), QStringLiteral("0 игр"));
    EXPECT_TRUE(idle.data(DbPlayerListModel::NetResultTextRole).toString().isEmpty()) << "no net result at 0";
    EXPECT_EQ(model.rowOf(ivan), 0);
    // A row past the end gives an empty id.
    EXPECT_EQ(model.playerIdAt(99), QString());
}

TEST_F(DatabaseModels, StoreChangesMoveOnlyTheRowsConcernedSoTheCurrentRowStays) {
    const QString a = add("Андрей");
    const QString b = add("Борис");
    const QString c = add("Вадим");
    DbPlayerListModel model(store, TextLookup());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // A persistent index is moved along by row notices but becomes invalid on a model reset. Its
    // survival therefore shows that the model reported a removal and did not start afresh.
    const QPersistentModelIndex current = model.index(2);

    ASSERT_TRUE(store.removeDbPlayer(b));
    ASSERT_EQ(removed.count(), 1);
    // The arguments of rowsRemoved and rowsInserted are parent, first row and last row, so at(1)
    // is the first row. Борис stood at row 1.
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(current.row(), 1) << "Вадим's row follows the removal";

    const QString d = add("Глеб");
    ASSERT_EQ(inserted.count(), 1);
    // Two rows are left after the removal, so the new player lands at row 2, the end.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
    EXPECT_EQ(names(model), QStringList({"Андрей", "Вадим", "Глеб"}));

    // An edit that takes a player out of the search removes just that row.
    model.setQuery(QStringLiteral("а"));
    // Андрей matches by its capital А and Вадим by the letter inside; Глеб has none and drops out.
    EXPECT_EQ(names(model), QStringList({"Андрей", "Вадим"}));
    // Forgets whatever the change of query caused, so that the count below covers the rename
    // alone.
    resets.clear();
    // The patch carries just the name. Олег has no "а", so the renamed player no longer fits the
    // query still in force.
    DbPlayerPatch rename;
    rename.name = QStringLiteral("Олег");
    ASSERT_TRUE(store.updateDbPlayer(a, rename));
    EXPECT_EQ(names(model), QStringList({"Вадим"}));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(model.rowOf(c), 0);
    // Глеб is still in the store, but rowOf() looks among the shown rows and gives -1 for a player
    // the query hides.
    EXPECT_EQ(model.rowOf(d), -1);
}

TEST_F(DatabaseModels, TheLeaderboardRanksByRatingWithMedalsForTheFirstThree) {
    LeaderboardModel model(store, TextLookup());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QString first = add("Первый");
    const QString tiedEarlier = add("Ранний");
    const QString tiedLater = add("Поздний");
    add("Без игр");
    const QString negative = add("Минус");
    const QString onlyAdjusted = add("Корректировка");
    // Games go in out of rank order, so the ranking cannot come from the order of the records.
    // Корректировка never played and gets its place from an adjustment of 5 alone, while Минус,
    // with a 0-point game and an adjustment of -3, is listed below it.
    ASSERT_TRUE(store.addGameRecord(tiedEarlier, game(2, 500, 0, 10)));
    ASSERT_TRUE(store.addGameRecord(first, game(1, 500, 0, 25)));
    ASSERT_TRUE(store.addGameRecord(tiedLater, game(3, 500, 0, 10)));
    ASSERT_TRUE(store.addGameRecord(negative, game(9, 500, 0, 0)));
    ASSERT_TRUE(store.adjustRating(negative, -3));
    ASSERT_TRUE(store.adjustRating(onlyAdjusted, 5));

    EXPECT_EQ(names(model), QStringList({"Первый", "Ранний", "Поздний", "Корректировка", "Минус"}))
        << "equal ratings keep the order of addition; no games and no rating: not listed";
    // Medals follow the row and not the rating: the two players tied at 10 take silver and bronze,
    // with no shared place. From the fourth row on the rank is a plain number.
    const struct {
        int row;
        const char* rankText;
        Medal medal;
        qint64 rating;
        const char* games;
    } rows[] = {
        {0, "🥇", Medal::Gold, 25, "1 игра"},   {1, "🥈", Medal::Silver, 10, "1 игра"},
        {2, "🥉", Medal::Bronze, 10, "1 игра"}, {3, "#4", Medal::None, 5, "0 игр"},
        {4, "#5", Medal::None, -3, "1 игра"},
    };
    for (const auto& r : rows) {
        const QModelIndex index = model.index(r.row);
        EXPECT_EQ(index.data(LeaderboardModel::RankTextRole).toString(), QString::fromUtf8(r.rankText))
            << r.row;
        EXPECT_EQ(index.data(LeaderboardModel::MedalRole).toInt(), static_cast<int>(r.medal)) << r.row;
        EXPECT_EQ(index.data(LeaderboardModel::RatingRole).toLongLong(), r.rating) << r.row;
        EXPECT_EQ(index.data(LeaderboardModel::GamesTextRole).toString(), QString::fromUtf8(r.games))
            << r.row;
    }
    EXPECT_EQ(model.playerIdAt(0), first);
}

TEST(GameRecordList, ShowsTheNewestFirstWithTheTextsOfEachRow) {
    // The zone is passed in, so the dates do not depend on the machine that runs the test. Kyiv is
    // two hours ahead of UTC in winter, which makes 23:30 UTC 01:30 on the next day.
    const QTimeZone kyiv("Europe/Kyiv");
    GameRecordListModel model(TextLookup(), nullptr, kyiv);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // 31 Dec 2026 23:30 UTC is already 1 January in Kyiv.
    const qint64 newYearNight = QDateTime(QDate(2026, 12, 31), QTime(23, 30), Qt::UTC).toMSecsSinceEpoch();
    // A day has 86,400,000 ms, so this game is seven days older: 24 December 23:30 UTC, shown as
    // 25.12.2026 in Kyiv.
    GameRecord older = game(std::nullopt, 800, 0, 0, newYearNight - 86'400'000LL * 7);
    older.rebuys = 1;
    GameRecord newer = game(1, 500, 900, 25, newYearNight);
    newer.tournamentName = QStringLiteral("Main Event");
    newer.totalPlayers = 31;
    newer.rebuys = 2;
    newer.addons = 1;
    // Handed over oldest first, so the newest-first order has to come from the model.
    model.setRecords({older, newer});

    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex top = model.index(0);
    EXPECT_EQ(top.data().toString(), QStringLiteral("Main Event"));
    EXPECT_EQ(top.data(GameRecordListModel::PlacementBadgeRole).toString(), QStringLiteral("#1"));
    EXPECT_EQ(top.data(GameRecordListModel::MedalRole).toInt(), static_cast<int>(Medal::Gold));
    // The date and a divider come first, then the counts. Russian word forms depend on the number:
    // 31 takes the singular, 2 the form for a few, 12 the plural.
    EXPECT_EQ(top.data(GameRecordListModel::DetailPiecesRole).toStringList(),
              QStringList({"01.01.2027", "|", "31 игрок", "2 ребая", "1 адд-он"}));
    EXPECT_EQ(top.data(GameRecordListModel::PointsBadgeRole).toString(), QStringLiteral("+25"));
    // Prize less money spent: 900 - 500 = 400.
    EXPECT_EQ(top.data(GameRecordListModel::NetResultTextRole).toString(), QStringLiteral("+400₴"));
    EXPECT_EQ(top.data(GameRecordListModel::NetToneRole).toInt(), static_cast<int>(AmountTone::Positive));
    EXPECT_EQ(top.data(GameRecordListModel::PrizeTextRole).toString(), QStringLiteral("приз: 900₴"));

    const QModelIndex bottom = model.index(1);
    EXPECT_EQ(bottom.data(GameRecordListModel::PlacementBadgeRole).toString(), QStringLiteral("—"));
    EXPECT_EQ(bottom.data(GameRecordListModel::MedalRole).toInt(), static_cast<int>(Medal::None));
    EXPECT_EQ(bottom.data(GameRecordListModel::DetailPiecesRole).toStringList(),
              QStringList({"25.12.2026", "|", "12 игроков", "1 ребай"}))
        << "no add-ons: no add-on piece";
    // Zero points and a zero prize give empty texts, not "+0" or "0₴".
    EXPECT_TRUE(bottom.data(GameRecordListModel::PointsBadgeRole).toString().isEmpty());
    EXPECT_EQ(bottom.data(GameRecordListModel::NetResultTextRole).toString(), QStringLiteral("-800₴"));
    EXPECT_EQ(bottom.data(GameRecordListModel::NetToneRole).toInt(), static_cast<int>(AmountTone::Negative));
    EXPECT_TRUE(bottom.data(GameRecordListModel::PrizeTextRole).toString().isEmpty());

    // The spy is created after the first setRecords(), so it counts resets from the repeated call
    // alone.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setRecords({older, newer});
    EXPECT_EQ(resets.count(), 0) << "the same records again change nothing";
}

TEST(DatabaseFormat, WritesFiguresAsTheCardShowsThem) {
    EXPECT_EQ(avatarInitial(QStringLiteral("ольга")), QStringLiteral("О"));
    EXPECT_EQ(avatarInitial(QString()), QString());
    // The emoji takes two UTF-16 units in a QString, so taking just the first QChar would cut it
    // in half.
    EXPECT_EQ(avatarInitial(QStringLiteral("😀 Smile")), QStringLiteral("😀"))
        << "a surrogate pair stays whole";

    EXPECT_EQ(placementText(std::nullopt), QStringLiteral("—"));
    // A whole average is written without a fraction.
    EXPECT_EQ(averagePlacementText(2.0), QStringLiteral("2"));
    EXPECT_EQ(averagePlacementText(1.7), QStringLiteral("1.7")) << "a point whatever the locale";
    EXPECT_EQ(averagePlacementText(std::nullopt), QStringLiteral("—"));

    const TextLookup russian;
    // The callable names the language; a TextLookup built without one gives Russian here.
    const TextLookup english([] { return QStringLiteral("en"); });
    EXPECT_EQ(gamePointsText(43, russian), QStringLiteral("43 за игры"));
    // The adjustment starts with a space so that it can follow another text directly, and an
    // adjustment of 0 gives no text at all.
    EXPECT_EQ(ratingAdjustmentText(5, russian), QStringLiteral(" +5 корр."));
    EXPECT_EQ(ratingAdjustmentText(-4, russian), QStringLiteral(" -4 корр."));
    EXPECT_EQ(ratingAdjustmentText(0, russian), QString());
    EXPECT_EQ(gamePointsText(43, english), QStringLiteral("43 from games"));
    EXPECT_EQ(ratingAdjustmentText(5, english), QStringLiteral(" +5 adj."));
    EXPECT_EQ(gamesCountText(1, english), QStringLiteral("1 game"));
    GameRecord record;
    record.date = 0;
    record.totalPlayers = 21;
    record.rebuys = 1;
    record.addons = 3;
    record.prize = 900;
    record.bountyEarnings = 100;
    // mid(2) skips the date and the divider, leaving the pieces whose wording depends on the
    // language.
    EXPECT_EQ(recordDetailPieces(record, english, QTimeZone::utc()).mid(2),
              QStringList({"21 players", "1 rebuy", "3 add-ons"}));
    EXPECT_EQ(recordDetailPieces(record, russian, QTimeZone::utc()).mid(2),
              QStringList({"21 игрок", "1 ребай", "3 адд-она"}));
    // Bounties are written beside the prize, not added to it: 900 and 100 stay two amounts.
    EXPECT_EQ(recordPrizeText(record, english, QLocale(QStringLiteral("uk_UA"))),
              QStringLiteral("prize: 900₴ · bounties: 100₴"));

    const QLocale ukrainian(QStringLiteral("uk_UA"));
    // The Ukrainian locale groups thousands with a no-break space, written as an escape because it
    // looks like an ordinary space. A positive amount gets a plus, and zero gets no sign.
    EXPECT_EQ(signedMoneyText(1500, ukrainian), QStringLiteral("+1\u00a0500₴"));
    EXPECT_EQ(signedMoneyText(-300, ukrainian), QStringLiteral("-300₴"));
    EXPECT_EQ(signedMoneyText(0, ukrainian), QStringLiteral("0₴"));
    EXPECT_EQ(signedNumberText(12000, QLocale(QStringLiteral("en_US"))), QStringLiteral("+12,000"));
}

TEST(PlayerForm, TrimsEveryFieldAndAnEditWithABlankNameKeepsTheOldName) {
    // A nickname does not make up for a blank name.
    EXPECT_FALSE(canAddPlayer({QStringLiteral("   "), QStringLiteral("nick"), {}, {}}));
    EXPECT_TRUE(canAddPlayer({QStringLiteral(" Іван "), {}, {}, {}}));

    const DbPlayerPatch blank = editPatchFor({QStringLiteral("  "), QStringLiteral(" Лис "), QString(), {}});
    // A field left unset in the patch keeps its stored value, whereas one set to an empty text
    // overwrites it. A blank name has to take the first way, an emptied phone the second.
    EXPECT_FALSE(blank.name.has_value());
    EXPECT_EQ(blank.nickname, QStringLiteral("Лис"));
    EXPECT_EQ(blank.phone, QString()) << "an emptied phone is cleared, not kept";
    EXPECT_EQ(editPatchFor({QStringLiteral(" Олег "), {}, {}, {}}).name, QStringLiteral("Олег"));
}

}  // namespace
