// The live view card over a real service and fake servers: what it shows for each state of the service, and
// that its buttons and the port field reach the service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "src/app/windows/AppServices.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeLiveViewServer.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestServices.h"
#include "ui/core/views/Button.h"
#include "ui/game/SettingsStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/projector/LiveViewService.h"
#include "ui/settings/LiveViewCardContent.h"
#include "ui/settings/QrCode.h"
#include "ui/settings/views/LiveViewCard.h"
#include "ui/settings/views/ProjectorCard.h"
#include "ui/settings/views/QrCodeView.h"
#include "ui/settings/views/SettingsCard.h"
#include "ui/settings/views/SettingsScreen.h"

namespace {

using Status = LiveViewService::Status;

// Checks the card's content as plain data, without a window: a service state, the links and a text
// lookup go in, and the texts and flags to show come out. The widget tests below rely on the same
// rules.
TEST(LiveViewCardContent, ShowsForEachStateOnlyWhatBelongsToIt) {
    const TextLookup russian;
    const QStringList links{QStringLiteral("http://192.168.1.20:8470/live/k"),
                            QStringLiteral("http://10.0.0.5:8470/live/k")};
    LiveViewService::State listening;
    listening.status = Status::Listening;
    listening.port = 8470;
    listening.addresses = {QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")};
    listening.viewers = 12;
    // Copied from the listening state so that the two differ in nothing but the addresses. The
    // same is done below for a taken port with and without a free one to offer.
    LiveViewService::State noAddress = listening;
    noAddress.addresses.clear();
    LiveViewService::State taken;
    taken.status = Status::PortTaken;
    taken.port = 8470;
    taken.freePort = 8471;
    LiveViewService::State takenNoFree = taken;
    takenNoFree.freePort.reset();
    LiveViewService::State failed;
    failed.status = Status::Failed;
    failed.error = QStringLiteral("Permission denied");
    LiveViewService::State unavailable;
    unavailable.status = Status::Unavailable;
    unavailable.error = QStringLiteral("libblindclock-liveview.so: cannot open shared object file");

    // The rows are filled by position, in the order of these fields. An empty string means the
    // card has no such text to show.
    const struct {
        const char* name;
        LiveViewService::State state;
        QStringList links;
        bool on;
        bool showsLinks;
        bool showsNoAddress;
        const char* portTaken;
        const char* freePort;
        const char* error;
    } cases[] = {
        {"off", LiveViewService::State{}, {}, false, false, false, "", "", ""},
        {"listening", listening, links, true, true, false, "", "", ""},
        {"no address", noAddress, {}, true, false, true, "", "", ""},
        {"port taken",
         taken,
         {},
         true,
         false,
         false,
         "Порт 8470 занят другой программой.",
         "Использовать порт 8471",
         ""},
        {"port taken, none free",
         takenNoFree,
         {},
         true,
         false,
         false,
         "Порт 8470 занят другой программой.",
         "",
         ""},
        {"failed",
         failed,
         {},
         true,
         false,
         false,
         "",
         "",
         "Не удалось запустить трансляцию: Permission denied"},
        {"unavailable",
         unavailable,
         {},
         true,
         false,
         false,
         "",
         "",
         "Сетевой модуль трансляции не загрузился: libblindclock-liveview.so: cannot open shared object "
         "file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LiveViewCardContent content = liveViewCardContent(c.state, c.links, russian);
        EXPECT_EQ(content.switchedOn, c.on);
        // Every state but the default one counts as switched on, even a failed or unavailable one:
        // the operator asked for the live view, so the button offers to switch it off.
        EXPECT_EQ(content.toggleText,
                  c.on ? QStringLiteral("Выключить трансляцию") : QStringLiteral("Включить трансляцию"));
        EXPECT_EQ(content.showsLinks, c.showsLinks);
        EXPECT_EQ(content.showsNoAddress, c.showsNoAddress);
        EXPECT_EQ(content.portTakenText, QString::fromUtf8(c.portTaken));
        EXPECT_EQ(content.freePortText, QString::fromUtf8(c.freePort));
        // The port number and its button text must come together: a row that expects a text
        // expects a number, and a row with an empty text expects none.
        EXPECT_EQ(content.freePort.has_value(), *c.freePort != '\0');
        EXPECT_EQ(content.errorText, QString::fromUtf8(c.error));
        // Links, code and viewer count are compared only where the links are shown; for the other
        // states the test does not fix their values.
        if (c.showsLinks) {
            EXPECT_EQ(content.links, links);
            EXPECT_EQ(content.qrLink, links.first());
            EXPECT_EQ(content.viewersText, QStringLiteral("Зрителей: 12"));
        }
    }
}

TEST(LiveViewCardContent, WritesPortsAsTypedInABrowser) {
    // Five-digit ports must not be grouped like amounts ("12 345").
    LiveViewService::State taken;
    taken.status = Status::PortTaken;
    taken.port = 12345;
    taken.freePort = 12346;
    const LiveViewCardContent content = liveViewCardContent(taken, {}, TextLookup());
    EXPECT_EQ(content.portTakenText, QStringLiteral("Порт 12345 занят другой программой."));
    EXPECT_EQ(content.freePortText, QStringLiteral("Использовать порт 12346"));
}

class LiveViewCardTest : public ::testing::Test {
protected:
    // The fake server factory has to be in the options before the services are built from them.
    // The screen is created before the window is shown, so it becomes visible along with its
    // parent.
    LiveViewCardTest() {
        AppServices::Options options = testServicesOptions(data, clock);
        options.liveViewServer = fakeLiveViewServers(network);
        services = std::make_unique<AppServices>(options);
        services->start();
        window.resize(1280, 1400);
        screen = new SettingsScreen(services->context(), &window);
        // The window has no layout, so the screen does not follow its size and is sized by hand.
        screen->resize(window.size());
        window.show();
    }

    LiveViewService& service() { return *services->context().liveView; }
    // Reads the store anew at each call, so a check after a click sees the current settings.
    const SettingsState& settings() { return services->context().settings->state(); }
    // Needs a context with a live view: without one the screen has no such card and the pointer is
    // null, as the first test below shows.
    LiveViewCard& card() { return *screen->liveViewCard(); }
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Whether the card shows `widget` (its own visibility and that of every part above it in the card).
    bool shows(const QWidget* widget) { return widget->isVisibleTo(&card()); }

    // The order of these members matters, since they are destroyed from last to first: the window
    // goes before the services its screen uses, and the services before the network, clock and
    // data directory.
    TempDataDir data;
    FakeClock clock;
    std::shared_ptr<FakeLiveViewNetwork> network = std::make_shared<FakeLiveViewNetwork>();
    std::unique_ptr<AppServices> services;
    QWidget window;
    // Owned by the window as its child, so it must not be deleted here.
    SettingsScreen* screen = nullptr;
};

TEST_F(LiveViewCardTest, SitsUnderTheProjectorCardAndStartsSwitchedOff) {
    ASSERT_NE(screen->liveViewCard(), nullptr);
    const std::vector<SettingsCard*> cards = screen->cards();
    // Without this, the unsigned cards.size() - 2 below would wrap around to a huge index for a
    // shorter list.
    ASSERT_GE(cards.size(), 2u);
    EXPECT_EQ(cards.back(), screen->liveViewCard());
    EXPECT_EQ(cards[cards.size() - 2], static_cast<SettingsCard*>(screen->projectorCard()));
    EXPECT_EQ(card().title(), QStringLiteral("ТРАНСЛЯЦИЯ В СЕТИ КЛУБА"));
    EXPECT_EQ(card().toggleButton()->text(), QStringLiteral("Включить трансляцию"));
    EXPECT_EQ(card().toggleButton()->variant(), Button::Variant::Primary);
    EXPECT_EQ(card().portField()->value(), 8470);
    // The casts give the pointers one common type, which a braced list in a range-for needs.
    for (const QWidget* part :
         {static_cast<QWidget*>(card().servingPanel()), static_cast<QWidget*>(card().noAddressLabel()),
          static_cast<QWidget*>(card().portTakenLabel()), static_cast<QWidget*>(card().freePortButton()),
          static_cast<QWidget*>(card().errorLabel())}) {
        EXPECT_FALSE(shows(part)) << part->objectName().toStdString();
    }
    // The fixture has already started the services, so this shows that starting alone opens no
    // port while the setting is off.
    EXPECT_TRUE(network->listens.isEmpty());

    // Without a live view there is no card.
    AppContext without = services->context();
    without.liveView = nullptr;
    SettingsScreen plain(without);
    EXPECT_EQ(plain.liveViewCard(), nullptr);
    EXPECT_EQ(plain.cards().back(), static_cast<SettingsCard*>(plain.projectorCard()));
}

TEST_F(LiveViewCardTest, SwitchingOnShowsEveryLinkTheCodeOfTheFirstAndTheViewers) {
    click(card().toggleButton());
    // The checks follow the click directly: the button, the service, the settings and the fake
    // server must all have acted by the time the click returns.
    ASSERT_EQ(network->listens, QList<quint16>{8470});
    ASSERT_EQ(service().state().status, Status::Listening);
    EXPECT_TRUE(settings().liveViewEnabled);
    EXPECT_EQ(card().toggleButton()->text(), QStringLiteral("Выключить трансляцию"));
    EXPECT_EQ(card().toggleButton()->variant(), Button::Variant::Danger);
    ASSERT_TRUE(shows(card().servingPanel()));
    EXPECT_FALSE(shows(card().noAddressLabel()));

    // The key is not a fixed value, so the expected links are built from the one in the settings.
    const QString key = settings().liveViewKey;
    ASSERT_FALSE(key.isEmpty());
    const QStringList expected{QStringLiteral("http://192.168.1.20:8470/live/") + key,
                               QStringLiteral("http://10.0.0.5:8470/live/") + key};
    EXPECT_EQ(card().shownLinks(), expected);
    const std::optional<QrCode>& code = card().qrCodeView()->code();
    ASSERT_TRUE(code.has_value());
    // The shown code is compared with a fresh encoding of the first link, which works because the
    // same text gives the same modules.
    EXPECT_EQ(code->modules, encodeQrCode(expected.first().toUtf8())->modules);
    EXPECT_EQ(card().viewersLabel()->text(), QStringLiteral("Зрителей: 0"));

    // The count changes on the server's side only, so the label must follow the service's report
    // without any action on the card.
    network->setViewers(3);
    EXPECT_EQ(card().viewersLabel()->text(), QStringLiteral("Зрителей: 3"));

    click(card().toggleButton());
    EXPECT_FALSE(settings().liveViewEnabled);
    // The fake network's port is back at 0 once the server has stopped.
    EXPECT_EQ(network->port, 0);
    EXPECT_EQ(card().toggleButton()->text(), QStringLiteral("Включить трансляцию"));
    EXPECT_FALSE(shows(card().servingPanel()));
}

TEST_F(LiveViewCardTest, ATakenPortIsExplainedAndTheOfferedPortIsUsedAtOnePress) {
    // Set before the click, so the very first attempt to listen on 8470 fails and the service
    // offers 8471.
    network->takenPorts = {8470};
    click(card().toggleButton());
    EXPECT_FALSE(shows(card().servingPanel()));
    ASSERT_TRUE(shows(card().portTakenLabel()));
    EXPECT_EQ(card().portTakenLabel()->text(), QStringLiteral("Порт 8470 занят другой программой."));
    ASSERT_TRUE(shows(card().freePortButton()));
    EXPECT_EQ(card().freePortButton()->text(), QStringLiteral("Использовать порт 8471"));
    // Still meant to be on: the operator can give up and switch it off.
    EXPECT_EQ(card().toggleButton()->text(), QStringLiteral("Выключить трансляцию"));

    // One press has to carry 8471 everywhere: into the settings, to the server, into the port
    // field and into the links. The message and the offer then disappear.
    click(card().freePortButton());
    EXPECT_EQ(settings().liveViewPort, 8471);
    EXPECT_EQ(network->listens.last(), 8471);
    EXPECT_EQ(service().state().status, Status::Listening);
    EXPECT_EQ(card().portField()->value(), 8471);
    EXPECT_FALSE(shows(card().portTakenLabel()));
    EXPECT_FALSE(shows(card().freePortButton()));
    ASSERT_TRUE(shows(card().servingPanel()));
    EXPECT_TRUE(card().shownLinks().first().startsWith(QStringLiteral("http://192.168.1.20:8471/live/")));
}

TEST_F(LiveViewCardTest, TheServerMovesOnlyOnceThePortHasBeenTyped) {
    click(card().toggleButton());
    QSpinBox* port = card().portField();
    port->setFocus();
    // Selecting the old number makes the typed digits replace 8470 instead of being added to it.
    port->selectAll();
    // Return is not pressed yet: the field already reads 9100 while the settings and the server
    // stay on 8470.
    QTest::keyClicks(port, QStringLiteral("9100"));
    // Half-typed ports ("9", "91", "910") are not listened on.
    EXPECT_EQ(network->listens, QList<quint16>{8470});
    EXPECT_EQ(settings().liveViewPort, 8470);
    // The service's reports while typing leave the field alone.
    network->setViewers(2);
    EXPECT_EQ(port->value(), 9100);

    // Return ends the edit, and only now is the port stored and listened on; the links change with
    // it.
    QTest::keyClick(port, Qt::Key_Return);
    EXPECT_EQ(settings().liveViewPort, 9100);
    EXPECT_EQ(network->listens.last(), 9100);
    EXPECT_TRUE(card().shownLinks().first().startsWith(QStringLiteral("http://192.168.1.20:9100/live/")));
}

TEST_F(LiveViewCardTest, ANewKeyReplacesEveryLinkAndTheCode) {
    click(card().toggleButton());
    const QStringList before = card().shownLinks();
    const QString oldKey = settings().liveViewKey;
    // A copy of the modules, because the view holds a different code after the key changes.
    const std::vector<bool> oldCode = card().qrCodeView()->code()->modules;

    click(card().newKeyButton());
    const QString newKey = settings().liveViewKey;
    ASSERT_NE(newKey, oldKey);
    // The running server must get the new key too, or the links on the card would not match what
    // it serves.
    EXPECT_EQ(network->keys.last(), newKey);
    const QStringList after = card().shownLinks();
    // The addresses have not changed, so there are as many links as before. The check also keeps
    // the loop below from passing on an empty list.
    ASSERT_EQ(after.size(), before.size());
    for (const QString& link : after) {
        EXPECT_TRUE(link.endsWith(QStringLiteral("/live/") + newKey)) << link.toStdString();
        EXPECT_FALSE(link.contains(oldKey)) << link.toStdString();
    }
    EXPECT_NE(card().qrCodeView()->code()->modules, oldCode);
    // Being different from the old code is not enough: it must be the code of the new first link.
    EXPECT_EQ(card().qrCodeView()->code()->modules, encodeQrCode(after.first().toUtf8())->modules);
}

TEST_F(LiveViewCardTest, WithoutANetworkAddressTheCardSaysSoInsteadOfLinks) {
    // Cleared before switching on. Listening still succeeds without an address, so the card has to
    // go by the empty address list and not by the status.
    network->addresses.clear();
    click(card().toggleButton());
    EXPECT_EQ(service().state().status, Status::Listening);
    EXPECT_FALSE(shows(card().servingPanel()));
    ASSERT_TRUE(shows(card().noAddressLabel()));
    EXPECT_EQ(card().noAddressLabel()->text(),
              QStringLiteral("У компьютера нет сетевого адреса — он не подключён к сети клуба."));
}

}  // namespace
