// The frame's own pictures: the sidebar in both modes, an open dialog, the error view, a storage notice.

#include <QLabel>
#include <QVBoxLayout>

#include "src/app/frame/Navigation.h"
#include "src/app/windows/MainWindow.h"
#include "src/host/StoreNotices.h"
#include "tools/screens/Scenes.h"
#include "ui/core/views/Modal.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TimerStore.h"
#include "ui/i18n/TextLookup.h"

namespace {
// Registers nine pictures of the frame, each under its own name with up to two steps. The first
// step works on the stores in stage.context: it picks the cash mode or adds one notice. The second
// works on the window: it shows a tab, opens a dialog or shows an error. A step that a picture
// does not need is left as {}, so the notice scenes have no window step and rest on what the
// notice store holds.
const SceneRegistration frameScenes{
    {QStringLiteral("frame-cash-sidebar"),
     [](SceneStage& stage) { stage.context.settings->setGameMode(GameMode::Cash); },
     [](SceneStage& stage) { stage.showTab(Screen::Players); }},
    {QStringLiteral("frame-modal-open"),
     {},
     [](SceneStage& stage) {
         auto* content = new QLabel(stage.context.texts->text(u"players.bulkDialogHint"));
         // Without wrapping, a QLabel asks for the width of its whole text on one line, and a long
         // hint would stretch the dialog.
         content->setWordWrap(true);
         // Allocated on the heap because the dialog has to outlive this step; a local object would
         // be gone when the lambda returns.
         auto* modal =
             new Modal(stage.window, stage.context.texts->text(u"players.bulkDialogTitle"), content);
         modal->open();
     }},
    {QStringLiteral("frame-error-view"),
     {},
     [](SceneStage& stage) {
         // The message is passed as plain text and nothing is thrown. Index 7 in a vector of size
         // 7 is the first position past the end.
         stage.window->showError(
             QStringLiteral("std::out_of_range: vector::_M_range_check: __n (which is 7) "
                            ">= this->size() (which is 7)"));
     }},
    {QStringLiteral("frame-storage-notice"),
     [](SceneStage& stage) {
         // The one notice here that fills the third field, the name of the second file; its
         // reason, the fourth field, stays empty. The load and save failures below do the reverse.
         stage.context.notices->add({StoreNotice::Kind::KeptUnreadable,
                                     QStringLiteral("game-history.json"),
                                     QStringLiteral("game-history.unreadable-20261216-195512.json"),
                                     {}});
     },
     {}},
    {QStringLiteral("frame-load-failed-notice"),
     [](SceneStage& stage) {
         stage.context.notices->add({StoreNotice::Kind::LoadFailed,
                                     QStringLiteral("staff-database.json"),
                                     {},
                                     QStringLiteral("Permission denied (os error 13)")});
     },
     {}},
    {QStringLiteral("frame-save-failed-notice"),
     [](SceneStage& stage) {
         stage.context.notices->add({StoreNotice::Kind::SaveFailed,
                                     QStringLiteral("player-database.json"),
                                     {},
                                     QStringLiteral("Database data too large")});
     },
     {}},
    {QStringLiteral("frame-finish-incomplete-notice"),
     [](SceneStage& stage) {
         stage.context.notices->add({StoreNotice::Kind::FinishIncomplete,
                                     QStringLiteral("player-database.json"),
                                     {},
                                     QStringLiteral("No space left on device")});
     },
     {}},
    {QStringLiteral("frame-storage-unavailable-notice"),
     [](SceneStage& stage) {
         stage.context.notices->add({StoreNotice::Kind::StorageUnavailable,
                                     QStringLiteral("local-storage.json"),
                                     {},
                                     QStringLiteral("the folder /media/club cannot be created or written")});
     },
     {}},
    {QStringLiteral("frame-too-large-notice"),
     [](SceneStage& stage) {
         // Kind and file name are enough for this notice: both the second file name and the reason
         // are empty.
         stage.context.notices->add(
             {StoreNotice::Kind::TooLargeToSave, QStringLiteral("game-history.json"), {}, {}});
     },
     {}},
};
}  // namespace
