#pragma once

#include <QFrame>

#include "ui/club/records/Session.h"

class QLabel;
class TextLookup;

// Where the game's money stands: a red banner with what is still outstanding, or a green one when everyone
// has settled; beneath it what came in by cash and by card, each box only when there is something in it.
class SettlementPanel final : public QFrame {
    Q_OBJECT

public:
    SettlementPanel(const TextLookup& texts, QWidget* parent = nullptr);

    void showSession(const Session& session);

    QLabel* bannerLabel() const { return m_bannerText; }
    QFrame* banner() const { return m_banner; }
    QFrame* cashBox() const { return m_cashBox; }
    QFrame* cardBox() const { return m_cardBox; }
    QLabel* cashValue() const { return m_cashValue; }
    QLabel* cardValue() const { return m_cardValue; }

private:
    QFrame* buildBox(const char* objectName, const QString& title, QLabel*& value);

    const TextLookup& m_texts;
    QFrame* m_banner = nullptr;
    QLabel* m_bannerText = nullptr;
    QFrame* m_cashBox = nullptr;
    QFrame* m_cardBox = nullptr;
    QLabel* m_cashValue = nullptr;
    QLabel* m_cardValue = nullptr;
};
