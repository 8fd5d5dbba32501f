#pragma once

#include <QString>
#include <vector>

#include "ui/players/records/Player.h"
#include "ui/records/SessionFigures.h"
#include "ui/records/records/Session.h"

// The sums the session workbook derives from a finished game, and the texts it writes them with. The
// workbook is the club's bookkeeping: its texts are fixed Russian whatever the interface language.

// The extra sales of the three known categories and their total.
struct ExtrasSums {
    double drinks = 0;
    double food = 0;
    double hookah = 0;

    double total() const { return drinks + food + hookah; }
    ExtrasSums& operator+=(const ExtrasSums& other);
    bool operator==(const ExtrasSums&) const = default;
};
ExtrasSums sumExtras(const std::vector<ExtraSale>& sales);

struct SessionWorkbookFigures {
    SettlementSplit paid;  // what the players settled by cash and by card
    double unpaid = 0;     // the totalOwed above 0 of the players with no payment method
    ExtrasSums extras;     // over all players
    double staffTotal = 0;
    double profit = 0;  // club fee + extras − staff
};
SessionWorkbookFigures computeSessionWorkbookFigures(const Session& session);

// Plain digits as script text writes numbers (3200, 12.5, -400), no grouping, then the symbol.
QString workbookMoneyText(double amount, const QString& currency);
// "Менеджер", "Администратор", "Дилер".
QString workbookRoleText(StaffRole role);
