// The English interface shows no Russian: every page of the main window, and the dialogs that open from
// them, walked widget by widget. Names the operator typed (players, staff, games) are data and may be in any
// script; labels, buttons, headers, tooltips and placeholders may not.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <memory>

#include "src/app/frame/AppFrame.h"
#include "src/app/frame/Navigation.h"
#include "src/app/windows/AppServices.h"
#include "src/app/windows/MainWindow.h"
#include "src/app/windows/Screens.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HistorySessions.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/club/DatabaseStore.h"
#include "ui/club/HistoryStore.h"
#include "ui/club/StaffStore.h"
#include "ui/core/views/Theme.h"
#include "ui/database/views/DatabasePage.h"
#include "ui/finish/GameFinisher.h"
#include "ui/finish/views/FinishGameButton.h"
#include "ui/finish/views/FinishGameDialog.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/history/views/HistoryPage.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/prizes/views/IcmButton.h"
#include "ui/reports/views/ReportGameRows.h"
#include "ui/staff/views/StaffPage.h"

namespace {

// Drives the application's main window over seeded stores and gathers each text that still holds
// Cyrillic letters once the operator's own data is taken out. The fixture starts the services,
// switches the language, seeds the stores with Russian and Ukrainian names and then builds the
// window, so it opens in English on full pages. A test brings up a page, card or dialog and calls
// expectEnglish, which gathers the typed names anew and walks the whole window with a fresh
// RussianTextFinder. The finder turns what it meets into lines of object path, kind of text and
// text, and an empty list is a pass. A last test runs the finder on three hand-made widgets.
constexpr qint64 kWalkMinute = 60'000;

// The range is the Unicode block U+0400 to U+04FF, which holds the Ukrainian і, ї and є as well as
// the Russian letters. An empty text has no match and gives false.
bool hasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

// "MainWindow/appFrame/QStackedWidget/reportFinanceCard/QLabel": object names where there are any.
QString objectPath(const QObject* object) {
    QStringList parts;
    // Goes from the object up through its parents and prepends each one, so the outermost parent
    // comes first in the path.
    for (; object != nullptr; object = object->parent()) {
        parts.prepend(object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                     : object->objectName());
    }
    return parts.join(QLatin1Char('/'));
}

// Gives the event loop up to 300 turns of 10 ms, about three seconds. The condition is asked once
// more after the loop, so it must be cheap and free of side effects.
bool waitForWalk(const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i) {
        QTest::qWait(10);
    }
    return done();
}

