#pragma once

#include <QFrame>
#include <QString>
#include <vector>

#include "ui/core/AppContext.h"

class AccentSwatch;
class FieldRefusal;
class LiveViewCard;
class ProjectorCard;
class QComboBox;
class QLineEdit;
class QScrollArea;
class SettingsCard;
class SoundCard;
class VoiceCard;

// The "settings" tab: one scrolling column of cards (language, currency, the club's name, accent colour,
// sound, voice, projector, and the live view where there is one). Every control writes into the settings or
// language store at once; there is nothing to save.
class SettingsScreen final : public QFrame {
    Q_OBJECT

public:
    explicit SettingsScreen(const AppContext& context, QWidget* parent = nullptr);

    void refresh();
    // Scrolls the column so that `widget` (a card or a part of one) is in view, as soon as it is laid out.
    void scrollTo(QWidget* widget);

    QComboBox* languageList() const { return m_language; }
    QComboBox* currencyList() const { return m_currency; }
    QLineEdit* clubNameField() const { return m_clubName; }
    FieldRefusal* clubNameRefusal() const { return m_clubNameRefusal; }
    AccentSwatch* accentSwatch(const QString& id) const;
    SoundCard* soundCard() const { return m_sound; }
    VoiceCard* voiceCard() const { return m_voice; }
    ProjectorCard* projectorCard() const { return m_projector; }
    // Null without a live view.
    LiveViewCard* liveViewCard() const { return m_liveView; }
    // The cards in the order they are shown.
    std::vector<SettingsCard*> cards() const;

private:
    SettingsCard* buildLanguageCard(QWidget* parent);
    SettingsCard* buildCurrencyCard(QWidget* parent);
    SettingsCard* buildClubCard(QWidget* parent);
    SettingsCard* buildAccentCard(QWidget* parent);

    const AppContext& m_context;
    QScrollArea* m_scroll = nullptr;
    QComboBox* m_language = nullptr;
    QComboBox* m_currency = nullptr;
    QLineEdit* m_clubName = nullptr;
    FieldRefusal* m_clubNameRefusal = nullptr;
    std::vector<AccentSwatch*> m_swatches;
    std::vector<SettingsCard*> m_cards;
    SoundCard* m_sound = nullptr;
    VoiceCard* m_voice = nullptr;
    ProjectorCard* m_projector = nullptr;
    LiveViewCard* m_liveView = nullptr;
};
