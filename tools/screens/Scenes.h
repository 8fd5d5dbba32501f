#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "src/app/frame/Navigation.h"
#include "src/base/Clock.h"
#include "ui/core/AppContext.h"
#include "ui/projector/LiveViewService.h"

class MainWindow;

// Spans the scenes date their records with.
constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

// A clock that stands still unless a scene moves it, so every picture is the same on every run.
class StillClock final : public Clock {
public:
    qint64 nowMs() const override { return m_now; }
    void set(qint64 ms) { m_now = ms; }
    void advance(qint64 ms) { m_now += ms; }

private:
    qint64 m_now = 0;
};

// What a scene may touch: the stores (through the context), the still clock and, once shown, the window.
struct SceneStage {
    AppContext& context;
    StillClock& clock;
    MainWindow* window = nullptr;  // null while preparing

    // Shows a tab of the frame (after the window exists).
    void showTab(Screen screen) const;
    // The clock running on entry `index` with `remainingMs` left, after `elapsedMs` of play.
    void runClockAt(int index, qint64 remainingMs, qint64 elapsedMs) const;
};

// One picture of the tour: `prepare` seeds the stores before the window is built; `present` acts on the
// shown window (open a dialog, type into a field). Either may be empty. A projector scene pictures the
// projector window instead, fed by the real snapshots, at the projector's sizes.
struct Scene {
    enum class Window { Main, Projector };

    QString name;  // file name stem, e.g. "clock-running"
    std::function<void(SceneStage&)> prepare;
    std::function<void(SceneStage&)> present;
    Window window = Window::Main;
};

// The id of a record a scene seeded, empty when the store refused it: the picture then shows without it.
template <typename Added>
QString seededId(const Added& added) {
    return added ? added.value().id : QString();
}

// Every scene registered by the scene files, in registration order.
std::vector<Scene>& sceneRegistry();

// The live view's servers for the tour: a made-up club network, never a real socket (LiveViewScenes.cpp).
LiveViewService::ServerFactory sceneLiveViewServers();

// Registers scenes at start-up: `static const SceneRegistration clock{{...}, {...}};` in a scene file.
struct SceneRegistration {
    SceneRegistration(std::initializer_list<Scene> scenes);
};
