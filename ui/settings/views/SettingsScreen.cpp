#include "ui/settings/views/SettingsScreen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/core/AccentColors.h"
#include "ui/core/views/CentredColumn.h"
#include "ui/core/views/FieldRefusal.h"
#include "ui/core/views/Theme.h"
#include "ui/game/SettingsStore.h"
#include "ui/i18n/LanguageStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/settings/CurrencyOptions.h"
#include "ui/settings/SettingsChoices.h"
#include "ui/settings/views/AccentSwatch.h"
#include "ui/settings/views/LiveViewCard.h"
#include "ui/settings/views/ProjectorCard.h"
#include "ui/settings/views/SettingsCard.h"
#include "ui/settings/views/SoundCard.h"
#include "ui/settings/views/VoiceCard.h"

namespace {
// Settings are short lines and switches: a narrow column reads better than one stretched across the room.
constexpr int kMaxColumnWidth = 680;
}  // namespace

SettingsScreen::SettingsScreen(const AppContext& context, QWidget* parent)
    : QFrame(parent), m_context(context) {
    setObjectName(QStringLiteral("settingsScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("settingsScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);

    auto* page = new QWidget(m_scroll);
    page->setObjectName(QStringLiteral("settingsContent"));
    QVBoxLayout* column = addCentredColumn(page, kMaxColumnWidth, QMargins(28, 24, 28, 32));
    column->setSpacing(16);
    QWidget* columnBox = column->parentWidget();
    m_cards.push_back(buildLanguageCard(columnBox));
    m_cards.push_back(buildCurrencyCard(columnBox));
    m_cards.push_back(buildClubCard(columnBox));
    m_cards.push_back(buildAccentCard(columnBox));
    m_sound = new SoundCard(context, columnBox);
    m_voice = new VoiceCard(context, columnBox);
    m_projector = new ProjectorCard(context, columnBox);
    m_cards.insert(m_cards.end(), {m_sound, m_voice, m_projector});
    // Only where the application has a live view to offer.
    if (context.liveView != nullptr) {
        m_liveView = new LiveViewCard(context, columnBox);
        m_cards.push_back(m_liveView);
    }
    for (SettingsCard* card : m_cards) {
        column->addWidget(card);
    }
    column->addStretch(1);
    m_scroll->setWidget(page);

    connect(context.settings, &SettingsStore::changed, this, &SettingsScreen::refresh);
    refresh();
}

SettingsCard* SettingsScreen::buildLanguageCard(QWidget* parent) {
    // The same title in both languages, so that it can be found whichever language is showing.
    auto* card = new SettingsCard(QStringLiteral("Language / Язык"), parent);
    m_language = new QComboBox(card->content());
    m_language->setObjectName(QStringLiteral("languageList"));
    m_language->addItem(QStringLiteral("Русский"), QStringLiteral("ru"));
    m_language->addItem(QStringLiteral("English"), QStringLiteral("en"));
    // Anything but English reads as Russian, as the texts do.
    m_language->setCurrentIndex(m_context.language->lang() == QLatin1String("en") ? 1 : 0);
    LanguageStore* language = m_context.language;
    // The frame rebuilds itself, this screen included, once the language has changed.
    connect(m_language, &QComboBox::activated, language, [language, list = m_language](int index) {
        language->setLang(list->itemData(index).toString());
    });
    card->body()->addWidget(m_language);
    return card;
}

SettingsCard* SettingsScreen::buildCurrencyCard(QWidget* parent) {
    auto* card = new SettingsCard(m_context.texts->text(u"settings.currency"), parent);
    m_currency = new QComboBox(card->content());
    m_currency->setObjectName(QStringLiteral("currencyList"));
    const QString lang = m_context.language->lang();
    for (const CurrencyOption& option : currencyOptions()) {
        m_currency->addItem(currencyOptionText(option, lang), option.symbol);
    }
    connect(m_currency, &QComboBox::activated, this, [this](int index) {
        chooseCurrency(*m_context.settings, *m_context.tournament, m_currency->itemData(index).toString());
    });
    card->body()->addWidget(m_currency);
    auto* hint = new QLabel(m_context.texts->text(u"settings.currencyHint"), card->content());
    setStyleProperty(hint, "role", QStringLiteral("muted"));
    hint->setWordWrap(true);
    card->body()->addWidget(hint);
    return card;
}

SettingsCard* SettingsScreen::buildClubCard(QWidget* parent) {
    const TextLookup& texts = *m_context.texts;
    auto* card = new SettingsCard(texts.text(u"settings.club"), parent);
    auto* label = new QLabel(texts.text(u"settings.clubName"), card->content());
    card->body()->addWidget(label);
    m_clubName = new QLineEdit(card->content());
    m_clubName->setObjectName(QStringLiteral("clubNameField"));
    label->setBuddy(m_clubName);
    m_clubNameRefusal = new FieldRefusal(m_clubName, texts, card->content());
    // A name that is too long is refused and stays in the field as typed, with the reason under it, until
    // the operator shortens it.
    connect(m_clubName, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_context.settings->setClubName(text)) {
            m_clubNameRefusal->clear();
        } else {
            m_clubNameRefusal->showReason(
                m_context.texts->text(u"settings.clubNameTooLong").arg(kMaxClubNameLength));
        }
    });
    // Leaving the field shows the name as it is kept: trimmed.
    connect(m_clubName, &QLineEdit::editingFinished, this, [this] {
        if (!m_clubNameRefusal->isRefusing()) {
            m_clubName->setText(m_context.settings->state().clubName);
        }
    });
    card->body()->addWidget(fieldWithRefusal(m_clubName, m_clubNameRefusal, card->content()));
    auto* hint = new QLabel(texts.text(u"settings.clubNameHint"), card->content());
    setStyleProperty(hint, "role", QStringLiteral("muted"));
    hint->setWordWrap(true);
    card->body()->addWidget(hint);
    return card;
}

