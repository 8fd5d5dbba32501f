#pragma once

#include "ui/core/views/Modal.h"
#include "ui/game/records/StructureTemplate.h"

class Button;
class TextLookup;

// Asks before a template replaces the structure and the settings. Load emits loadConfirmed(); Cancel, Escape,
// the backdrop and the cross emit closeRequested() only. The owner deletes it either way.
class LoadTemplateConfirm final : public Modal {
    Q_OBJECT

public:
    LoadTemplateConfirm(QWidget* anchor, const TextLookup& texts, const StructureTemplate& structureTemplate);

    const StructureTemplate& structureTemplate() const { return m_template; }
    Button* loadButton() const { return m_load; }
    Button* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void loadConfirmed(const StructureTemplate& structureTemplate);

private:
    StructureTemplate m_template;
    Button* m_load = nullptr;
    Button* m_cancel = nullptr;
};
