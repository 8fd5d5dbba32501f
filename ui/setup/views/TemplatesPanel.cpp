/*
 * Shows the saved templates as a row of clickable cards above a toolbar for saving, exporting and
 * importing, and carries out what the cards and buttons ask for. Template actions go through
 * m_operations, while an import hands its levels straight to the tournament store. The store's
 * changed signal leads back to refresh(), which rebuilds the cards when the template list differs
 * from the one last shown. Both dialogs are held in QPointers, so one that is open blocks a second
 * of its kind. Results worth telling end up in the single message line under the toolbar.
 */
#include "ui/setup/views/TemplatesPanel.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "src/host/AtomicFile.h"
#include "ui/core/views/ActionMessage.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/game/TournamentStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/StructureFile.h"
#include "ui/setup/views/LoadTemplateConfirm.h"
#include "ui/setup/views/SaveTemplateDialog.h"
#include "ui/setup/views/SetupMessages.h"
#include "ui/setup/views/TemplateCard.h"

// The tournament, timer, host and texts pointers of the context are dereferenced here without a
// check, so they must be set before the panel is built. The panel keeps a reference to the
// context, not a copy, so the context has to outlive it.
TemplatesPanel::TemplatesPanel(const AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_operations(*context.tournament, *context.timer, *context.host) {
    setObjectName(QStringLiteral("templatesPanel"));
    const TextLookup& texts = *context.texts;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* caption = new QLabel(texts.text(u"blindStructure.template"), this);
    setStyleProperty(caption, "role", QStringLiteral("hint"));
    column->addWidget(caption);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("templateStrip"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip = new QWidget(m_scroll);
    m_strip->setObjectName(QStringLiteral("templateStripContent"));
    m_stripRow = new QHBoxLayout(m_strip);
    m_stripRow->setContentsMargins(0, 0, 0, 4);
    m_stripRow->setSpacing(10);
    // The stretch stays last in the row: refresh() inserts the cards in front of it, which keeps
    // them packed to the left when they don't fill the width.
    m_stripRow->addStretch(1);
    m_scroll->setWidget(m_strip);
    column->addWidget(m_scroll);

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(8);
    m_saveButton = new Button(texts.text(u"blindStructure.saveTemplate"), Button::Variant::Secondary,
                              Button::Size::Small, this);
    m_saveButton->setIconName(QStringLiteral("download"));
    auto* separator = new QFrame(this);
    setStyleProperty(separator, "separator", QStringLiteral("true"));
    separator->setFixedSize(1, 18);
    m_exportButton = new Button(texts.text(u"blindStructure.exportJson"), Button::Variant::Ghost,
                                Button::Size::Small, this);
    m_exportButton->setIconName(QStringLiteral("document"));
    m_importButton = new Button(texts.text(u"blindStructure.importJson"), Button::Variant::Ghost,
                                Button::Size::Small, this);
    m_importButton->setIconName(QStringLiteral("upload"));
    toolbar->addWidget(m_saveButton);
    toolbar->addWidget(separator);
    toolbar->addWidget(m_exportButton);
    toolbar->addWidget(m_importButton);
    toolbar->addStretch(1);
    column->addLayout(toolbar);

    m_message = new ActionMessage(texts, this);
    column->addWidget(m_message);

    connect(m_saveButton, &Button::clicked, this, &TemplatesPanel::openSaveDialog);
    connect(m_exportButton, &Button::clicked, this, &TemplatesPanel::chooseExportFile);
    connect(m_importButton, &Button::clicked, this, &TemplatesPanel::chooseImportFile);
    connect(context.tournament, &TournamentStore::changed, this, &TemplatesPanel::refresh);
    m_operations.setFileListener(
        [this](const std::optional<TemplateFileFailure>& failure) { reportTemplateFile(failure); });
    // Builds the cards for templates the store already holds, since the changed signal tells only
    // of later changes.
    refresh();
}

// Brings the cards in line with the store's template list. The store also announces changes that
// have nothing to do with templates, so the list is compared with the copy in m_shown and the
// cards are left alone when it is equal.
void TemplatesPanel::refresh() {
    const StructureTemplates& templates = m_context.tournament->state().customTemplates;
    // Has to come before the early return: with no templates at start-up, both lists are empty and
    // the function returns at once, yet the strip must still be hidden.
    m_scroll->setVisible(!templates.empty());
    if (templates == m_shown && m_cards.size() == templates.size()) {
        return;
    }
    m_shown = templates;
    for (TemplateCard* card : m_cards) {
        // The card lives on until the event loop deletes it, so it is taken out of the row now to
        // keep it from holding a place among the new ones.
        m_stripRow->removeWidget(card);
        card->deleteLater();  // its own button may be what set this change off
    }
    m_cards.clear();
    int position = 0;
    for (const StructureTemplate& structureTemplate : templates) {
        auto* card = new TemplateCard(*m_context.texts, structureTemplate, m_strip);
        // The handlers keep their own copy of the id, because the reference into the store's list
        // may no longer be valid by the time a button is clicked.
        const QString id = structureTemplate.id;
        connect(card, &TemplateCard::loadRequested, this, [this, id] { openLoadConfirm(id); });
        connect(card, &TemplateCard::refreshRequested, this,
                [this, id] { m_operations.updateCustomTemplate(id); });
        connect(card, &TemplateCard::deleteRequested, this, [this, id] {
            m_operations.deleteCustomTemplate(id);
            m_message->clear();
        });
        // Counting up from 0 keeps the cards in the order of the store's list: with two templates
        // they land at 0 and 1, and the stretch moves to 2.
        m_stripRow->insertWidget(position++, card);
        m_cards.push_back(card);
    }
    if (!m_cards.empty()) {
        // The strip never scrolls vertically, so its height must hold a whole card. A first card
        // with a height hint of 100 gives 116, of which the row's bottom margin takes 4.
        m_scroll->setFixedHeight(m_cards.front()->sizeHint().height() + 16);
    }
}

void TemplatesPanel::openSaveDialog() {
    if (m_saveDialog) {
        return;
    }
    // Starts from the text kept when the dialog was last closed, so a name typed earlier isn't
    // lost.
    m_saveDialog = new SaveTemplateDialog(this, *m_context.texts, m_typedName);
    SaveTemplateDialog* dialog = m_saveDialog;
    connect(dialog, &SaveTemplateDialog::saveRequested, this,
            [this](const QString& name) { m_operations.saveCustomTemplate(name); });
    // The text is read while the dialog still exists. Deletion is deferred because the signal
    // comes from the dialog itself, which must not be destroyed while it is still emitting.
    connect(dialog, &Modal::closeRequested, this, [this, dialog] {
        m_typedName = dialog->typedText();
        m_saveDialog.clear();  // closed now, even before it is deleted
        dialog->hide();
        dialog->deleteLater();
    });
    dialog->openForTyping();
}

void TemplatesPanel::openLoadConfirm(const QString& templateId) {
    const StructureTemplates& templates = m_context.tournament->state().customTemplates;
    // The template is looked up by id at the moment of the click; if it is no longer in the list,
    // nothing opens. The same return covers a confirmation that is already open.
    const auto it = std::find_if(templates.begin(), templates.end(),
                                 [&](const StructureTemplate& t) { return t.id == templateId; });
    if (it == templates.end() || m_confirm) {
        return;
    }
    m_confirm = new LoadTemplateConfirm(this, *m_context.texts, *it);
    LoadTemplateConfirm* confirm = m_confirm;
    connect(confirm, &LoadTemplateConfirm::loadConfirmed, this, [this](const StructureTemplate& chosen) {
        m_operations.loadTemplate(chosen);
        m_message->clear();
    });
    connect(confirm, &Modal::closeRequested, this, [this, confirm] {
        // Cleared by hand because the QPointer would turn null only on the actual deletion, and
        // until then a click on another card would be ignored.
        m_confirm.clear();
        confirm->hide();
        confirm->deleteLater();
    });
    confirm->open();
}

void TemplatesPanel::chooseExportFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, m_context.texts->text(u"blindStructure.exportJson"), QDir(folder).filePath(kStructureFileName),
        QStringLiteral("JSON (*.json)"));
    // The path is empty when the file dialog was cancelled. The result can be dropped because
    // exportStructureTo() shows a failure itself.
    if (!path.isEmpty()) {
        (void)exportStructureTo(path);
    }
}

