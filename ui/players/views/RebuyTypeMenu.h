#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "ui/players/RosterView.h"
#include "ui/players/views/FloatingPopup.h"

class QPushButton;

// The "+Докуп" menu: one line per rebuy type with its kind badge ("A" add-on in blue, "R" rebuy in the
// accent), its name, and on the right the price with the currency and the chips. A refused line (a rebuy
// once registration has closed) is dimmed and takes no click. Up and Down move between the usable lines.
class RebuyTypeMenu final : public FloatingPopup {
    Q_OBJECT

public:
    RebuyTypeMenu(QWidget* host, const std::vector<RebuyMenuLine>& lines, const QString& currency);

    // The line buttons, in menu order.
    const QList<QPushButton*>& lineButtons() const { return m_lines; }
    // Puts the focus on the first usable line.
    void focusFirst();

Q_SIGNALS:
    void chosen(const RebuyType& type);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<QPushButton*> m_lines;
};