SettingsCard* SettingsScreen::buildAccentCard(QWidget* parent) {
    auto* card = new SettingsCard(m_context.texts->text(u"settings.accent"), parent);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    for (const AccentChoice& choice : accentChoices()) {
        auto* swatch = new AccentSwatch(choice.id, accentColorsFor(choice.id).accent, card->content());
        swatch->setToolTip(choice.tooltip);
        connect(swatch, &AccentSwatch::clicked, this,
                [this, id = choice.id] { m_context.settings->setAccentColor(id); });
        row->addWidget(swatch);
        m_swatches.push_back(swatch);
    }
    row->addStretch(1);
    card->body()->addLayout(row);
    return card;
}

AccentSwatch* SettingsScreen::accentSwatch(const QString& id) const {
    for (AccentSwatch* swatch : m_swatches) {
        if (swatch->accentId() == id) {
            return swatch;
        }
    }
    return nullptr;
}

std::vector<SettingsCard*> SettingsScreen::cards() const {
    return m_cards;
}

void SettingsScreen::refresh() {
    const SettingsState& settings = m_context.settings->state();
    {
        // A currency set by hand to one the list does not know shows no option rather than a wrong one.
        const QSignalBlocker quiet(m_currency);
        m_currency->setCurrentIndex(currencyOptionIndex(settings.currency));
    }
    // The field may hold blanks the store trims away, or a refused name still being shortened.
    if (!m_clubNameRefusal->isRefusing() && m_clubName->text().trimmed() != settings.clubName) {
        m_clubName->setText(settings.clubName);
    }
    for (AccentSwatch* swatch : m_swatches) {
        swatch->setChosen(swatch->accentId() == settings.accentColor);
    }
}

void SettingsScreen::scrollTo(QWidget* widget) {
    // Once the pending layout requests have run: a part that has only just been shown has no place yet.
    QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(widget)] {
        if (target) {
            m_scroll->ensureWidgetVisible(target, 0, 24);
        }
    });
}
