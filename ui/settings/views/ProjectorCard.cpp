/*
 * Builds the projector card and keeps it in step with the settings store. Presses on the toggle
 * and the mode buttons become host commands through m_control, while the room language goes
 * straight into the store; the store's changed signal then runs refresh. The selected mode is kept
 * in m_mode on the card and not in the store: it travels with the next open, or at once when the
 * window is already open.
 */
#include "ui/settings/views/ProjectorCard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/core/AccentColors.h"
#include "ui/core/Palette.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Icons.h"
#include "ui/core/views/Theme.h"
#include "ui/game/SettingsStore.h"
#include "ui/i18n/TextLookup.h"

ProjectorCard::ProjectorCard(const AppContext& context, QWidget* parent)
    : SettingsCard(context.texts->text(u"settings.projector"), parent),
      m_context(context),
      m_control(*context.host, *context.settings, context.notices),
      m_mode(kDefaultProjectorMode) {
    const TextLookup& texts = *context.texts;
    m_toggle = new Button(QString(), Button::Variant::Primary, Button::Size::Medium, content());
    m_toggle->setObjectName(QStringLiteral("projectorToggle"));
    m_toggle->setIconName(QStringLiteral("monitor"));
    m_toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_toggle, &Button::clicked, this, &ProjectorCard::pressToggle);
    body()->addWidget(m_toggle);
    body()->addSpacing(4);

    auto* label = new QLabel(texts.text(u"settings.projectorMode"), content());
    setStyleProperty(label, "role", QStringLiteral("label"));
    body()->addWidget(label);
    auto* modes = new QHBoxLayout;
    modes->setSpacing(8);
    for (const ProjectorModeChoice& choice : projectorModeChoices()) {
        auto* button = new QToolButton(content());
        button->setObjectName(QStringLiteral("projectorModeButton"));
        button->setText(texts.text(choice.labelKey));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(22, 22));
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The id is copied into the handler, so each button passes on its own mode.
        connect(button, &QToolButton::clicked, this, [this, id = choice.id] { chooseMode(id); });
        modes->addWidget(button, 1);
        m_modeButtons.push_back({choice, button});
    }
    body()->addLayout(modes);
    body()->addSpacing(4);

    auto* languageLabel = new QLabel(texts.text(u"settings.roomLanguage"), content());
    setStyleProperty(languageLabel, "role", QStringLiteral("label"));
    body()->addWidget(languageLabel);
    m_roomLanguage = new QComboBox(content());
    m_roomLanguage->setObjectName(QStringLiteral("roomLanguageList"));
    for (const RoomLanguageChoice& choice : roomLanguageChoices()) {
        // The id goes in as item data beside the visible name, so a language is found again by id,
        // whatever its row or wording.
        m_roomLanguage->addItem(choice.ownName, roomLanguageId(choice.language));
    }
    languageLabel->setBuddy(m_roomLanguage);
    SettingsStore* settings = context.settings;
    // `activated` reports only the operator's choice, so setCurrentIndex in refresh does not write
    // back to the store. The handler captures the store and the list instead of the card.
    connect(m_roomLanguage, &QComboBox::activated, settings, [settings, list = m_roomLanguage](int index) {
        // An id that names no known language falls back to Ukrainian.
        settings->setRoomLanguage(
            roomLanguageFromId(list->itemData(index).toString()).value_or(RoomLanguage::Ukrainian));
    });
    body()->addWidget(m_roomLanguage);
    auto* languageHint = new QLabel(texts.text(u"settings.roomLanguageHint"), content());
    setStyleProperty(languageHint, "role", QStringLiteral("muted"));
    languageHint->setWordWrap(true);
    body()->addWidget(languageHint);

    // Comes after all widgets are made, since refresh uses them unchecked.
    connect(context.settings, &SettingsStore::changed, this, &ProjectorCard::refresh);
    refresh();
}

// Null for a mode without a button, such as "window".
QToolButton* ProjectorCard::modeButton(const QString& id) const {
    for (const ModeButton& mode : m_modeButtons) {
        if (mode.choice.id == id) {
            return mode.button;
        }
    }
    return nullptr;
}

void ProjectorCard::pressToggle() {
    if (m_busy) {
        return;
    }
    // One command at a time: a second open before the first answer would find no window yet and fail.
    m_busy = true;
    // Locked before the command goes out; done afterwards, it would undo the unlocking if the
    // answer came during the call.
    m_toggle->setEnabled(false);
    // The answer may arrive after the card is destroyed; the QPointer is null by then and the
    // callback does nothing.
    QPointer<ProjectorCard> card(this);
    m_control.toggle(m_mode, [card] {
        if (card) {
            // The callback runs after a failed command too, so a failure does not leave the button
            // locked.
            card->m_busy = false;
            card->m_toggle->setEnabled(true);
        }
    });
}

void ProjectorCard::chooseMode(const QString& id) {
    m_mode = id;
    // Called by hand because m_mode is not in the store, so no changed signal follows from it.
    refresh();
    // With the window closed nothing is sent; pressToggle passes the mode on when it opens the
    // window.
    if (m_context.settings->state().projectorOpen) {
        m_control.setMode(id);
    }
}

void ProjectorCard::refresh() {
    const SettingsState& settings = m_context.settings->state();
    const bool open = settings.projectorOpen;
    m_toggle->setText(m_context.texts->text(open ? u"settings.closeProjector" : u"settings.openProjector"));
    m_toggle->setVariant(open ? Button::Variant::Danger : Button::Variant::Primary);
    // findData gives -1 for an id not in the list, which leaves the box with no selection.
    m_roomLanguage->setCurrentIndex(m_roomLanguage->findData(roomLanguageId(settings.roomLanguage)));
    const QColor accent = accentColorsFor(settings.accentColor).accent;
    for (const ModeButton& mode : m_modeButtons) {
        const bool selected = mode.choice.id == m_mode;
        setStyleProperty(mode.button, "selected", selected);
        // The icons are tinted anew on each refresh, so the selected one follows a change of the
        // accent colour.
        mode.button->setIcon(tintedIcon(mode.choice.icon, selected ? accent : Palette::textSecondary));
    }
}
