/*
 * Checks the money figures of a game and the two item models that show them. The figure tests call
 * free functions on sessions built in memory, so they need no store. The results model is handed
 * whole sessions through showSession, and the test watches which rows it repaints; the list model
 * instead follows a HistoryStore over fake record files, so there the test changes the store and
 * expects the model to keep up. QAbstractItemModelTester runs in Fatal mode beside both models, so
 * a broken model contract aborts the run at once.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/HistorySessions.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/SessionFigures.h"
#include "ui/history/SessionListModel.h"
#include "ui/history/SessionResultsModel.h"
#include "ui/i18n/TextLookup.h"

namespace {
using Files = FakeRecordFiles;
constexpr RecordFile kFile = RecordFile::GameHistory;

// A fixed payment time, so paidAt can be compared exactly.
constexpr qint64 kNow = 1'765'500'000'000;

// Settling and unsettling: only unpaid losing balances count as outstanding, and the cash and card boxes sum
// what the settled players owed.
TEST(SessionFigures, SettlingAPlayerMovesTheOutstandingAmountAndTheBoxes) {
    const Session start = threePlayerSession();  // Иван +600, Ольга -400, Пётр -800, nobody settled
    // 400 + 800: the winner's +600 is not set off against what the losers owe.
    ASSERT_EQ(start.summary.totalUnpaid, 1200);

    // The result is a separate session: start stays const and serves as the reference for the
    // comparisons at the end.
    const Session olgaCash = withPlayerPayment(start, QStringLiteral("a"), PaymentMethod::Cash, kNow);
    EXPECT_EQ(olgaCash.summary.totalUnpaid, 800) << "a losing player paying lowers it by the balance";
    EXPECT_EQ(olgaCash.players[1].paidAt, std::optional<qint64>(kNow));
    // The split lists cash first, then card. Ольга's 400 sits in the cash box.
    EXPECT_EQ(computeSettlementSplit(olgaCash.players), (SettlementSplit{400, 0}));

    const Session winnerCard = withPlayerPayment(olgaCash, QStringLiteral("w"), PaymentMethod::Card, kNow);
    EXPECT_EQ(winnerCard.summary.totalUnpaid, 800) << "a winner settling changes nothing outstanding";
    // Иван adds the 400 he owed to the card box, not his +600 balance, so a winner who settles
    // shows up in the boxes although the outstanding total stays at 800.
    EXPECT_EQ(computeSettlementSplit(winnerCard.players), (SettlementSplit{400, 400}));

    // PaymentMethod::None undoes a settlement: the method, the paid flag and the time are all
    // cleared, even though a time is passed in.
    const Session undone = withPlayerPayment(winnerCard, QStringLiteral("a"), PaymentMethod::None, kNow);
    EXPECT_EQ(undone.players[1].player.paymentMethod, PaymentMethod::None);
    EXPECT_FALSE(undone.players[1].isPaid);
    EXPECT_EQ(undone.players[1].paidAt, std::nullopt);
    EXPECT_EQ(undone.summary.totalUnpaid, 1200);
    // Only Ольга's cash goes; the 400 on card is Иван's and stays.
    EXPECT_EQ(computeSettlementSplit(undone.players), (SettlementSplit{0, 400}));
    EXPECT_TRUE(hasUnpaidBalance(undone));

    // The other players and the rest of the summary stay as they were.
    EXPECT_EQ(undone.players[2], start.players[2]);
    EXPECT_EQ(undone.summary.grossPool, start.summary.grossPool);
}

TEST(SessionFigures, TheOutstandingTotalCountsOnlyUnpaidNegativeBalances) {
    // The numbers in a row are the place, the amount owed and the prize; the payment method and
    // the bounty earnings may follow.
    const Session session =
        testSession("s", {{"a", "A", 1, 400, 400},                            // even: 0
                          {"b", "B", 2, 400, 0, PaymentMethod::Cash},         // paid on the roster
                          {"c", "C", 3, 500, 0},                              // owes 500
                          {"d", "D", 4, 300, 0, PaymentMethod::None, 100}});  // bounty: owes 200
    // 500 from C plus 200 from D, whose bounty of 100 reduces the 300 owed. B's 400 is left out
    // because a method set on the roster already counts as paid.
    EXPECT_EQ(computeTotalUnpaid(session.players), 700);
    // 900 - 400 leaves this player +500: unpaid, but with nothing to collect.
    EXPECT_FALSE(hasUnpaidBalance(testSession("t", {{"a", "A", 1, 400, 900}})));
}

TEST(SessionFigures, AToggleSetsItsMethodOrClearsItWhenAlreadyLit) {
    // Pressing the other method replaces the current one in a single step, so a player need not be
    // cleared before switching between cash and card.
    const struct {
        PaymentMethod current, pressed, expected;
    } cases[] = {
        {PaymentMethod::None, PaymentMethod::Cash, PaymentMethod::Cash},
        {PaymentMethod::Cash, PaymentMethod::Cash, PaymentMethod::None},
        {PaymentMethod::Card, PaymentMethod::Cash, PaymentMethod::Cash},
        {PaymentMethod::Cash, PaymentMethod::Card, PaymentMethod::Card},
        {PaymentMethod::Card, PaymentMethod::Card, PaymentMethod::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toggledPaymentMethod(c.current, c.pressed), c.expected);
    }
}

TEST(SessionFigures, ResultsRunByPlaceWithUnplacedPlayersLastInRosterOrder) {
    const Session session = testSession("s", {{"x", "X", std::nullopt, 1, 0},
                                              {"c", "C", 3, 1, 0},
                                              {"y", "Y", std::nullopt, 1, 0},
                                              {"a", "A", 1, 1, 0},
                                              {"b", "B", 2, 1, 0}});
    // The result holds indices into players, not places: A, B and C sit at 3, 4 and 1, then X and
    // Y follow at 0 and 2 in the order the roster has them.
    EXPECT_EQ(resultsOrder(session.players), (std::vector<std::size_t>{3, 4, 1, 0, 2}));
    EXPECT_EQ(playerNameAtPlace(session.players, 2), std::optional<QString>(QStringLiteral("B")));
    // There are five players but only three have a place, so nobody is found at place 4.
    EXPECT_EQ(playerNameAtPlace(session.players, 4), std::nullopt);
}

TEST(SessionResultsModel, ShowsEachPlayersFiguresAndRepaintsOnlyTheSettledRow) {
    Session session = threePlayerSession();
    session.players[0].player.comment = QStringLiteral("пришёл поздно");
    session.players[0].bountyEarnings = 200;
    session.players[1].player.eliminatedBy = QStringLiteral("w");     // Иван knocked Ольга out
    session.players[2].player.eliminatedBy = QStringLiteral("gone");  // someone removed from the roster
    SessionResultsModel model{TextLookup()};
    // Attached before the first showSession, so the initial filling of the model is checked as
    // well.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.showSession(session);

    ASSERT_EQ(model.rowCount(), 3);
    const auto text = [&](int row, int column) { return model.index(row, column).data().toString(); };
    EXPECT_EQ(text(0, SessionResultsModel::Name), QStringLiteral("Иван"));
    EXPECT_EQ(model.index(0, SessionResultsModel::Name).data(SessionResultsModel::CommentRole).toString(),
              QStringLiteral("пришёл поздно"));
    EXPECT_EQ(text(0, SessionResultsModel::Place), QStringLiteral("#1"));
    // Пётр has no finishing place and gets a dash instead of a number.
    EXPECT_EQ(text(2, SessionResultsModel::Place), QStringLiteral("—"));
    const auto knocker = [&](int row) {
        return model.index(row, SessionResultsModel::Name)
            .data(SessionResultsModel::KnockedOutByRole)
            .toString();
    };
    // eliminatedBy stores a player id; the model looks up the name among the session's players,
    // which is why the unknown id "gone" gives an empty text below.
    EXPECT_EQ(knocker(1), QStringLiteral("Выбил: Иван"));
    EXPECT_EQ(knocker(0), QString());
    EXPECT_EQ(knocker(2), QString()) << "a knocker no longer among the players is not named";
    // 1000 prize + 200 bounties. Thousands are grouped with a no-break space, so an ordinary space
    // in the expected text would not match.
    EXPECT_EQ(text(0, SessionResultsModel::Won), QStringLiteral("1\u00A0200₴")) << "prize plus bounties";
    EXPECT_EQ(text(1, SessionResultsModel::Owed), QStringLiteral("400₴"));
    EXPECT_EQ(text(1, SessionResultsModel::Balance), QStringLiteral("-400₴"));
    // Still +600 after the bounty of 200 was written into the player above: the model shows the
    // balance stored in the session and does not work it out again.
    EXPECT_EQ(text(0, SessionResultsModel::Balance), QStringLiteral("+600₴"));
    EXPECT_EQ(model.index(1, SessionResultsModel::Balance).data(SessionResultsModel::ToneRole).toString(),
              QStringLiteral("red"));
    EXPECT_EQ(model.headerData(SessionResultsModel::Owed, Qt::Horizontal).toString(),
              QStringLiteral("Должен"));

    // The spies are created after the first showSession, so they record only what the second one
    // emits.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The same game with one player changed has to be updated in place; a reset would make an
    // attached view drop its selection and current row.
    model.showSession(withPlayerPayment(session, QStringLiteral("a"), PaymentMethod::Card, kNow));
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(model.index(1, SessionResultsModel::Paid).data(SessionResultsModel::PaymentMethodRole).toInt(),
              static_cast<int>(PaymentMethod::Card));
}

TEST(SessionListModel, FollowsTheStoreRowByRow) {
    FakeClock clock;
    FakeRecordFiles files;
    files.replyLoad(kFile, Files::fileText(R"({"sessions":[]})"));
    files.replySave(kFile, Files::saved());
    HistoryStore store{files, clock};
    store.loadFromDisk();
    // Lets the load answer arrive, so the model starts on a loaded, empty history and the
    // insertions counted below come only from addSession.
    FakeRecordFiles::settle();
    SessionListModel model{store, TextLookup()};
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    ASSERT_TRUE(store.addSession(threePlayerSession("old")));
    Session settled = threePlayerSession("new");
    settled.summary.totalRebuys = 3;
    ASSERT_TRUE(store.addSession(settled));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(inserted.count(), 2);
    // The session added last goes to row 0, which pushes "old" down to row 1.
    EXPECT_EQ(model.sessionIdAt(0), QStringLiteral("new"));
    EXPECT_EQ(model.index(0).data(SessionListModel::UnpaidBadgeRole).toString(),
              QStringLiteral("Не оплачено: 1\u00A0200₴"));
    // The rebuy piece appears because totalRebuys was set to 3; "old" was added without that and
    // shows three pieces.
    EXPECT_EQ(model.index(0).data(SessionListModel::DetailPiecesRole).toStringList(),
              QStringList({"Игроков: 3", "Фонд: 1\u00A0600₴", "Длительность: 3:12:00", "Ребаев: 3"}));
    EXPECT_EQ(model.index(1).data(SessionListModel::DetailPiecesRole).toStringList().size(), 3)
        << "no rebuys, no rebuy piece";

    // Everyone settles: the badge goes, on that row only.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(store.setPlayerPayment(QStringLiteral("old"), QStringLiteral("a"), PaymentMethod::Cash));
    ASSERT_TRUE(store.setPlayerPayment(QStringLiteral("old"), QStringLiteral("b"), PaymentMethod::Card));
    // The first payment leaves Пётр's 800 open, the second brings the total to 0, and the badge
    // text becomes empty.
    EXPECT_EQ(model.index(1).data(SessionListModel::UnpaidBadgeRole).toString(), QString());
    // One change signal for each payment. The first signal argument, read below, is the top left
    // index of the changed range.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[1][0].toModelIndex().row(), 1);

    ASSERT_TRUE(store.deleteSession(QStringLiteral("new")));
    EXPECT_EQ(removed.count(), 1);
    // With row 0 removed, "old" moves up from row 1.
    EXPECT_EQ(model.sessionIdAt(0), QStringLiteral("old"));
    // Covers the whole test: adding, paying and deleting all went through row signals.
    EXPECT_EQ(reset.count(), 0);
}

}  // namespace
