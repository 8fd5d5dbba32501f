// The live view card: switched on with two addresses and three viewers, and with its port held by another
// program. A made-up club network stands in for the server: the tour opens no socket.

#include <memory>
#include <set>

#include "src/app/windows/MainWindow.h"
#include "tools/screens/Scenes.h"
#include "ui/game/SettingsStore.h"
#include "ui/projector/LiveViewService.h"
#include "ui/settings/views/LiveViewCard.h"
#include "ui/settings/views/SettingsScreen.h"

namespace {

// What the made-up network looks like in the scene being drawn; each live view scene sets it in full.
struct SceneNetwork {
    QStringList addresses;
    std::set<quint16> takenPorts;
    int viewers = 0;
    std::function<void(int)> viewerCountHandler;
};

SceneNetwork& sceneNetwork() {
    static SceneNetwork network;
    return network;
}

class SceneLiveViewServer final : public LiveViewServer {
public:
    ~SceneLiveViewServer() override { sceneNetwork().viewerCountHandler = nullptr; }

    ListenOutcome listen(quint16 port) override {
        ListenOutcome outcome;
        m_port = 0;
        if (sceneNetwork().takenPorts.count(port) != 0) {
            outcome.portTaken = true;
            outcome.error = QStringLiteral("The bound address is already in use");
        } else {
            outcome.listening = true;
            m_port = port;
        }
        return outcome;
    }
    void close() override { m_port = 0; }
    quint16 port() const override { return m_port; }
    void setAccessKey(const QString&) override {}
    void setPage(const QByteArray&) override {}
    void setInvalidLinkPage(const QByteArray&) override {}
    void broadcast(const QByteArray&) override {}
    void setJoinMessageProvider(std::function<QByteArray()>) override {}
    int viewerCount() const override { return m_port != 0 ? sceneNetwork().viewers : 0; }
    void setViewerCountHandler(std::function<void(int)> handler) override {
        sceneNetwork().viewerCountHandler = std::move(handler);
    }
    QStringList localAddresses() const override { return sceneNetwork().addresses; }
    std::optional<quint16> nextFreePort(quint16 from) const override {
        quint16 port = from;
        while (sceneNetwork().takenPorts.count(port) != 0) {
            ++port;
        }
        return port;
    }

private:
    quint16 m_port = 0;
};

// A fixed key, so that the links and the code are the same on every run.
const QString kSceneKey = QStringLiteral("3f9c2a71d0b84e6a95c17f2e8b4d06a3");

// Switches the live view on in the network `network` describes, with the fixed key.
std::function<void(SceneStage&)> switchedOnIn(SceneNetwork network) {
    return [network](SceneStage& stage) {
        sceneNetwork() = network;
        stage.context.settings->setLiveViewKey(kSceneKey);
        if (stage.context.liveView == nullptr) {
            return;
        }
        stage.context.liveView->switchOn();
        // The viewers join once the page is served.
        if (sceneNetwork().viewerCountHandler) {
            sceneNetwork().viewerCountHandler(sceneNetwork().viewers);
        }
    };
}

void showLiveViewCard(SceneStage& stage) {
    stage.showTab(Screen::Settings);
    QWidget* shown = stage.window->frame() ? stage.window->frame()->currentScreen() : nullptr;
    auto* screen = qobject_cast<SettingsScreen*>(shown);
    if (screen != nullptr && screen->liveViewCard() != nullptr) {
        screen->scrollTo(screen->liveViewCard());
    }
}

const SceneNetwork kClubNetwork{{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")}, {}, 3, {}};
const SceneNetwork kPortTaken{{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")}, {8470}, 0, {}};

const SceneRegistration liveViewScenes{
    {QStringLiteral("settings-live-view-on"), switchedOnIn(kClubNetwork), showLiveViewCard},
    {QStringLiteral("settings-live-view-port-taken"), switchedOnIn(kPortTaken), showLiveViewCard},
};

}  // namespace

LiveViewService::ServerFactory sceneLiveViewServers() {
    return [] { return std::unique_ptr<LiveViewServer>(std::make_unique<SceneLiveViewServer>()); };
}
