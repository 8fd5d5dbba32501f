#pragma once

#include <QFrame>
#include <QString>

#include "ui/game/records/StructureTemplate.h"

class Button;
class QLabel;
class TextLookup;

// One saved template in the templates panel: its name, size, length, blind range and buy-in. A click on the
// card asks to load it; the two small buttons refresh it from the current set-up or delete it.
class TemplateCard final : public QFrame {
    Q_OBJECT

public:
    static constexpr int kWidth = 206;  // between 190 and 220

    TemplateCard(const TextLookup& texts, const StructureTemplate& structureTemplate,
                 QWidget* parent = nullptr);

    const QString& templateId() const { return m_templateId; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* summaryLabel() const { return m_summary; }
    QLabel* rangeLabel() const { return m_range; }
    QLabel* buyInLabel() const { return m_buyIn; }
    Button* refreshButton() const { return m_refresh; }
    Button* deleteButton() const { return m_delete; }

Q_SIGNALS:
    void loadRequested();
    void refreshRequested();
    void deleteRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_templateId;
    QLabel* m_name = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_range = nullptr;
    QLabel* m_buyIn = nullptr;
    Button* m_refresh = nullptr;
    Button* m_delete = nullptr;
    bool m_pressed = false;
};

// "17 уровней | ~4ч 45мин": the size and rough length of a template, as its card and the load dialog show it.
QString templateSummaryLine(const TextLookup& texts, const StructureTemplate& structureTemplate);
// "Бай-ин: 200$", or empty when the template carries no config.
QString templateBuyInLine(const TextLookup& texts, const StructureTemplate& structureTemplate);
