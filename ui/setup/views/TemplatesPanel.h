#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "src/base/Result.h"
#include "ui/core/AppContext.h"
#include "ui/setup/TemplateOperations.h"
#include "ui/setup/views/LoadTemplateConfirm.h"
#include "ui/setup/views/SaveTemplateDialog.h"

class ActionMessage;
class Button;
class QHBoxLayout;
class QScrollArea;
class TemplateCard;

// The templates panel of the blind structure card: the saved templates as a row of cards, the toolbar that
// saves a template and exports or imports the structure as a JSON file, and under it one line saying how the
// last of these went when there is something to say (a refusal, a failure, the levels an import loaded).
class TemplatesPanel final : public QWidget {
    Q_OBJECT

public:
    explicit TemplatesPanel(const AppContext& context, QWidget* parent = nullptr);

    TemplateOperations& operations() { return m_operations; }
    const std::vector<TemplateCard*>& cards() const { return m_cards; }
    Button* saveButton() const { return m_saveButton; }
    Button* exportButton() const { return m_exportButton; }
    Button* importButton() const { return m_importButton; }
    ActionMessage* message() const { return m_message; }

    // The open dialogs, or null.
    LoadTemplateConfirm* loadConfirm() const { return m_confirm; }
    SaveTemplateDialog* saveDialog() const { return m_saveDialog; }

    void openSaveDialog();
    void openLoadConfirm(const QString& templateId);

    // What the export and import buttons do once a file has been chosen.
    Result<bool> exportStructureTo(const QString& path);
    void importStructureFrom(const QString& path);

    void refresh();

private:
    void chooseExportFile();
    void chooseImportFile();
    void reportTemplateFile(const std::optional<TemplateFileFailure>& failure);

    const AppContext& m_context;
    TemplateOperations m_operations;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_strip = nullptr;
    QHBoxLayout* m_stripRow = nullptr;
    std::vector<TemplateCard*> m_cards;
    StructureTemplates m_shown;
    Button* m_saveButton = nullptr;
    Button* m_exportButton = nullptr;
    Button* m_importButton = nullptr;
    ActionMessage* m_message = nullptr;
    QPointer<LoadTemplateConfirm> m_confirm;
    QPointer<SaveTemplateDialog> m_saveDialog;
    QString m_typedName;  // what Cancel left in the save dialog, offered again next time
};
