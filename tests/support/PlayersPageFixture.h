/*
 * Gives each test a players page in a shown window, built over the application's stores and a
 * database of three players. Tests act on it either through simulated clicks and keys or by
 * changing the stores directly, and then look up rows, buttons and pop-ups through the helpers.
 * The database has to be loaded and put into the services' context before the page is built from
 * that context.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "src/app/windows/AppServices.h"
#include "src/base/Ids.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeRecordFiles.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/club/DatabaseStore.h"
#include "ui/game/PlayersStore.h"
#include "ui/game/TimerStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/players/views/PlayerNameEntry.h"
#include "ui/players/views/PlayerRow.h"
#include "ui/players/views/PlayersPage.h"
#include "ui/players/views/RosterListView.h"

// The players page over the real stores, with a player database that a fake host has loaded.
class PlayersPageTest : public ::testing::Test {
protected:
    PlayersPageTest() {
        services = std::make_unique<AppServices>(testServicesOptions(data, clock));
        Json file = Json::object();
        file["dbPlayers"] = Json::array(
            {dbPlayer("d1", "Андрей", "Shark"), dbPlayer("d2", "Анна", ""), dbPlayer("d3", "Борис", "")});
        // Set before loadFromDisk(), because the fake looks for a reply at the moment of the call;
        // one set later would leave that load unanswered.
        dbFiles.replyLoad(RecordFile::PlayerDatabase, FakeRecordFiles::fileText(file.dump()));
        database = std::make_unique<DatabaseStore>(dbFiles, clock);
        database->loadFromDisk();
        // The answer is only queued by the load, so the event loop has to run before the players
        // are there.
        FakeRecordFiles::settle();
        services->context().database = database.get();

        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new PlayersPage(services->context(), &window);
        layout->addWidget(page);
        window.resize(1280, 800);
        window.show();
        // A widget gets the keyboard focus from setFocus() only while its window is active, and
        // type() relies on that.
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    static Json dbPlayer(const char* id, const char* name, const char* nickname) {
        Json p = Json::object();
        p["id"] = id;
        p["name"] = name;
        p["nickname"] = nickname;
        return p;
    }

    PlayersStore& players() { return *services->context().players; }
    TournamentStore& tournament() { return *services->context().tournament; }
    const Player& playerAt(std::size_t index) { return players().state().players.at(index); }
    QLineEdit* nameField() { return page->nameEntry()->field(); }

    // Adds players directly to the store, as another screen would.
    QStringList seedPlayers(int count) {
        QStringList ids;
        for (int i = 0; i < count; ++i) {
            // Names count from 1 and ids keep the order of adding: seedPlayers(2) adds P1 and P2.
            ids << players().addPlayer(QStringLiteral("P%1").arg(i + 1));
        }
        QApplication::processEvents();
        return ids;
    }

    PlayerRow* row(const QString& id) { return page->rosterList()->rowForPlayer(id); }
    QPushButton* button(const QString& id, RowAction action) {
        PlayerRow* r = row(id);
        // Null when the player has no row, which click() then reports as a failed check.
        return r ? r->actionButton(action) : nullptr;
    }
    void click(QWidget* widget) {
        // A failed ASSERT leaves only click(); the calling test records the failure and carries
        // on.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // A press somewhere on the page that belongs to no pop-up.
    void pressOutside() { QTest::mouseClick(page->totalLabel(), Qt::LeftButton); }
    // Types as the operator would; QTest::keyClicks knows only ASCII.
    static void type(QWidget* widget, const QString& text) {
        widget->setFocus();
        for (const QChar ch : text) {
            // The letter travels as the event's text, with no key code, one event for each UTF-16
            // unit.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    // Registration closes past the marker at index 1.
    void setClockAt(int index) {
        Levels levels = tournament().state().levels;
        // The marker is inserted only if index 1 does not hold one yet, so repeated calls add no
        // more. Inserting moves the later levels up by one, and the index counts the marker: 0 is
        // the level before it, 2 the first one after it. The insertion needs at least one level in
        // the list.
        if (levels.size() < 2 || !levels[1].isRegistrationClose()) {
            Level marker;
            marker.id = newId();
            marker.type = LevelType::RegistrationClose;
            levels.insert(levels.begin() + 1, marker);
            tournament().setLevels(levels);
        }
        TimerState state = services->context().timer->state();
        // Only the level index changes; the rest of the timer state is written back as it was
        // read.
        state.currentLevelIndex = index;
        services->context().timer->replaceState(state);
    }

    void setRebuyTypes(std::vector<std::pair<double, bool>> priceAndKind) {
        std::vector<RebuyType> types;
        // The pairs {400, false} and {200, true} give a rebuy at 400 and an add-on at 200, both
        // for 20000 chips.
        for (const auto& [price, addon] : priceAndKind) {
            RebuyType type;
            type.id = newId();
            type.name = addon ? QStringLiteral("Адд-он") : QStringLiteral("Ребай");
            type.price = price;
            type.chips = 20000;
            type.isAddon = addon;
            types.push_back(type);
        }
        TournamentConfigPatch patch;
        patch.rebuyTypes = types;
        tournament().updateConfig(patch);
    }

    template <typename Popup>
    Popup* openPopup() {
        // Null both when no pop-up is open and when the open one is of another type.
        return qobject_cast<Popup*>(page->openPopup());
    }

    // Members are destroyed in reverse order: the window goes first and deletes the page, its
    // child, while the stores still exist. The database goes before the files and clock it was
    // given, and the data folder goes last.
    TempDataDir data;
    FakeClock clock;
    FakeRecordFiles dbFiles;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<DatabaseStore> database;
    QWidget window;
    PlayersPage* page = nullptr;
};