// Walks widgets and keeps every text with Russian letters that is not made of the operator's data.
class RussianTextFinder {
public:
    // `data`: what the operator typed (names), allowed in any script wherever it stands in a text.
    explicit RussianTextFinder(QStringList data) : m_data(std::move(data)) {
        // An avatar shows a name's first letter on its own.
        for (const QString& name : m_data) {
            // Filled before the language names are added below, so these do not put their own
            // first letters on the allowed list.
            m_initials << name.left(1).toUpper();
        }
        // The language pickers (the interface's and the room's) name each language in itself, so that it can
        // be found from any of them.
        m_data << QStringLiteral("Language / Язык") << QStringLiteral("Русский") << QStringLiteral("Українська");
        // Longest first, because see() cuts the pieces out one after another. With "Иван" and
        // "Иван Петров" both in the list, cutting the shorter one first would leave "Петров"
        // behind and report it as a label.
        std::sort(m_data.begin(), m_data.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
    }

    void walk(const QWidget* root) {
        // findChildren returns descendants and not the widget it is called on, so the root is
        // checked by itself.
        check(root);
        // The search is recursive and does not look at visibility, so pages and dialogs that exist
        // but are hidden are read as well.
        for (const QWidget* widget : root->findChildren<QWidget*>()) {
            check(widget);
        }
    }

    const QStringList& offences() const { return m_offences; }

private:
    // The casts below are separate tests and not a chain: a widget gives the texts of each class
    // it matches, after the tooltip and window title that any widget can have.
    void check(const QWidget* widget) {
        const QString where = objectPath(widget);
        see(where, QStringLiteral("toolTip"), widget->toolTip());
        see(where, QStringLiteral("windowTitle"), widget->windowTitle());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            see(where, QStringLiteral("text"), label->text());
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            see(where, QStringLiteral("text"), button->text());
        }
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            see(where, QStringLiteral("title"), group->title());
        }
        if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
            see(where, QStringLiteral("text"), field->text());
            see(where, QStringLiteral("placeholder"), field->placeholderText());
        }
        if (const auto* area = qobject_cast<const QTextEdit*>(widget)) {
            see(where, QStringLiteral("text"), area->toPlainText());
            see(where, QStringLiteral("placeholder"), area->placeholderText());
        }
        if (const auto* area = qobject_cast<const QPlainTextEdit*>(widget)) {
            see(where, QStringLiteral("text"), area->toPlainText());
            see(where, QStringLiteral("placeholder"), area->placeholderText());
        }
        if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            see(where, QStringLiteral("placeholder"), combo->placeholderText());
            // The items are read from the combo box itself, so the list need not be opened to be
            // checked.
            for (int i = 0; i < combo->count(); ++i) {
                see(where, QStringLiteral("item %1").arg(i), combo->itemText(i));
            }
        }
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                see(where, QStringLiteral("tab %1").arg(i), tabs->tabText(i));
                see(where, QStringLiteral("tab tooltip %1").arg(i), tabs->tabToolTip(i));
            }
        }
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            // A table's header is an item view too and shares the table's model, so one bad cell
            // can be listed under both paths.
            checkModel(where, view->model());
        }
        // These rows hand out their line texts by index and are not item views, so they need a
        // branch of their own. The bar keeps neighbouring texts apart in the joined line.
        if (const auto* rows = qobject_cast<const ReportGameRows*>(widget)) {
            for (int i = 0; i < static_cast<int>(rows->games().size()); ++i) {
                see(where, QStringLiteral("line %1").arg(i), rows->lineTexts(i).join(QLatin1Char('|')));
            }
        }
    }

    // Headers and every text role of every cell: delegates paint roles other than the display one.
    void checkModel(const QString& where, const QAbstractItemModel* model) {
        // A view has no model until one is set; there is nothing to read then.
        if (model == nullptr) {
            return;
        }
        QList<int> roles = model->roleNames().keys();
        // Added in case the model's own roleNames() leaves them out. A role that stands in the
        // list twice is merely read twice.
        roles << Qt::DisplayRole << Qt::ToolTipRole;
        for (int column = 0; column < model->columnCount(); ++column) {
            see(where, QStringLiteral("header %1").arg(column),
                model->headerData(column, Qt::Horizontal).toString());
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                for (const int role : roles) {
                    const QVariant value = model->data(index, role);
                    // Strings and string lists are taken as text; a value of another type, such as
                    // a number or a colour, becomes an empty string, which see() drops at once.
                    const QString text = value.typeId() == QMetaType::QStringList
                                             ? value.toStringList().join(QLatin1Char('|'))
                                         : value.typeId() == QMetaType::QString ? value.toString()
                                                                                : QString();
                    see(where, QStringLiteral("cell %1,%2 role %3").arg(row).arg(column).arg(role), text);
                }
            }
        }
    }

    // Takes the text by value because the names are cut out of it. What counts is the remainder:
    // "Иван Петров · 3 игры" shrinks to " · 3 игры" and is reported, while "Иван Петров · 3 games"
    // has no Cyrillic left.
    void see(const QString& where, const QString& what, QString text) {
        if (!hasCyrillic(text)) {
            return;
        }
        // Kept before the cutting, so that the report shows the text as it stands in the window.
        const QString shown = text;
        // An initial passes when it is the whole text. The same letter inside a longer text gets
        // no such pardon.
        if (m_initials.contains(text)) {
            return;
        }
        // Card titles are written in capitals.
        for (const QString& piece : m_data) {
            text.remove(piece, Qt::CaseInsensitive);
        }
        if (hasCyrillic(text)) {
            // The three-argument arg() fills the places in one pass, so a "%1" inside a widget's
            // text is not taken for a place to fill.
            m_offences << QStringLiteral("%1 [%2]: %3").arg(where, what, shown);
        }
    }

    QStringList m_data;
    QStringList m_initials;
    QStringList m_offences;
};

class EnglishInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's evening: the clock stands an hour after the finished game, so this month's report has
        // it.
        clock.set(kFinishedAt + 60 * kWalkMinute);
        // The services are built on the temporary folder and the fake clock, which has to be set
        // by now because start() and the seeding run on it.
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        services->start();
        // The seed writes to the database, staff and history stores, so the records must be ready
        // first. A failed ASSERT here ends SetUp, and gtest then skips the test body, which would
        // find no window.
        ASSERT_TRUE(waitForWalk([&] { return context().finisher->recordsReady(); }));
        context().language->setLang(QStringLiteral("en"));
        seed();
        // Built after the language is set and the stores are filled, so the first frame is already
        // in English and has data to show.
        window = std::make_unique<MainWindow>(*services, theme, &createScreen);
        window->resize(1280, 800);
        window->show();
    }

    const AppContext& context() const { return services->context(); }
    // Asked from the window at each use and not kept, since the window can put another frame in
    // place of this one.
    AppFrame& frame() const { return *window->frame(); }
    template <typename Page>
    Page* page() const {
        // Gives null when the current screen is another page, so showTab must come first; the
        // tests assert on the result before they use it.
        return qobject_cast<Page*>(frame().currentScreen());
    }

    // Russian names everywhere the operator types one, so the walk proves names pass and labels do not.
    void seed() {
        const AppContext& c = context();
        c.tournament->updateConfig({.name = QStringLiteral("Пятничный турнир"),
                                    .buyIn = 100.0,
                                    .rebuyAmount = 100.0,
                                    .addonAmount = 50.0,
                                    .bountyEnabled = true,
                                    .bountyAmount = 20.0});
        // The id in the database. It is kept for the card test and links the roster entry further
        // down to this player.
        ivan = c.database->addDbPlayer(QStringLiteral("Иван Петров"), QStringLiteral("Ваня")).value().id;
        GameRecord record;
        record.tournamentName = QStringLiteral("Субботний турнир");
        record.date = kFinishedAt;
        record.placement = 1;
        record.totalPlayers = 21;
        record.rebuys = 2;
        record.addons = 1;
        record.totalSpent = 300;
        record.prize = 900;
        // The numbers agree with each other: a prize of 900 less the 300 spent leaves 600.
        record.netResult = 600;
        record.ratingPoints = 25;
        EXPECT_TRUE(c.database->addGameRecord(ivan, record));
        (void)c.database->adjustRating(ivan, 3);
        dealer = c.staff->addStaff(QStringLiteral("Дмитро"), StaffRole::Dealer, {}, PaymentType::Hourly, 150)
                     .value()
                     .id;
        const QString manager =
            c.staff->addStaff(QStringLiteral("Олена"), StaffRole::Manager, {}, PaymentType::Daily, 1000)
                .value()
                .id;
        EXPECT_TRUE(c.staff->startShift(manager, QStringLiteral("Пятничный турнир")));
        // The dealer gets two shifts in a row. This one is ended below with 2.5 hours, so that the
        // staff card has a closed shift; the second stays open for the end of shift form.
        const Result<Shift, RecordChangeError> past = c.staff->startShift(dealer, QStringLiteral("Четверг"));
        clock.advance(90 * kWalkMinute);
        // The result is tested before value() is read. If the start failed, there is no shift to
        // end and the seeding goes on.
        if (past) {
            (void)c.staff->endShift(past.value().id, 2.5);
        }
        const Result<Shift, RecordChangeError> open =
            c.staff->startShift(dealer, QStringLiteral("Пятничный турнир"));
        EXPECT_TRUE(open);
        // Left empty when the shift did not start; the EXPECT above has recorded the failure by
        // then.
        openShift = open ? open.value().id : QString();

        // A finished game with a winner, a second place and a player without a place, so the
        // record has each of these cases to show. The id "s1" is what the card test opens.
        Session session = testSession("s1", {{"w", "Иван Петров", 1, 400, 1000, PaymentMethod::Cash},
                                             {"a", "Ольга", 2, 400, 0, PaymentMethod::Card},
                                             {"b", "Пётр", std::nullopt, 800, 0}});
        session.finishedAt = kFinishedAt;
        session.notes = QStringLiteral("Заметка");
        StaffRecord staffRecord;
        staffRecord.name = QStringLiteral("Дмитро");
        staffRecord.role = StaffRole::Dealer;
        staffRecord.hours = 2.5;
        // The 2.5 hours at the dealer's hourly 150 make 375.
        staffRecord.earnings = 375;
        session.staffRecords = {staffRecord};
        session.players[1].player.comment = QStringLiteral("Придёт в пятницу");
        EXPECT_TRUE(c.history->addSession(session));

        PlayersStore& roster = *c.players;
        // addPlayer returns an id for the table, separate from the database id given as its second
        // argument. The variable anna therefore stands for Ivan's place at the table.
        const QString anna = roster.addPlayer(QStringLiteral("Иван Петров"), ivan);
        roster.addPlayer(QStringLiteral("Віра"));
        const QString gleb = roster.addPlayer(QStringLiteral("Гліб"));
        roster.addPlayer(QStringLiteral("Євген"));
        roster.addRebuy(anna);
        roster.addBountyWin(anna);
        roster.markPaid(anna, 250, PaymentMethod::Cash);
        c.timer->startTimer(20 * kWalkMinute);
        // The fake clock is moved by hand, and tick() then hands the new time to the timer, so the
        // pages show a game under way for 45 minutes when the player goes out.
        clock.advance(45 * kWalkMinute);
        c.timer->tick(clock.steadyMs());
        roster.eliminatePlayer(gleb);
        c.timer->pauseTimer();
    }

    // Everything the operator typed, in the form the fixture typed it.
    QStringList typedNames() const {
        // Names that the loops below do not reach are written out here: tournaments, the shift's
        // title, the notes, a comment and the second name given to the database player. A new
        // Russian text in seed() has to be added here, or the walk reports it as a label.
        QStringList names{QStringLiteral("Пятничный турнир"), QStringLiteral("Субботний турнир"),
                          QStringLiteral("Четверг"),          QStringLiteral("Заметка"),
                          QStringLiteral("Придёт в пятницу"), QStringLiteral("Ваня")};
        for (const Player& player : context().players->state().players) {
            // Names of players, staff and past participants come from the stores, so a person
            // added to the seed needs no second entry here.
            names << player.name;
        }
        for (const StaffMember& member : context().staff->state().staff) {
            names << member.name;
        }
        for (const Session& session : context().history->state().sessions) {
            for (const SessionPlayer& entry : session.players) {
                names << entry.player.name;
            }
        }
        return names;
    }

    // The page's texts, and the offending ones listed with their widgets.
    void expectEnglish(const char* what) {
        // Lets the event loop run for a moment, so that work the last click or tab change put off
        // is done before the texts are read.
        settle();
        // A new finder for each call, so the offences of one page are not reported again under the
        // next.
        RussianTextFinder finder(typedNames());
        // Starts at the window and not at the current page, which takes in the navigation and any
        // dialog that has the window among its parents.
        finder.walk(window.get());
        EXPECT_TRUE(finder.offences().isEmpty())
            << what << ":\n  " << finder.offences().join(QStringLiteral("\n  ")).toStdString();
    }

    static void settle() { QTest::qWait(30); }

    // In milliseconds, like kWalkMinute. The game record, the session and the clock are all set
    // from this one value, which keeps them in step.
    static constexpr qint64 kFinishedAt = 1'765'400'000'000;
    // The order of the members matters: they are destroyed from the last to the first, so the
    // window goes before the services it refers to, and the services before the theme, clock and
    // folder.
    TempDataDir data;
    FakeClock clock;
    Theme theme;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<MainWindow> window;
    QString ivan;
    QString dealer;
    QString openShift;
};

