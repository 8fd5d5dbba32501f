/*
 * Drives the staff page with simulated clicks and typing and checks both what the widgets show and
 * what the staff store ends up holding. The fixture joins a real StaffStore to a fake clock and
 * fake record files, so time moves when a test advances it and a save succeeds or fails as
 * scripted. Tests usually put staff and shifts into the store, show the page, act on it through
 * its directory, card or dialogs, and then read the store back. Where the directory must reflect a
 * change, pending events are run before it is read. The last test checks the shift log model
 * without a page.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <memory>

#include "src/app/windows/AppServices.h"
#include "src/host/StoreNotices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/club/StaffStore.h"
#include "ui/club/views/DeleteRecordConfirm.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/NoticeBanner.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/staff/ShiftLogModel.h"
#include "ui/staff/views/EndShiftDialog.h"
#include "ui/staff/views/StaffCard.h"
#include "ui/staff/views/StaffDirectory.h"
#include "ui/staff/views/StaffFormDialog.h"
#include "ui/staff/views/StaffMarks.h"
#include "ui/staff/views/StaffPage.h"
#include "ui/staff/views/StaffRows.h"

namespace {
using Files = FakeRecordFiles;
constexpr RecordFile kFile = RecordFile::StaffDatabase;
// Clock values are in milliseconds, so a minute is 60,000 and an hour 3,600,000; the tests build
// their durations from these two.
constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;

// The staff page over a staff store whose host the test drives; saves are answered at once.
class StaffPageTest : public ::testing::Test {
protected:
    // The order matters: the context comes from the services, the store needs the context's
    // notices, and the page later finds the store through context.staff. Both file replies are
    // scripted before loadFromDisk, and settle runs afterwards so that the load is over before a
    // test adds anyone.
    StaffPageTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        context = services->context();
        staff = std::make_unique<StaffStore>(files, clock, context.notices);
        context.staff = staff.get();
        files.replySave(kFile, Files::saved());
        files.replyLoad(kFile, Files::fileText(R"({"staff":[],"shifts":[]})"));
        staff->loadFromDisk();
        FakeRecordFiles::settle();
        window.resize(1280, 860);
    }

    // Call at most once per test: the page is a child of the window, and a second call would put
    // another page there and overwrite the pointer. Visibility checks need the window shown, since
    // a child of a hidden window is never visible, and the focus check in the add dialog needs it
    // active.
    void showPage() {
        page = new StaffPage(context, &window);
        page->resize(window.size());
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    StaffDirectory* directory() const { return page->directory(); }

    // Goes straight to the store, so it works before or after showPage. The name and phone are
    // read as UTF-8, and value() relies on the store accepting the member.
    QString addMember(const char* name, StaffRole role, PaymentType type, double rate,
                      const char* phone = "") {
        return staff->addStaff(QString::fromUtf8(name), role, QString::fromUtf8(phone), type, rate)
            .value()
            .id;
    }

    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Select-all and Backspace empty the field first, so the new text replaces the old instead of
    // being added to it. Keep the text to plain Latin characters, as QTest::keyClicks does not
    // take Cyrillic.
    static void retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Declaration order is also lifetime order. Members are destroyed from the bottom up, so the
    // window takes the page with it while the store, services, files and clock that the page was
    // built on still exist.
    TempDataDir data;
    FakeClock clock{1'765'000'000'000};
    FakeRecordFiles files;
    std::unique_ptr<AppServices> services;
    AppContext context;
    std::unique_ptr<StaffStore> staff;
    QWidget window;
    // Owned by the window through Qt's parent link, so it is not deleted here; null until showPage
    // has run.
    StaffPage* page = nullptr;
};
}  // namespace

TEST_F(StaffPageTest, WithNoStaffThePageInvitesToAddSome) {
    showPage();
    EXPECT_TRUE(directory()->emptyState()->isVisible());
    // The texts are collected from whatever labels the empty state contains, so the check does not
    // depend on their order or nesting.
    const QList<QLabel*> labels = directory()->emptyState()->findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Нет сотрудников")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Добавьте менеджеров, администраторов и дилеров")));
    EXPECT_FALSE(directory()->activePanel()->isVisible());
    EXPECT_FALSE(directory()->onShiftBadge()->isVisible());
}

TEST_F(StaffPageTest, TheAddDialogStoresATrimmedMemberWithTheChosenTerms) {
    showPage();
    click(directory()->addButton());
    // This pointer is good until the form is submitted; afterwards the test asks the page again
    // and expects null.
    StaffFormDialog* dialog = page->addDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Добавить"));
    EXPECT_TRUE(dialog->nameInput()->hasFocus());
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    EXPECT_EQ(dialog->rateLabel()->text(), QStringLiteral("Ставка ₴/час"));
    EXPECT_TRUE(dialog->roleButton(StaffRole::Dealer)->property("active").toBool()) << "dealer by default";

    // Spaces do change the field, so this shows that the button depends on the trimmed name and
    // not on the field being non-empty.
    QTest::keyClicks(dialog->nameInput(), QStringLiteral("   "));
    EXPECT_FALSE(dialog->saveButton()->isEnabled()) << "a blank name is no name";
    retype(dialog->nameInput(), QStringLiteral("  Anna Koval "));
    click(dialog->roleButton(StaffRole::Admin));
    click(dialog->paymentButton(PaymentType::Daily));
    EXPECT_EQ(dialog->rateLabel()->text(), QStringLiteral("Ставка за день ₴"));
    retype(dialog->phoneInput(), QStringLiteral(" 067 123 "));
    retype(dialog->rateInput(), QStringLiteral("-1000"));
    EXPECT_FALSE(dialog->saveButton()->isEnabled()) << "a negative rate would pay negative money";
    EXPECT_EQ(dialog->rateRefusal()->text(), QStringLiteral("Не может быть отрицательным"));
    EXPECT_TRUE(dialog->errorLabel()->isHidden()) << "the reason is under the rate, not in the form's line";
    // The leading number counts and the rest is dropped: "1000.5 uah" is stored as 1000.5, and the
    // trailing text does not block saving.
    retype(dialog->rateInput(), QStringLiteral("1000.5 uah"));
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
    retype(dialog->notesInput(), QStringLiteral(" nights "));
    // Return in the name field submits the form, so this path is covered without a click on the
    // save button.
    QTest::keyClick(dialog->nameInput(), Qt::Key_Return);

    // An assertion rather than an expectation, because front() on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(staff->state().staff.size(), 1u);
    const StaffMember& added = staff->state().staff.front();
    EXPECT_EQ(added.name, QStringLiteral("Anna Koval"));
    EXPECT_EQ(added.role, StaffRole::Admin);
    EXPECT_EQ(added.phone, QStringLiteral("067 123"));
    EXPECT_EQ(added.paymentType, PaymentType::Daily);
    EXPECT_EQ(added.rate, 1000.5);
    EXPECT_EQ(added.notes, QStringLiteral("nights"));
    EXPECT_EQ(page->addDialog(), nullptr) << "closed";
    // The store and the closed dialog are checked straight away, but the directory is read after
    // pending events have run.
    QApplication::processEvents();
    EXPECT_EQ(directory()->groupHeadings(), QStringList{QStringLiteral("Администраторы")});
    ASSERT_NE(directory()->rowOf(added.id), nullptr);
    EXPECT_EQ(directory()->rowOf(added.id)->detailsLabel()->text(),
              QStringLiteral("1000.5₴/д · 0 смен · 0ч"));

    // The previous entry chose Admin and typed a name, so an empty name and an active Dealer
    // button show that nothing carries over.
    page->openAddDialog();
    EXPECT_TRUE(page->addDialog()->nameInput()->text().isEmpty()) << "the form starts afresh";
    EXPECT_TRUE(page->addDialog()->roleButton(StaffRole::Dealer)->property("active").toBool());
}

TEST_F(StaffPageTest, GroupsFollowTheRoleOrderAndTheSearchButTheShiftPanelDoesNot) {
    // Added as dealer, manager, admin, so the expected manager, admin, dealer headings cannot come
    // from the order of insertion.
    const QString dealer = addMember("Дмитро", StaffRole::Dealer, PaymentType::Hourly, 150, "050 777");
    addMember("Анна", StaffRole::Manager, PaymentType::Daily, 1000);
    addMember("Богдан", StaffRole::Admin, PaymentType::Hourly, 120);
    ASSERT_TRUE(staff->startShift(dealer, QStringLiteral("Пятница")));
    showPage();
    EXPECT_EQ(directory()->groupHeadings(),
              (QStringList{QStringLiteral("Менеджеры"), QStringLiteral("Администраторы"),
                           QStringLiteral("Дилеры")}));

    // "777" occurs in the dealer's phone, "050 777", and in no name, so this proves that the
    // search covers phones.
    QTest::keyClicks(directory()->searchField(), QStringLiteral("777"));
    QApplication::processEvents();
    EXPECT_EQ(directory()->groupHeadings(), QStringList{QStringLiteral("Дилеры")});
    retype(directory()->searchField(), QStringLiteral("zzz"));
    QApplication::processEvents();
    EXPECT_TRUE(directory()->memberRows().isEmpty());
    EXPECT_FALSE(directory()->emptyState()->isVisible()) << "no match is not an empty register";
    EXPECT_EQ(directory()->activeRows().size(), 1) << "the open shift stays in view";
}

TEST_F(StaffPageTest, InEnglishTheHeadingsAreEnglishPlurals) {
    // Set before the page is built, so the headings are in English from the first display.
    context.language->setLang(QStringLiteral("en"));
    addMember("Anna", StaffRole::Manager, PaymentType::Daily, 1000);
    addMember("Dan", StaffRole::Dealer, PaymentType::Hourly, 100);
    showPage();
    // There is no administrator here, and a role without members gets no heading.
    EXPECT_EQ(directory()->groupHeadings(),
              (QStringList{QStringLiteral("Managers"), QStringLiteral("Dealers")}));
}

TEST_F(StaffPageTest, StartingAShiftPutsTheMemberOnShiftAndTheTimeRunsOn) {
    const QString id = addMember("Дмитро", StaffRole::Dealer, PaymentType::Hourly, 150);
    showPage();
    EXPECT_FALSE(page->redrawTimer().isActive()) << "nothing runs, nothing to redraw";
    StaffMemberRow* row = directory()->rowOf(id);
    EXPECT_EQ(row->shiftButton()->text(), QStringLiteral("Начать смену"));
    click(row->shiftButton());

    ASSERT_EQ(staff->getActiveShifts().size(), 1u);
    // Starting from the row asks for no tournament, so the shift gets this default name.
    EXPECT_EQ(staff->getActiveShifts()[0].tournamentName, QStringLiteral("Покерный турнир"));
    QApplication::processEvents();
    EXPECT_TRUE(directory()->onShiftBadge()->isVisible());
    EXPECT_EQ(directory()->onShiftBadge()->text(), QStringLiteral("На смене: 1"));
    ASSERT_EQ(directory()->activeRows().size(), 1);
    // Looked up again after the events have run, so the checks do not rely on the earlier row
    // object surviving the update.
    row = directory()->rowOf(id);
    EXPECT_TRUE(row->avatar()->isOnShift());
    EXPECT_EQ(row->shiftButton()->text(), QStringLiteral("Завершить"));
    EXPECT_EQ(row->runningLabel()->text(), QStringLiteral("0м"));

    EXPECT_TRUE(page->redrawTimer().isActive());
    EXPECT_EQ(page->redrawTimer().interval(), 30'000);
    clock.advance(2 * kHour + 20 * kMinute);
    // The fake clock does not drive QTimer, and waiting would take 30 real seconds, so the tick is
    // raised by hand. QTimer::timeout is a private signal that cannot be emitted from here, hence
    // the call by name; the const_cast is there because the page exposes its timer as const.
    QMetaObject::invokeMethod(const_cast<QTimer*>(&page->redrawTimer()), "timeout");
    EXPECT_EQ(directory()->rowOf(id)->runningLabel()->text(), QStringLiteral("2ч 20м"));
    EXPECT_EQ(directory()->activeRows()[0]->durationLabel()->text(), QStringLiteral("2ч 20м"));

    page->hide();
    EXPECT_FALSE(page->redrawTimer().isActive()) << "a hidden page is not redrawn";
}

TEST_F(StaffPageTest, EndingFromTheClockFixesThePayShownInTheDialog) {
    const QString id = addMember("Дмитро", StaffRole::Dealer, PaymentType::Hourly, 150);
    ASSERT_TRUE(staff->startShift(id, QStringLiteral("Пятница")));
    clock.advance(2 * kHour + 20 * kMinute);
    showPage();
    click(directory()->activeRows()[0]->endButton());
    EndShiftDialog* dialog = page->endShiftDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("Закрытие смены"));
    EXPECT_FALSE(dialog->isManual());
    EXPECT_TRUE(dialog->autoButton()->property("active").toBool());
    EXPECT_FALSE(dialog->hoursInput()->isVisible());
    // 2 h 20 min is 140 minutes, and 140 / 60 × 150 = 350. Only the start of the text is compared,
    // which leaves the currency part open.
    EXPECT_TRUE(dialog->payableLabel()->text().startsWith(QStringLiteral("350")));
    click(dialog->endButton());

    EXPECT_EQ(page->endShiftDialog(), nullptr);
    const Shift& closed = staff->state().shifts[0];
    EXPECT_FALSE(closed.isOpen());
    EXPECT_EQ(closed.earnings, 350);
    // An empty value marks a shift closed by the clock; typed hours, even 0, would be stored here.
    EXPECT_FALSE(closed.manualHours.has_value());
    QApplication::processEvents();
    EXPECT_FALSE(directory()->activePanel()->isVisible());
    EXPECT_EQ(directory()->rowOf(id)->shiftButton()->text(), QStringLiteral("Начать смену"));
}

// The clock runs 2 h 20 min in each case, which would pay 350 at this rate. The expected pay
// follows the typed hours instead: 3 × 150 = 450, nothing typed gives 0, and "1.5h" is read as
// 1.5, giving 225.
TEST_F(StaffPageTest, EndingWithTypedHoursPaysThoseAndEmptyHoursPayNothing) {
    const struct {
        const char* typed;
        double pay;
        double hours;
    } cases[] = {{"3", 450, 3}, {"", 0, 0}, {"1.5h", 225, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Store and clock carry over between cases, so members with the same name pile up; the
        // shift id is what keeps the cases apart.
        const QString id = addMember("Дмитро", StaffRole::Dealer, PaymentType::Hourly, 150);
        const QString shiftId = staff->startShift(id, QString()).value().id;
        clock.advance(2 * kHour + 20 * kMinute);
        // The page is built in the first pass and reused, so later passes also show that the
        // dialog can be opened again after closing.
        if (page == nullptr) {
            showPage();
        }
        page->openEndShiftDialog(shiftId);
        EndShiftDialog* dialog = page->endShiftDialog();
        click(dialog->manualButton());
        EXPECT_TRUE(dialog->hoursInput()->isVisible());
        EXPECT_EQ(dialog->hoursInput()->placeholderText(), QStringLiteral("0"));
        QTest::keyClicks(dialog->hoursInput(), QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog->payable(), c.pay);
        click(dialog->endButton());
        const Shift* closed = staff->findShift(shiftId);
        EXPECT_EQ(closed->earnings, c.pay);
        // manualHours is optional, and an empty optional never equals a number. The case with
        // nothing typed therefore proves that 0 was stored as manual hours, not that the value was
        // left unset.
        EXPECT_EQ(closed->manualHours, c.hours);
    }
}

TEST_F(StaffPageTest, NegativeHoursAreRefusedInTheDialogAndTheFieldSaysWhy) {
    const QString id = addMember("Дмитро", StaffRole::Dealer, PaymentType::Hourly, 150);
    const QString shiftId = staff->startShift(id, QString()).value().id;
    clock.advance(kHour);
    showPage();
    page->openEndShiftDialog(shiftId);
    EndShiftDialog* dialog = page->endShiftDialog();
    click(dialog->manualButton());
    QTest::keyClicks(dialog->hoursInput(), QStringLiteral("-2"));
    EXPECT_FALSE(dialog->endButton()->isEnabled());
    EXPECT_TRUE(dialog->hoursRefusal()->isVisible());
    EXPECT_EQ(dialog->hoursRefusal()->text(), QStringLiteral("Не может быть отрицательным"));
    // With refused hours there is no amount to show, so a dash stands in its place.
    EXPECT_EQ(dialog->payableLabel()->text(), QStringLiteral("—"));
    QTest::keyClick(dialog->hoursInput(), Qt::Key_Return);
    // The same pointer means that the dialog is still open, not closed and replaced by a new one.
    EXPECT_EQ(page->endShiftDialog(), dialog) << "Enter does not get round the refusal";
    EXPECT_TRUE(staff->findShift(shiftId)->isOpen());

    // The refusal belongs to the manual mode: switching to the clock lifts it although the typed
    // "-2" was not corrected first.
    click(dialog->autoButton());
    EXPECT_TRUE(dialog->endButton()->isEnabled()) << "the clock's hours are never negative";
    EXPECT_FALSE(dialog->hoursRefusal()->isVisible());
    click(dialog->manualButton());
    retype(dialog->hoursInput(), QStringLiteral("2"));
    EXPECT_TRUE(dialog->endButton()->isEnabled());
    EXPECT_FALSE(dialog->hoursRefusal()->isVisible());
    click(dialog->endButton());
    // 2 typed hours × 150 = 300; the single hour on the clock would have given 150.
    EXPECT_EQ(staff->findShift(shiftId)->earnings, 300);
}

// The shift is opened while the member is hourly, and the member turns daily before it is closed.
// This separates the terms the dialog reads from the member from those the shift kept when it
// started.
TEST_F(StaffPageTest, ADailyMemberIsPaidTheRateAndHasNoHoursToChoose) {
    const QString id = addMember("Анна", StaffRole::Manager, PaymentType::Hourly, 1000);
    const QString shiftId = staff->startShift(id, QString()).value().id;
    clock.advance(3 * kHour);
    // The patch sets just the payment type; the rate stays 1000, as the amount in the dialog
    // confirms.
    StaffMemberPatch toDaily;
    toDaily.paymentType = PaymentType::Daily;
    ASSERT_TRUE(staff->updateStaff(id, toDaily));
    showPage();
    page->openEndShiftDialog(shiftId);
    EndShiftDialog* dialog = page->endShiftDialog();
    // The choice between clock and typed hours is not built at all for a daily member, so the
    // button is null rather than hidden. Code that uses it must check for that.
    EXPECT_EQ(dialog->autoButton(), nullptr);
    EXPECT_EQ(dialog->payable(), 1000) << "the dialog shows the member's current terms";
    click(dialog->endButton());
    // 3 hours × 1000 = 3000, while the dialog displayed 1000.
    EXPECT_EQ(staff->findShift(shiftId)->earnings, 3000) << "the shift opened hourly is paid by the hour";
}

TEST_F(StaffPageTest, AFailedSaveIsNoticedAndThePageKeepsWhatWasEntered) {
    showPage();
    // Replaces the successful reply set up by the fixture, so saves from here on fail.
    files.replySave(kFile, Files::saveFails(QStringLiteral("Permission denied")));
    LogCapture log;
    page->openAddDialog();
    QTest::keyClicks(page->addDialog()->nameInput(), QStringLiteral("Anna"));
    click(page->addDialog()->saveButton());
    // The failure has to come back from the fake files before a notice can exist, so settle must
    // precede the checks.
    FakeRecordFiles::settle();

    ASSERT_EQ(context.notices->notices().size(), 1u);
    const StoreNotice notice = context.notices->notices()[0];
    EXPECT_EQ(notice.kind, StoreNotice::Kind::SaveFailed);
    const QString wording = NoticeBanner::wording(*context.texts, notice);
    EXPECT_TRUE(wording.contains(QStringLiteral("Permission denied"))) << wording.toStdString();
    ASSERT_EQ(directory()->memberRows().size(), 1) << "the member stays on the page";
    click(directory()->memberRows()[0]->shiftButton());
    EXPECT_EQ(staff->getActiveShifts().size(), 1u) << "work goes on";
}

TEST_F(StaffPageTest, TheCardShowsFiguresAndTheLogAndCanBeEditedAndDeleted) {
    const QString id = addMember("Дмитро", StaffRole::Dealer, PaymentType::Hourly, 150, "050 777");
    const QString other = addMember("Анна", StaffRole::Admin, PaymentType::Daily, 900);
    // Ended at the same clock reading as it began, so an hourly member earns nothing and the log's
    // earnings text for it stays empty.
    ASSERT_TRUE(
        staff->endShift(staff->startShift(id, QStringLiteral("Пятница")).value().id));  // 0 minutes, no pay
    ASSERT_TRUE(staff->startShift(id, QStringLiteral("Суббота")));
    clock.advance(2 * kHour);
    // Typed hours (3) differ from the clock (2 h) on purpose, so the card's figures show which one
    // they use. Index 0 is right because this is the one open shift at this point; the other
    // member's starts later.
    ASSERT_TRUE(staff->endShift(staff->getActiveShifts()[0].id, 3.0));
    ASSERT_TRUE(staff->startShift(id, QStringLiteral("Воскресенье")));
    ASSERT_TRUE(staff->startShift(other, QString()));
    clock.advance(45 * kMinute);
    showPage();
    QTest::mouseClick(directory()->rowOf(id)->nameLabel(), Qt::LeftButton);
    ASSERT_TRUE(page->isShowingCard());
    StaffCard* card = page->card();
    EXPECT_EQ(card->nameLabel()->text(), QStringLiteral("Дмитро"));
    EXPECT_EQ(card->rateLabel()->text(), QStringLiteral("150₴/час"));
    EXPECT_TRUE(card->phoneLine()->isVisible());
    EXPECT_FALSE(card->notesLabel()->isVisible());
    // Totals cover the two closed shifts: 0 + 3 hours and 3 × 150 = 450. The open shift is left
    // out here but does count among the log's 3 entries.
    EXPECT_EQ(card->tileValue(StaffCard::TotalShifts)->text(), QStringLiteral("2"));
    EXPECT_EQ(card->tileValue(StaffCard::TotalHours)->text(), QStringLiteral("3ч"));
    EXPECT_TRUE(card->tileValue(StaffCard::TotalEarned)->text().startsWith(QStringLiteral("450")));
    EXPECT_EQ(card->logCountLabel()->text(), QStringLiteral("3 записи"));
    // Rows run from the newest start to the oldest: 0 is the open shift, 1 the one with typed
    // hours, 2 the one of zero length.
    ShiftLogModel* log = card->logModel();
    ASSERT_EQ(log->rowCount(), 3);
    EXPECT_TRUE(log->index(0).data(ShiftLogModel::IsOpenRole).toBool()) << "latest first";
    EXPECT_EQ(log->index(0).data(ShiftLogModel::DurationTextRole).toString(), QStringLiteral("45м"));
    EXPECT_EQ(log->index(1).data(ShiftLogModel::ManualHoursTextRole).toString(),
              QStringLiteral("3ч (ручной ввод)"));
    EXPECT_EQ(log->index(1).data(ShiftLogModel::DurationTextRole).toString(), QStringLiteral("2ч 0м"))
        << "the log shows the length on the clock";
    EXPECT_TRUE(log->index(2).data(ShiftLogModel::EarningsTextRole).toString().isEmpty());

    // 45 + 30 = 75 minutes, shown as 1 h 15 min; the tick updates the open row in the same model.
    clock.advance(30 * kMinute);
    QMetaObject::invokeMethod(const_cast<QTimer*>(&page->redrawTimer()), "timeout");
    EXPECT_EQ(log->index(0).data(ShiftLogModel::DurationTextRole).toString(), QStringLiteral("1ч 15м"));

    click(card->editButton());
    StaffFormDialog* edit = card->editDialog();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->rateInput()->text(), QStringLiteral("150"));
    // Unlike the add dialog, the edit form can be saved with a blank name: the old name stays
    // while the other changes are applied.
    retype(edit->nameInput(), QStringLiteral("   "));
    retype(edit->rateInput(), QStringLiteral("abc"));
    click(edit->saveButton());
    EXPECT_EQ(staff->findStaff(id)->name, QStringLiteral("Дмитро")) << "a blank name keeps the old one";
    EXPECT_EQ(staff->findStaff(id)->rate, 0) << "a rate that is not a number is 0";
    EXPECT_EQ(card->rateLabel()->text(), QStringLiteral("0₴/час"));

    click(card->deleteButton());
    DeleteRecordConfirm* confirm = page->deleteConfirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->title(), QStringLiteral("Удалить сотрудника"));
    click(confirm->deleteButton());
    EXPECT_EQ(staff->findStaff(id), nullptr);
    // Deleting the member removes their three shifts too, the open one included, out of four in
    // the store.
    ASSERT_EQ(staff->state().shifts.size(), 1u) << "only the other member's shift is left";
    EXPECT_FALSE(page->isShowingCard());
}

TEST_F(StaffPageTest, TheShiftLogModelPassesTheModelChecks) {
    const QString id = addMember("Дмитро", StaffRole::Dealer, PaymentType::Daily, 900);
    ASSERT_TRUE(staff->endShift(staff->startShift(id, QStringLiteral("Пятница")).value().id));
    ASSERT_TRUE(staff->startShift(id, QString()));
    ShiftLogModel model{TextLookup()};
    // Attached while the model is still empty, so it watches the signals that setShifts and setNow
    // send. In Fatal mode a broken model rule aborts the run instead of just being logged.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setShifts(staff->getStaffShifts(id), clock.nowMs());
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1).data(ShiftLogModel::StatusRole).toInt(),
              static_cast<int>(ShiftLogModel::Status::Daily));
    // The shift lasted 0 minutes, yet a daily member earns the full 900: the length plays no part
    // in daily pay.
    EXPECT_TRUE(
        model.index(1).data(ShiftLogModel::EarningsTextRole).toString().startsWith(QStringLiteral("900")));
    // Moves the open row's time on by an hour. No expectation follows, because the attached tester
    // does the checking.
    model.setNow(clock.nowMs() + kHour);
}
