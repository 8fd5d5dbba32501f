#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "ui/core/AppContext.h"
#include "ui/core/views/Modal.h"

class Button;
class FieldRefusal;
class IcmStackMemory;
class QLabel;
class QLineEdit;
class QScrollArea;

// The ICM deal calculator: one line per player still in with a stack to type, each player's equity in money
// and per cent, and what is handed out against the prizes. It changes nothing in the game. Typed stacks go
// to `memory`, which outlives the dialog, so they are there again at the next opening. A stack the field
// refuses (negative, beyond the largest) is not taken: the line keeps its last stack and says why.
class IcmDialog final : public Modal {
    Q_OBJECT

public:
    IcmDialog(QWidget* anchor, const AppContext& context, IcmStackMemory& memory);

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    QString playerName(int line) const;
    QLineEdit* stackInput(int line) const { return m_lines.at(static_cast<std::size_t>(line)).stack; }
    FieldRefusal* stackRefusal(int line) const { return m_lines.at(static_cast<std::size_t>(line)).refusal; }
    QLabel* equityLabel(int line) const { return m_lines.at(static_cast<std::size_t>(line)).equity; }
    QLabel* percentLabel(int line) const { return m_lines.at(static_cast<std::size_t>(line)).percent; }
    QLabel* poolLabel() const { return m_pool; }
    QLabel* placesLabel() const { return m_places; }
    QScrollArea* playerList() const { return m_list; }
    QWidget* totalsBox() const { return m_totals; }
    QLabel* totalChipsLabel() const { return m_totalChips; }
    QLabel* distributedLabel() const { return m_distributed; }
    QLabel* remainderLabel() const { return m_remainder; }
    Button* doneButton() const { return m_done; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Line {
        QString playerId;
        QLabel* name = nullptr;
        QLineEdit* stack = nullptr;
        FieldRefusal* refusal = nullptr;
        QString taken;  // the last stack text the line took; a refused one leaves it
        // What the line held when the operator began typing in it: a refused stack puts it back, since the
        // digits typed on the way were taken as they came. None between edits.
        std::optional<QString> before;
        QLabel* equity = nullptr;
        QLabel* percent = nullptr;
    };

    QWidget* buildInfo(QWidget* parent, double mainPool, std::size_t places);
    QWidget* buildLines(QWidget* parent);
    QWidget* buildTotals(QWidget* parent);
    void stackTyped(std::size_t index, const QString& text);
    void recompute();
    void fitListHeight();

    const AppContext& m_context;
    IcmStackMemory& m_memory;
    QString m_currency;
    std::vector<double> m_prizes;
    std::vector<Line> m_lines;
    QLabel* m_pool = nullptr;
    QLabel* m_places = nullptr;
    QScrollArea* m_list = nullptr;
    QWidget* m_totals = nullptr;
    QLabel* m_totalChips = nullptr;
    QLabel* m_distributed = nullptr;
    QLabel* m_remainderCaption = nullptr;
    QLabel* m_remainder = nullptr;
    Button* m_done = nullptr;
};
