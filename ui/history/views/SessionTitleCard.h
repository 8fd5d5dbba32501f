#pragma once

#include <QFrame>
#include <array>

#include "ui/club/records/Session.h"

class QLabel;
class TextLookup;

// The head of a finished game: its name and four figures (date, playing time, players, final level).
class SessionTitleCard final : public QFrame {
    Q_OBJECT

public:
    enum Cell { Date, Duration, Players, Level, CellCount };

    SessionTitleCard(const TextLookup& texts, QWidget* parent = nullptr);

    void showSession(const Session& session);

    QLabel* nameLabel() const { return m_name; }
    QLabel* cellValue(Cell cell) const { return m_values[cell]; }

private:
    QLabel* m_name = nullptr;
    std::array<QLabel*, CellCount> m_values{};
};
