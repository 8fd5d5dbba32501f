#pragma once

#include <QString>
#include <vector>

#include "ui/club/SessionFigures.h"
#include "ui/club/records/Session.h"
#include "ui/game/records/Player.h"

class TextLookup;

// The sums the session workbook derives from a finished game, and the texts it writes them with, in the
// interface language.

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

// Money cells hold the number, so a club can add them up in its spreadsheet; this number format makes them
// read as money: digits grouped by thousands, a fraction only when the amount has one, the symbol after it
// ("18 600₴", "12.5₴", "-400₴"). With `withSign`, amounts of 0 and above carry a "+" too ("+200₴").
QString workbookMoneyFormat(double amount, const QString& currency, bool withSign = false);
// Hours worked, as a number followed by `unit`: "5.5ч", "5.5h".
QString workbookHoursFormat(const QString& unit);
// "Менеджер", "Администратор", "Дилер" (English: "Manager", "Administrator", "Dealer").
QString workbookRoleText(StaffRole role, const TextLookup& texts);
