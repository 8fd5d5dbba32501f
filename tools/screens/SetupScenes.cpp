// The setup page: the top of the default page, saved templates with their dialogs, rebuy types and the
// projector background.

#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "src/app/windows/MainWindow.h"
#include "src/base/Ids.h"
#include "tools/screens/Scenes.h"
#include "ui/game/TournamentStore.h"
#include "ui/setup/StructureFile.h"
#include "ui/setup/views/BackgroundCard.h"
#include "ui/setup/views/RebuyTypesCard.h"
#include "ui/setup/views/SetupPage.h"
#include "ui/setup/views/TemplateCard.h"
#include "ui/setup/views/TemplatesPanel.h"
#include "ui/setup/views/TournamentSettingsCard.h"

namespace {
// Registers the setup page's scenes with the screenshot tour. A scene may have a prepare step, run
// before the main window exists, which seeds the tournament store through `stage.context`, and a
// present step, run once the window is shown, which opens the tab and drives its cards. This
// function reads `stage.window`, so it belongs in present steps; it gives null when there is no
// frame or the current screen is not a setup page. The tour builds new services on a new data
// folder for each picture, so seeds do not carry over between scenes.
SetupPage* setupPage(SceneStage& stage) {
    stage.showTab(Screen::Blinds);
    return stage.window->frame() ? qobject_cast<SetupPage*>(stage.window->frame()->currentScreen()) : nullptr;
}

// Scrolls so that `widget` sits near the top of the page.
void scrollTo(SetupPage* page, QWidget* widget) {
    if (page == nullptr || widget == nullptr) {
        return;
    }
    // The content is brought to its laid-out size first; a position read before that could be out
    // of date, as cards may have just changed height.
    page->scrollArea()->widget()->adjustSize();
    // Measured against the scrolled content, not the viewport, so the result does not depend on
    // how far the page is already scrolled.
    const int y = widget->mapTo(page->scrollArea()->widget(), QPoint(0, 0)).y();
    // Leaves 16 pixels above the widget: one at y = 600 scrolls to 584. The scroll bar clamps to
    // its range, so a widget at y = 10 gives 0, not -6.
    page->scrollArea()->verticalScrollBar()->setValue(y - 16);
}

// Takes minutes but stores seconds, so 10 becomes 600. The type is not set here and stays at the
// default of `Level`; each call draws a new id, so equal levels remain separate entries.
Level blind(double sb, double bb, double ante, double minutes) {
    Level level;
    level.id = newId();
    level.smallBlind = sb;
    level.bigBlind = bb;
    level.ante = ante;
    level.duration = minutes * 60;
    return level;
}

// Same minutes-to-seconds rule as `blind`. The blinds and ante are not set and keep the defaults
// of `Level`.
Level pause(double minutes) {
    Level level;
    level.id = newId();
    level.type = LevelType::Break;
    level.duration = minutes * 60;
    level.label = QStringLiteral("Перерва");
    return level;
}

// Three saved set-ups a club might keep: a turbo, the Friday deep stack and a long main event.
void seedTemplates(SceneStage& stage) {
    TournamentStore& store = *stage.context.tournament;
    // `saveCustomTemplate` is given nothing but a name, so each set-up has to be in the store,
    // config and levels both, before it is saved.
    TournamentConfigPatch turbo;
    turbo.buyIn = 100;
    turbo.currency = QStringLiteral("$");
    turbo.startingChips = 10000;
    store.updateConfig(turbo);
    store.setLevels({blind(25, 50, 0, 10), blind(50, 100, 0, 10), blind(100, 200, 25, 10), pause(5),
                     blind(200, 400, 50, 10), blind(300, 600, 75, 10), blind(500, 1000, 100, 10)});
    store.saveCustomTemplate(QStringLiteral("Турбо четверг"));

    TournamentConfigPatch deep;
    deep.buyIn = 500;
    deep.currency = QStringLiteral("₴");
    deep.startingChips = 30000;
    store.updateConfig(deep);
    store.setLevels({});
    Levels levels;
    double bb = 100;
    // The big blind doubles every two levels by steps of 3/2 and 4/3: 100, 150, 200, 300, 400, up
    // to 12800 at the fifteenth. Antes of a quarter of the big blind start at i = 3 (300, ante
    // 75). Breaks follow the sixth and twelfth levels, making 17 entries.
    for (int i = 0; i < 15; ++i) {
        levels.push_back(blind(bb / 2, bb, i >= 3 ? bb / 4 : 0, 18));
        if (i == 5 || i == 11) {
            levels.push_back(pause(10));
        }
        bb = i % 2 == 0 ? bb * 1.5 : bb * 4 / 3;
    }
    store.setLevels(levels);
    store.saveCustomTemplate(QStringLiteral("Пятничный дипстек с очень длинным названием"));

    // Works on a copy of the current state and resets just levels and config, so the two templates
    // saved above stay in the list. A wholly default state would drop them.
    store.replaceState([&] {
        TournamentState state = store.state();
        state.levels = TournamentState::defaults().levels;
        state.config = defaultTournamentConfig();
        return state;
    }());
    store.saveCustomTemplate(QStringLiteral("Main Event"));
}

// Draws a small picture in memory and returns it as a PNG data URL, so the scene needs no image
// file on disk.
QString sampleBackground() {
    QImage image(640, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 640, 360);
    gradient.setColorAt(0, QColor(0x0b, 0x3d, 0x2e));
    gradient.setColorAt(1, QColor(0x06, 0x12, 0x24));
    // A new QImage holds undefined pixels; the gradient fills the whole rectangle, so none of them
    // reach the picture.
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x10, 0x6b, 0x4a));
    painter.setPen(QPen(QColor(0x8a, 0x5a, 0x2b), 14));
    painter.drawEllipse(QRectF(90, 60, 460, 240));
    // Painting must be finished before the image is encoded below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

