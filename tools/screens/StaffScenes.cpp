// Staff and shifts: the empty page, the list with a member on shift, the add dialog, the end-shift dialog
// with typed hours and a member's card with the shift log.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include "src/app/frame/AppFrame.h"
#include "src/app/windows/MainWindow.h"
#include "tools/screens/Scenes.h"
#include "ui/club/StaffStore.h"
#include "ui/staff/views/EndShiftDialog.h"
#include "ui/staff/views/StaffCard.h"
#include "ui/staff/views/StaffFormDialog.h"
#include "ui/staff/views/StaffPage.h"

namespace {

// The tour does not start the services, so the store reads its (absent) file here, as the frame does at
// start.
void loadStaff(SceneStage& stage) {
    StaffStore& store = *stage.context.staff;
    store.loadFromDisk();
    QElapsedTimer waited;
    waited.start();
    while (!store.isLoaded() && waited.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

struct PastShift {
    qint64 daysAgo;
    int startHour;  // o'clock, on the tour's still clock that stands at 18:00
    qint64 lengthMs;
    std::optional<double> typedHours;
    const char* tournament;
};

// Opens and closes shifts in the past by moving the still clock, then puts it back.
void addPastShifts(SceneStage& stage, const QString& staffId, std::initializer_list<PastShift> shifts) {
    StaffStore& store = *stage.context.staff;
    const qint64 now = stage.clock.nowMs();
    for (const PastShift& past : shifts) {
        stage.clock.set(now - past.daysAgo * kDay + (past.startHour - 18) * kHour);
        const Result<Shift, RecordChangeError> shift =
            store.startShift(staffId, QString::fromUtf8(past.tournament));
        stage.clock.advance(past.lengthMs);
        if (shift) {
            // A shift the store would not close shows open in the picture, nothing more.
            (void)store.endShift(shift.value().id, past.typedHours);
        }
    }
    stage.clock.set(now);
}

// Opens a shift that began `agoMs` before now.
void openShiftSince(SceneStage& stage, const QString& staffId, qint64 agoMs, const char* tournament) {
    const qint64 now = stage.clock.nowMs();
    stage.clock.set(now - agoMs);
    // A shift the store refused would be missing from the picture, nothing more.
    (void)stage.context.staff->startShift(staffId, QString::fromUtf8(tournament));
    stage.clock.set(now);
}

struct Crew {
    QString manager;
    QString admin;
    QString dealer;
};

// Three people: the manager on a daily rate, an administrator and a dealer by the hour; the dealer is on
// shift.
Crew seedCrew(SceneStage& stage) {
    loadStaff(stage);
    StaffStore& store = *stage.context.staff;
    Crew crew;
    crew.manager = seededId(store.addStaff(QStringLiteral("Олена Савчук"), StaffRole::Manager,
                                           QStringLiteral("+380 67 210 33 44"), PaymentType::Daily, 1500,
                                           QStringLiteral("Старший смены по пятницам")));
    crew.admin = seededId(store.addStaff(QStringLiteral("Игорь Мельник"), StaffRole::Admin,
                                         QStringLiteral("+380 50 404 12 12"), PaymentType::Hourly, 180));
    crew.dealer = seededId(store.addStaff(QStringLiteral("Дмитрий Коваль"), StaffRole::Dealer,
                                          QStringLiteral("+380 93 777 01 02"), PaymentType::Hourly, 150,
                                          QStringLiteral("Ведёт финальный стол")));
    addPastShifts(stage, crew.manager,
                  {{6, 18, 9 * kHour, {}, "Пятничный турнир"}, {1, 18, 8 * kHour, {}, "Main Event"}});
    addPastShifts(stage, crew.admin, {{3, 19, 6 * kHour + 30 * kMinute, {}, "Турбо четверг"}});
    addPastShifts(stage, crew.dealer,
                  {{13, 19, 5 * kHour + 10 * kMinute, {}, "Пятничный турнир"},
                   {10, 20, 4 * kHour, 4.5, "Турбо четверг"},
                   {6, 18, 7 * kHour + 45 * kMinute, {}, "Пятничный турнир"},
                   {3, 19, 3 * kHour + 20 * kMinute, {}, "Турбо четверг"},
                   {1, 18, 6 * kHour, 6.0, "Main Event"}});
    openShiftSince(stage, crew.dealer, 2 * kHour + 20 * kMinute, "Пятничный турнир");
    return crew;
}

StaffPage* staffPage(SceneStage& stage) {
    stage.showTab(Screen::Staff);
    return stage.window->frame() ? qobject_cast<StaffPage*>(stage.window->frame()->currentScreen()) : nullptr;
}

QString dealerId(SceneStage& stage) {
    return stage.context.staff->state().staff.back().id;
}

const SceneRegistration staffScenes{
    {QStringLiteral("staff-empty"), loadStaff, [](SceneStage& stage) { staffPage(stage); }},
    {QStringLiteral("staff-list"), [](SceneStage& stage) { seedCrew(stage); },
     [](SceneStage& stage) { staffPage(stage); }},
    {QStringLiteral("staff-add-dialog"), [](SceneStage& stage) { seedCrew(stage); },
     [](SceneStage& stage) {
         if (StaffPage* page = staffPage(stage)) {
             page->openAddDialog();
             if (StaffFormDialog* dialog = page->addDialog()) {
                 dialog->nameInput()->setText(QStringLiteral("Марина Бойко"));
                 dialog->phoneInput()->setText(QStringLiteral("+380 67 555 44 33"));
                 dialog->rateInput()->setText(QStringLiteral("160"));
             }
         }
     }},
    {QStringLiteral("staff-end-shift-manual"), [](SceneStage& stage) { seedCrew(stage); },
     [](SceneStage& stage) {
         if (StaffPage* page = staffPage(stage)) {
             const std::vector<Shift> open = stage.context.staff->getActiveShifts();
             if (!open.empty()) {
                 page->openEndShiftDialog(open.front().id);
             }
             if (EndShiftDialog* dialog = page->endShiftDialog()) {
                 dialog->setManual(true);
                 dialog->hoursInput()->setText(QStringLiteral("2.5"));
             }
         }
     }},
    {QStringLiteral("staff-card"), [](SceneStage& stage) { seedCrew(stage); },
     [](SceneStage& stage) {
         if (StaffPage* page = staffPage(stage)) {
             page->openCard(dealerId(stage));
         }
     }},
};
}  // namespace