// Writes the current levels to the path and returns the outcome of the write. Success clears an
// older message; failure is both logged and shown, the log with the path as given and the message
// with the platform's own separators.
Result<bool> TemplatesPanel::exportStructureTo(const QString& path) {
    Result<bool> written =
        writeFileAtomically(path, structureExportText(m_context.tournament->state().levels), NewFileAccess::Ordinary);
    if (written) {
        m_message->clear();
        return written;
    }
    // The operator asked for this file: say that it was not written instead of leaving them to find out.
    qWarning().noquote()
        << QStringLiteral("Failed to export the blind structure to %1: %2").arg(path, written.error());
    m_message->showMessage(
        ActionMessage::Tone::Error,
        m_context.texts->text(u"setup.exportError").arg(QDir::toNativeSeparators(path), written.error()));
    return written;
}

void TemplatesPanel::chooseImportFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getOpenFileName(
        this, m_context.texts->text(u"blindStructure.importJson"), folder, QStringLiteral("JSON (*.json)"));
    if (!path.isEmpty()) {
        importStructureFrom(path);
    }
}

// Reads, parses and only then stores. A file that can't be read, or whose outcome is anything but
// Levels, returns before setLevels(), so the current structure stays as it was.
void TemplatesPanel::importStructureFrom(const QString& path) {
    const TextLookup& texts = *m_context.texts;
    const Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes) {
        qWarning().noquote() << QStringLiteral("Failed to read %1: %2").arg(path, bytes.error());
        m_message->showMessage(ActionMessage::Tone::Error, structureUnreadableMessage(texts, bytes.error()));
        return;
    }
    StructureImport parsed = parseStructureFile(bytes.value());
    // Composed before the levels are moved into the store below, because the message is made from
    // the parsed result and the move may leave its levels empty.
    const QString message = structureImportMessage(texts, parsed);
    if (parsed.outcome != StructureImport::Outcome::Levels) {
        const QString log = structureImportLogText(parsed.outcome);
        // An empty log text means this outcome is shown to the operator but not written to the
        // log.
        if (!log.isEmpty()) {
            qWarning().noquote() << log;
        }
        m_message->showMessage(ActionMessage::Tone::Error, message);
        return;
    }
    m_context.tournament->setLevels(std::move(parsed.levels));
    m_message->showMessage(ActionMessage::Tone::Success, message);
}

// Listener for m_operations: a failure replaces the message line, and an empty optional clears it,
// so an old error doesn't stay up.
void TemplatesPanel::reportTemplateFile(const std::optional<TemplateFileFailure>& failure) {
    if (failure) {
        m_message->showMessage(ActionMessage::Tone::Error,
                               templateFileFailureMessage(*m_context.texts, *failure));
    } else {
        m_message->clear();
    }
}