void seedRebuyTypes(SceneStage& stage) {
    std::vector<RebuyType> types;
    // The prices and chips are written as doubles so that all three tuples have one type, which
    // the braced list needs to compile.
    for (const auto& [name, price, chips, addon] :
         {std::tuple{QStringLiteral("Ребай"), 200.0, 15000.0, false},
          std::tuple{QStringLiteral("Двойной ребай"), 400.0, 35000.0, false},
          std::tuple{QStringLiteral("Адд-он"), 300.0, 25000.0, true}}) {
        RebuyType type;
        type.id = newId();
        type.name = name;
        type.price = price;
        type.chips = chips;
        type.isAddon = addon;
        types.push_back(type);
    }
    TournamentConfigPatch patch;
    // The patch names the rebuy types alone; a scene that also wants bounties sends a second
    // patch.
    patch.rebuyTypes = types;
    stage.context.tournament->updateConfig(patch);
}

// Imports `text` as if the operator had chosen it in the file dialog.
void importStructureText(SetupPage* page, const QByteArray& text) {
    // The folder and the file in it are deleted when this function returns, so the import has to
    // read the file within the call below.
    QTemporaryDir folder;
    const QString path = folder.filePath(kStructureFileName);
    QFile file(path);
    if (page == nullptr || !file.open(QIODevice::WriteOnly)) {
        return;
    }
    file.write(text);
    // Closing flushes the text to disk; without it the import could read an empty or partial file.
    file.close();
    scrollTo(page, page->structureCard());
    page->templatesPanel()->importStructureFrom(path);
}

