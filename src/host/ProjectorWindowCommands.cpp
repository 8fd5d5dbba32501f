/*
 * Turns the projector's mode names and the monitor list into window settings, and runs the open,
 * switch and close commands against a ProjectorWindowSystem. Opening builds one
 * ProjectorWindowSettings and hands it over whole, while switching sends an existing window a
 * series of single changes. Both paths take their placement from halfModeGeometry and
 * fullscreenMonitor, so a mode lands in the same place either way. Nothing is stored here: each
 * command asks the window system afresh whether the projector exists. The registered handlers only
 * unpack arguments and turn the result into JSON.
 */
#include "src/host/ProjectorWindowCommands.h"

#include <cmath>

#include "src/host/CommandDispatcher.h"

namespace {
// What the first monitor's taskbar leaves of it: where it is (logical), W × H in physical pixels, and its
// pixel ratio.
struct FirstMonitor {
    // These defaults stand in when no monitor is listed; half mode then gives 960 × 1080 at (960,
    // 0).
    QPoint origin{0, 0};
    QSize physical{1920, 1080};
    double devicePixelRatio = 1.0;
};

FirstMonitor firstMonitor(const std::vector<ProjectorMonitor>& monitors) {
    if (monitors.empty()) {
        return {};
    }
    const ProjectorMonitor& first = monitors.front();
    // An empty `available` means no bars were reported, so the whole monitor counts.
    const QRect area = first.available.isEmpty() ? first.geometry : first.available;
    // toLogical divides by this ratio, so zero or a negative value is replaced by 1.
    const double ratio = first.devicePixelRatio > 0 ? first.devicePixelRatio : 1.0;
    return {area.topLeft(), QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)), ratio};
}

int toLogical(int physical, double ratio) {
    return qRound(physical / ratio);
}

// Every window command answers null on success.
Result<Json> answer(const Result<bool>& result) {
    // Only success or failure counts; the bool inside a successful result is dropped, and an error
    // text passes through unchanged.
    return result ? Result<Json>::ok(Json(nullptr)) : Result<Json>::fail(result.error());
}
}  // namespace

ProjectorMode projectorModeForOpening(const QString& text) {
    return projectorModeForSwitching(text).value_or(ProjectorMode::Fullscreen);
}

// The comparison is exact, case included: "Half" matches nothing, so it opens fullscreen but
// leaves an open window as it is.
std::optional<ProjectorMode> projectorModeForSwitching(const QString& text) {
    if (text == QLatin1String("fullscreen")) {
        return ProjectorMode::Fullscreen;
    }
    if (text == QLatin1String("half")) {
        return ProjectorMode::Half;
    }
    if (text == QLatin1String("pip") || text == QLatin1String("window")) {
        return ProjectorMode::Floating;
    }
    return std::nullopt;
}

QRect halfModeGeometry(const std::vector<ProjectorMonitor>& monitors) {
    const FirstMonitor first = firstMonitor(monitors);
    // Halved in physical pixels, then converted: a 1280 × 720 logical area at ratio 1.5 is 1920 ×
    // 1080 physical, its half 960, which gives 640 × 720 at (640, 0). An odd physical width loses
    // its last pixel here.
    const int halfWidth = first.physical.width() / 2;
    return QRect(first.origin.x() + toLogical(halfWidth, first.devicePixelRatio), first.origin.y(),
                 toLogical(halfWidth, first.devicePixelRatio),
                 toLogical(first.physical.height(), first.devicePixelRatio));
}

std::optional<QRect> fullscreenMonitor(const std::vector<ProjectorMonitor>& monitors) {
    if (monitors.size() < 2) {
        return std::nullopt;
    }
    for (const ProjectorMonitor& monitor : monitors) {
        if (!monitor.showsConsole) {
            // The full geometry, not `available`: fullscreen covers the system's bars too.
            return monitor.geometry;
        }
    }
    // Reached when every monitor shows the console.
    return std::nullopt;
}