TEST_F(EnglishInterfaceTest, EveryPageShowsOnlyEnglishBesidesTheNamesTyped) {
    for (const Screen screen :
         {Screen::Timer, Screen::Blinds, Screen::Players, Screen::Prizes, Screen::History, Screen::Database,
          Screen::Staff, Screen::Reports, Screen::Settings}) {
        frame().showTab(screen);
        // The page is named in the failure by its label key. The pointer comes from a temporary
        // QByteArray, which lives until this call has returned, so expectEnglish must not keep it.
        expectEnglish(tabInfo(screen).labelKey.toUtf8().constData());
    }
}

TEST_F(EnglishInterfaceTest, TheCardsBehindThePagesAndTheCashModeAreEnglishToo) {
    frame().showTab(Screen::History);
    ASSERT_NE(page<HistoryPage>(), nullptr);
    // The cards are opened by the ids the seed left behind: the session's, the database player's
    // and the staff member's.
    page<HistoryPage>()->openSession(QStringLiteral("s1"));
    expectEnglish("the game's record");

    frame().showTab(Screen::Database);
    ASSERT_NE(page<DatabasePage>(), nullptr);
    page<DatabasePage>()->openCard(ivan);
    expectEnglish("a player's card");

    frame().showTab(Screen::Staff);
    ASSERT_NE(page<StaffPage>(), nullptr);
    page<StaffPage>()->openCard(dealer);
    expectEnglish("a staff member's card");

    // Changed last, so that the cards above are walked in the mode the window started with. The
    // three pages are then shown again and read in cash mode.
    context().settings->setGameMode(GameMode::Cash);
    for (const Screen screen : {Screen::Timer, Screen::Blinds, Screen::Players}) {
        frame().showTab(screen);
        expectEnglish(tabInfo(screen).labelKey.toUtf8().constData());
    }
}