// Nothing reads this constant: its constructor adds the scenes to the registry before `main`
// starts. An empty `{}` as the second item means no preparation, and the tour then skips that
// step.
const SceneRegistration setupScenes{
    {QStringLiteral("setup-default"), {}, [](SceneStage& stage) { setupPage(stage); }},
    {QStringLiteral("setup-templates"), seedTemplates,
     [](SceneStage& stage) {
         SetupPage* page = setupPage(stage);
         scrollTo(page, page->structureCard());
     }},
    {QStringLiteral("setup-load-confirm"), seedTemplates,
     [](SceneStage& stage) {
         SetupPage* page = setupPage(stage);
         scrollTo(page, page->structureCard());
         // `front()` needs a non-empty list, which `seedTemplates` guarantees by having run as the
         // prepare step.
         page->templatesPanel()->openLoadConfirm(
             stage.context.tournament->state().customTemplates.front().id);
     }},
    {QStringLiteral("setup-save-dialog"), seedTemplates,
     [](SceneStage& stage) {
         SetupPage* page = setupPage(stage);
         scrollTo(page, page->structureCard());
         page->templatesPanel()->openSaveDialog();
         // The dialog exists once opened, hence the order. The name is only filled in, so the
         // picture shows the dialog before saving.
         page->templatesPanel()->saveDialog()->nameInput()->setText(QStringLiteral("Воскресный фриролл"));
     }},
    // A hand-edited file whose third level has its small blind written as text.
    {QStringLiteral("setup-import-error"),
     {},
     [](SceneStage& stage) {
         importStructureText(setupPage(stage), R"([
  {"id": "a", "type": "blind", "smallBlind": 25, "bigBlind": 50, "ante": 0, "duration": 900},
  {"id": "b", "type": "blind", "smallBlind": 50, "bigBlind": 100, "ante": 0, "duration": 900},
  {"id": "c", "type": "blind", "smallBlind": "75", "bigBlind": 150, "ante": 25, "duration": 900}
])");
     }},
    {QStringLiteral("setup-import-done"),
     {},
     [](SceneStage& stage) {
         Levels levels;
         // The list holds integers but `bb` is a double, so the halves and quarters below are not
         // cut to whole numbers. Antes start at 400 with 100, and the break after 800 brings the
         // total to 12 entries.
         for (const double bb : {200, 300, 400, 600, 800, 1000, 1200, 1600, 2000, 3000, 4000}) {
             levels.push_back(blind(bb / 2, bb, bb >= 400 ? bb / 4 : 0, 20));
             if (bb == 800) {
                 levels.push_back(pause(10));
             }
         }
         // The text comes from the application's own exporter, so this scene follows the file
         // format if it changes.
         importStructureText(setupPage(stage), structureExportText(levels));
     }},
    // The operator typed a name the host cannot make a file of: the template is listed, its file not written.
    {QStringLiteral("setup-template-save-failed"), seedTemplates,
     [](SceneStage& stage) {
         SetupPage* page = setupPage(stage);
         scrollTo(page, page->structureCard());
         page->templatesPanel()->operations().saveCustomTemplate(QStringLiteral("Воскресенье.."));
     }},
    {QStringLiteral("setup-rebuy-types-filled"),
     [](SceneStage& stage) {
         seedRebuyTypes(stage);
         TournamentConfigPatch bounty;
         bounty.bountyEnabled = true;
         stage.context.tournament->updateConfig(bounty);
     },
     [](SceneStage& stage) { setupPage(stage); }},
    {QStringLiteral("setup-background-set"),
     [](SceneStage& stage) {
         TournamentConfigPatch patch;
         patch.backgroundImage = sampleBackground();
         stage.context.tournament->updateConfig(patch);
     },
     [](SceneStage& stage) {
         SetupPage* page = setupPage(stage);
         scrollTo(page, page->rebuyTypesCard());
     }},
    {QStringLiteral("setup-background-error"),
     {},
     [](SceneStage& stage) {
         SetupPage* page = setupPage(stage);
         scrollTo(page, page->rebuyTypesCard());
         // The message is shown directly; no oversized picture is loaded to provoke it.
         page->backgroundCard()->showError(QStringLiteral("Картинка слишком большая (макс 10 МБ)"));
     }},
    // Numbers the card refuses, each with its reason under the field: a negative buy-in, a club share above
    // 100 % and a twenty-digit slip in the starting stack.
    {QStringLiteral("setup-invalid-inputs"),
     [](SceneStage& stage) {
         TournamentConfigPatch bounty;
         bounty.bountyEnabled = true;
         stage.context.tournament->updateConfig(bounty);
     },
     [](SceneStage& stage) {
         SetupPage* page = setupPage(stage);
         TournamentSettingsCard* card = page->settingsCard();
         for (const auto& [field, text] :
              {std::pair{TournamentSettingsCard::BuyIn, QStringLiteral("-200")},
               std::pair{TournamentSettingsCard::ClubPercent, QStringLiteral("150")},
               std::pair{TournamentSettingsCard::StartingChips, QStringLiteral("99999999999999999999")},
               std::pair{TournamentSettingsCard::BountyAmount, QStringLiteral("-50")}}) {
             // Besides the three slips named above, the list ends with a negative bounty, which is
             // why the prepare step switches bounties on.
             QLineEdit* input = card->field(field);
             input->setText(text);
             // `setText` emits `textChanged` but not `textEdited`, so the signal for operator
             // input has to be sent by hand.
             Q_EMIT input->textEdited(text);  // as typed: the card checks what the operator types
         }
     }},
};
}  // namespace
