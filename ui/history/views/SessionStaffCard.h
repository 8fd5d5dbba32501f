#pragma once

#include <QFrame>

#include "ui/club/records/Session.h"

class QLabel;
class QVBoxLayout;
class TextLookup;

// Who worked the game: a line per closed shift (name, role badge, hours, pay) and the total pay.
class SessionStaffCard final : public QFrame {
    Q_OBJECT

public:
    SessionStaffCard(const TextLookup& texts, QWidget* parent = nullptr);

    void showSession(const Session& session);

    int lineCount() const { return m_lineCount; }
    QLabel* totalLabel() const { return m_total; }

private:
    const TextLookup& m_texts;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_lines = nullptr;
    QLabel* m_total = nullptr;
    int m_lineCount = 0;
};