TEST_F(EnglishInterfaceTest, TheFormsOfThePagesAreEnglish) {
    frame().showTab(Screen::Database);
    ASSERT_NE(page<DatabasePage>(), nullptr);
    page<DatabasePage>()->openAddDialog();
    // Proves that the form is there before the walk; otherwise a form that never opened would pass
    // as one without Russian text.
    ASSERT_NE(page<DatabasePage>()->addDialog(), nullptr);
    expectEnglish("the new player form");

    frame().showTab(Screen::Staff);
    ASSERT_NE(page<StaffPage>(), nullptr);
    page<StaffPage>()->openAddDialog();
    ASSERT_NE(page<StaffPage>()->addDialog(), nullptr);
    expectEnglish("the new staff member form");
    frame().showTab(Screen::Staff);
    // openShift is the dealer's second shift, still running because seed() ended just the first.
    page<StaffPage>()->openEndShiftDialog(openShift);
    ASSERT_NE(page<StaffPage>()->endShiftDialog(), nullptr);
    expectEnglish("the end of shift form");
}

TEST_F(EnglishInterfaceTest, TheFinishAndIcmDialogsAreEnglish) {
    frame().showTab(Screen::Timer);
    QWidget* screen = frame().currentScreen();
    ASSERT_NE(screen, nullptr);
    // Looked for under the current screen, so the timer page has to be shown before the search.
    auto* icm = screen->findChild<IcmButton*>();
    ASSERT_NE(icm, nullptr);
    icm->openDialog();
    ASSERT_NE(icm->dialog(), nullptr);
    expectEnglish("the ICM dialog");
    // Closed before the finish dialog is opened from the same screen, so that the two do not stand
    // open together.
    icm->closeDialog();

    auto* finish = screen->findChild<FinishGameButton*>();
    ASSERT_NE(finish, nullptr);
    finish->openDialog();
    ASSERT_NE(finish->dialog(), nullptr);
    expectEnglish("the finish dialog");
}

// The finder itself: a label in Russian is caught with its place, a name is not.
TEST(RussianTextFinderTest, CatchesLabelsButLetsNamesThrough) {
    QWidget root;
    root.setObjectName(QStringLiteral("root"));
    // The root owns its children and deletes them when it goes out of scope at the end of the
    // test.
    auto* name = new QLabel(QStringLiteral("Иван Петров · 3 games"), &root);
    name->setObjectName(QStringLiteral("name"));
    auto* label = new QLabel(QStringLiteral("Иван Петров · 3 игры"), &root);
    label->setObjectName(QStringLiteral("label"));
    auto* field = new QLineEdit(&root);
    field->setObjectName(QStringLiteral("field"));
    field->setPlaceholderText(QStringLiteral("Имя"));
    RussianTextFinder finder({QStringLiteral("Иван Петров")});
    // The label and the field are expected in the order they were created, which is the order
    // findChildren returns them in. Their object names make up the paths.
    finder.walk(&root);
    EXPECT_EQ(finder.offences(), (QStringList{QStringLiteral("root/label [text]: Иван Петров · 3 игры"),
                                              QStringLiteral("root/field [placeholder]: Имя")}));
}

}  // namespace