ProjectorWindowSettings projectorWindowSettings(ProjectorMode mode,
                                                const std::vector<ProjectorMonitor>& monitors) {
    ProjectorWindowSettings settings;
    switch (mode) {
        case ProjectorMode::Fullscreen:
            settings.fullscreen = true;
            settings.fullscreenOn = fullscreenMonitor(monitors);
            settings.framed = false;
            break;
        case ProjectorMode::Half:
            settings.geometry = halfModeGeometry(monitors);
            // Kept equal to the geometry, so that `size` does not stay at the floating default.
            settings.size = settings.geometry->size();
            break;
        case ProjectorMode::Floating:
            // The rest stays at its defaults: framed, 640 × 480, placed by the system.
            settings.alwaysOnTop = true;
            break;
    }
    return settings;
}

Result<bool> openProjector(ProjectorWindowSystem& windows, const QString& mode) {
    // An open projector counts as success and keeps its present mode, whatever `mode` asks for.
    if (windows.projectorExists()) {
        return Result<bool>::ok(true);
    }
    return windows.createProjector(
        projectorWindowSettings(projectorModeForOpening(mode), windows.monitors()));
}

Result<bool> setProjectorMode(ProjectorWindowSystem& windows, const QString& modeText) {
    // Checked before the text is parsed, so a missing window is an error even for an unknown mode.
    if (!windows.projectorExists()) {
        return Result<bool>::fail(kProjectorNotFound);
    }
    const std::optional<ProjectorMode> mode = projectorModeForSwitching(modeText);
    if (!mode) {
        return Result<bool>::ok(true);
    }
    // The steps run in order; the first refusal ends the command and what went before stays applied.
    Result<bool> step = Result<bool>::ok(true);
    // Once `step` holds an error, later changes are not called, and that first error is what the
    // command returns.
    auto then = [&step](auto&& change) {
        if (step) {
            step = change();
        }
    };
    switch (*mode) {
        case ProjectorMode::Fullscreen: {
            const std::optional<QRect> monitor = fullscreenMonitor(windows.monitors());
            then([&] { return windows.setFullscreen(true, monitor); });
            then([&] { return windows.setFramed(false); });
            then([&] { return windows.setAlwaysOnTop(false); });
            break;
        }
        case ProjectorMode::Half: {
            // Worked out before the first change, from the monitors as they are when the command
            // arrives.
            const QRect half = halfModeGeometry(windows.monitors());
            // Fullscreen ends and the frame returns before fitInto, which places the window with
            // its frame included.
            then([&] { return windows.setFullscreen(false, std::nullopt); });
            then([&] { return windows.setFramed(true); });
            then([&] { return windows.setAlwaysOnTop(false); });
            then([&] { return windows.fitInto(half); });
            break;
        }
        case ProjectorMode::Floating:
            then([&] { return windows.setFullscreen(false, std::nullopt); });
            then([&] { return windows.setFramed(true); });
            then([&] { return windows.setAlwaysOnTop(true); });
            // Only the size is set; no position is asked for.
            then([&] { return windows.resize(kFloatingProjectorSize); });
            break;
    }
    return step;
}

Result<bool> closeProjector(ProjectorWindowSystem& windows) {
    if (!windows.projectorExists()) {
        return Result<bool>::ok(true);
    }
    return windows.closeProjector();
}

void registerProjectorWindowCommands(CommandDispatcher& dispatcher, ProjectorWindowSystem& windows) {
    const CommandArgument mode{QStringLiteral("mode"), ArgumentType::Text, false};
    const CommandArgument optionalMode{QStringLiteral("mode"), ArgumentType::Text, true};
    // The handlers run after this function has returned, so each captures a copy of the pointer.
    ProjectorWindowSystem* system = &windows;
    dispatcher.registerCommand(
        QStringLiteral("open_projector"), {{optionalMode}, CommandThread::Owner}, [system](const Json& args) {
            // The argument is optional here, so its presence is tested before it is read.
            const QString text =
                args.contains("mode") ? args.at("mode").get<QString>() : QStringLiteral("fullscreen");
            return answer(openProjector(*system, text));
        });
    dispatcher.registerCommand(QStringLiteral("set_projector_mode"), {{mode}, CommandThread::Owner},
                               [system](const Json& args) {
                                   return answer(setProjectorMode(*system, args.at("mode").get<QString>()));
                               });
    dispatcher.registerCommand(QStringLiteral("close_projector"), {{}, CommandThread::Owner},
                               [system](const Json&) { return answer(closeProjector(*system)); });
}
