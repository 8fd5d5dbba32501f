#pragma once

#include <QFrame>

#include "ui/core/AppContext.h"

class BackgroundCard;
class QScrollArea;
class RebuyTypesCard;
class StructureTable;
class TemplatesPanel;
class TournamentSettingsCard;

// The "blinds" tab in tournament mode: one scrolling column with the tournament settings, the rebuy types,
// the projector background, and the blind structure card holding the templates panel and the level table.
class SetupPage final : public QFrame {
    Q_OBJECT

public:
    explicit SetupPage(const AppContext& context, QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return m_scroll; }
    TournamentSettingsCard* settingsCard() const { return m_settings; }
    RebuyTypesCard* rebuyTypesCard() const { return m_rebuyTypes; }
    BackgroundCard* backgroundCard() const { return m_background; }
    QFrame* structureCard() const { return m_structureCard; }
    TemplatesPanel* templatesPanel() const { return m_templates; }
    StructureTable* structureTable() const { return m_table; }

private:
    QScrollArea* m_scroll = nullptr;
    TournamentSettingsCard* m_settings = nullptr;
    RebuyTypesCard* m_rebuyTypes = nullptr;
    BackgroundCard* m_background = nullptr;
    QFrame* m_structureCard = nullptr;
    TemplatesPanel* m_templates = nullptr;
    StructureTable* m_table = nullptr;
};
