/*
 * Assembles the setup form as one scrolling column: three cards, then the blind structure card
 * with its header, templates panel and level table. The constructor only builds and places
 * widgets, handing the shared context to each part; no signals are connected here. The parts stay
 * reachable through the stored pointers, while Qt's parent links own them.
 */
#include "ui/setup/views/SetupPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"
#include "ui/setup/views/BackgroundCard.h"
#include "ui/setup/views/RebuyTypesCard.h"
#include "ui/setup/views/StructureTable.h"
#include "ui/setup/views/TemplatesPanel.h"
#include "ui/setup/views/TournamentSettingsCard.h"

namespace {
// Wide screens keep the form at a readable width instead of stretching every input across the room.
constexpr int kMaxColumnWidth = 1040;
}  // namespace

SetupPage::SetupPage(const AppContext& context, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("setupPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("setupScroll"));
    // The page takes the width of the viewport, so its layout adapts to the window instead of
    // needing the horizontal bar switched off below.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);

    auto* page = new QWidget(m_scroll);
    page->setObjectName(QStringLiteral("setupContent"));
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(28, 24, 28, 32);
    auto* columnBox = new QWidget(page);
    columnBox->setMaximumWidth(kMaxColumnWidth);
    // The column has the only stretch, so the spacers get what is left once it reaches its
    // maximum. For a page 1300 wide, the margins leave 1244, the column takes 1040 and each side
    // gets 102.
    centring->addStretch(0);
    centring->addWidget(columnBox, 1);
    centring->addStretch(0);
    auto* column = new QVBoxLayout(columnBox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    m_settings = new TournamentSettingsCard(context, columnBox);
    m_rebuyTypes = new RebuyTypesCard(context, columnBox);
    m_background = new BackgroundCard(context, columnBox);
    column->addWidget(m_settings);
    column->addWidget(m_rebuyTypes);
    column->addWidget(m_background);

    m_structureCard = new QFrame(columnBox);
    m_structureCard->setObjectName(QStringLiteral("structureCard"));
    setStyleProperty(m_structureCard, "card", QStringLiteral("true"));
    auto* cardColumn = new QVBoxLayout(m_structureCard);
    cardColumn->setContentsMargins(20, 18, 20, 16);
    cardColumn->setSpacing(14);

    // Created before the header, which takes the append bar out of the table's own layout; the
    // table itself goes in below the templates.
    m_table = new StructureTable(context, m_structureCard);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* title = new QLabel(context.texts->text(u"blindStructure.title"), m_structureCard);
    setStyleProperty(title, "role", QStringLiteral("section"));
    header->addWidget(title);
    header->addStretch(1);
    // The table's append buttons belong in the card's header, beside the title.
    if (QWidget* appendButtons = m_table->appendButtons()) {
        header->addWidget(appendButtons);
    }
    cardColumn->addLayout(header);

    m_templates = new TemplatesPanel(context, m_structureCard);
    cardColumn->addWidget(m_templates);
    cardColumn->addWidget(m_table);
    column->addWidget(m_structureCard);
    // Takes up spare height, so the cards stay at the top at their own heights.
    column->addStretch(1);

    // Set last, since a scroll area expects the widget's layout to be in place by then.
    m_scroll->setWidget(page);
}
