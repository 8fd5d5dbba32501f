/*
 * Builds the workbook sheet that lists a session's players: a head row, one row per player in
 * results order, a totals row and the payment sums below. The list of columns is settled first,
 * from the game's settings and data, and every later step walks that same list, so heads, widths,
 * player cells and totals line up by position. The cell helpers only return styled cells; placing
 * them is left to `sessionPlayersSheet` and `putPaymentLine`, which write into one shared
 * SheetBuilder.
 */
#include <algorithm>

#include "ui/i18n/TextLookup.h"
#include "ui/workbook/SessionWorkbookSheets.h"
#include "ui/workbook/WorkbookStyles.h"

using namespace workbook;

namespace {

// Names what a column holds, not where it stands. The position is the index in the vector from
// columnsOf(): without bounties, Owed sits at index 5 although its enum value is 6. A new entry
// needs a case in headOf(), widthOf(), playerCell() and totalsCell(), and a place in columnsOf().
enum class Column {
    Number,
    Name,
    Place,
    Rebuys,
    Addons,
    Bounty,
    Owed,
    Won,
    Balance,
    Payment,
    Drinks,
    Food,
    Hookah,
    ExtrasTotal,
    Comment
};

// The columns this game's sheet has: the bounty, extras and comment columns only when the game has them.
std::vector<Column> columnsOf(const Session& session, bool hasExtras) {
    // The first five columns are always there, so with the four money columns the smallest sheet
    // has 9 columns and the fullest 15.
    std::vector<Column> columns{Column::Number, Column::Name, Column::Place, Column::Rebuys, Column::Addons};
    if (session.config.bountyEnabled) {
        columns.push_back(Column::Bounty);
    }
    // Balance and Payment must stay next to each other in this order: the payment lines under the
    // table put their label in the first and the amount in the column right after it.
    columns.insert(columns.end(), {Column::Owed, Column::Won, Column::Balance, Column::Payment});
    if (hasExtras) {
        columns.insert(columns.end(), {Column::Drinks, Column::Food, Column::Hookah, Column::ExtrasTotal});
    }
    // One player with a comment is enough to add the column for all; the others then get an empty
    // cell in it.
    const bool hasComments =
        std::any_of(session.players.begin(), session.players.end(),
                    [](const SessionPlayer& entry) { return !entry.player.comment.isEmpty(); });
    if (hasComments) {
        columns.push_back(Column::Comment);
    }
    return columns;
}

// The owed, won and balance heads carry the currency because their cells hold bare numbers: a head
// "Won" with currency "EUR" becomes "Won (EUR)". The other heads are the looked-up text alone.
QString headOf(Column column, const QString& currency, const TextLookup& texts) {
    const auto head = [&](QStringView key) { return texts.text(u"workbook", key); };
    const auto withCurrency = [&](QStringView key) {
        return head(key) + QStringLiteral(" (") + currency + QStringLiteral(")");
    };
    switch (column) {
        case Column::Number:
            return head(u"numberColumn");
        case Column::Name:
            return head(u"nameColumn");
        case Column::Place:
            return head(u"placeColumn");
        case Column::Rebuys:
            return head(u"rebuysColumn");
        case Column::Addons:
            return head(u"addonsColumn");
        case Column::Bounty:
            return head(u"bountyColumn");
        case Column::Owed:
            return withCurrency(u"owedColumn");
        case Column::Won:
            return withCurrency(u"wonColumn");
        case Column::Balance:
            return withCurrency(u"balanceColumn");
        case Column::Payment:
            return head(u"paymentColumn");
        case Column::Drinks:
            return head(u"drinks");
        case Column::Food:
            return head(u"food");
        case Column::Hookah:
            return head(u"hookah");
        case Column::ExtrasTotal:
            return head(u"extrasColumn");
        case Column::Comment:
            return head(u"commentColumn");
    }
    return {};
}

// The caller collects these in column order, so each width lands on the same index as its head.
double widthOf(Column column) {
    switch (column) {
        case Column::Number:
            return 4;
        case Column::Name:
            return 20;
        case Column::Place:
        case Column::Rebuys:
        case Column::Bounty:
        case Column::Food:
            return 8;
        case Column::Addons:
        case Column::Drinks:
        case Column::Hookah:
            return 10;
        case Column::Owed:
        case Column::Won:
        case Column::Balance:
            return 14;
        case Column::Payment:
        case Column::ExtrasTotal:
            return 12;
        case Column::Comment:
            return 30;
    }
    return 10;
}

// A sum that shows only when there is one.
Value numberOrBlank(double amount) {
    // Zero becomes an empty text instead of a number, so 0 leaves the cell blank while 12.5 is
    // written as a numeric value. A negative amount would still show.
    return amount != 0 ? Value(amount) : Value(QString());
}

// Makes one player's cell for one column. `rowStyle` brings the fill, border and base font shared
// by the row; each case adjusts a copy of it, so nothing leaks into the next cell. `ordinal` is
// the 1-based place in the printed order, not the player's index in the session.
XlsxCell playerCell(const SessionPlayer& entry, Column column, int ordinal, const XlsxStyle& rowStyle,
                    const TextLookup& texts) {
    const Player& player = entry.player;
    XlsxStyle style = rowStyle;
    // Both lambdas change the local `style` by reference. This one touches only the alignment, so
    // a font or fill set before the call survives, which the payment case relies on; `right`
    // replaces the font as well.
    const auto centred = [&](Value content) {
        style.horizontal = XlsxHorizontal::Centre;
        return cell(std::move(content), style);
    };
    const auto right = [&](Value content, Font which = Font::Normal) {
        style.horizontal = XlsxHorizontal::Right;
        style.font = font(which);
        return cell(std::move(content), style);
    };
    switch (column) {
        case Column::Number:
            return centred(double(ordinal));
        case Column::Name:
            style.font = font(Font::Bold);
            return cell(player.name, style);
        case Column::Place:
            // A player without a finishing position gets a dash. Both branches are wrapped in
            // Value so that the conditional has a single type.
            return centred(player.finishPosition ? Value(double(*player.finishPosition))
                                                 : Value(QStringLiteral("—")));
        case Column::Rebuys:
            return centred(double(player.rebuys));
        case Column::Addons:
            return centred(double(player.addons));
        case Column::Bounty:
            return centred(double(player.bountyWins));
        case Column::Owed:
            return right(entry.totalOwed);
        case Column::Won:
            // A player who won only bounties shows them in the normal font.
            return right(sessionPlayerWinnings(entry),
                         entry.totalWon > 0 ? Font::Green : Font::Normal);
        case Column::Balance:
            // A balance of exactly zero counts as not losing and is green; only a negative one is
            // red.
            return right(entry.netBalance, entry.netBalance >= 0 ? Font::Green : Font::Red);
        // Cash and card get their own font and fill over the row's stripe, in the same colours as
        // the payment lines below the table. Any other state keeps the row's look and shows a
        // dash.
        case Column::Payment:
            if (player.paymentMethod == PaymentMethod::Cash) {
                style.font = font(Font::Green);
                style.fill = kGreenLight;
                return centred(texts.text(u"workbook.cash"));
            }
            if (player.paymentMethod == PaymentMethod::Card) {
                style.font = font(Font::Blue);
                style.fill = kBlueLight;
                return centred(texts.text(u"workbook.card"));
            }
            return centred(QStringLiteral("—"));
        case Column::Drinks:
            return centred(numberOrBlank(sumExtras(player.extras).drinks));
        case Column::Food:
            return centred(numberOrBlank(sumExtras(player.extras).food));
        case Column::Hookah:
            return centred(numberOrBlank(sumExtras(player.extras).hookah));
        case Column::ExtrasTotal: {
            // The sum is taken once and used twice: for the value, blank at zero, and for the
            // accent font, which needs a sum above zero.
            const double total = sumExtras(player.extras).total();
            return right(numberOrBlank(total), total > 0 ? Font::Accent : Font::Normal);
        }
        case Column::Comment:
            style.font.italic = true;
            return cell(player.comment, style);
    }
    return cell(QString(), style);
}

struct PlayerTotals {
    double rebuys = 0;
    double addons = 0;
    double bountyWins = 0;
    double owed = 0;
    double won = 0;
    double balance = 0;
    ExtrasSums extras;
};

// Adds up the players' figures for the totals row. Winnings go through the same
// `sessionPlayerWinnings` as the cells above, so the total matches the column it stands under.
// With no players the sums stay at zero.
PlayerTotals totalsOf(const std::vector<SessionPlayer>& players) {
    PlayerTotals totals;
    for (const SessionPlayer& entry : players) {
        totals.rebuys += entry.player.rebuys;
        totals.addons += entry.player.addons;
        totals.bountyWins += entry.player.bountyWins;
        totals.owed += entry.totalOwed;
        totals.won += sessionPlayerWinnings(entry);
        totals.balance += entry.netBalance;
    }
    return totals;
}

// Makes one cell of the totals row. The style starts centred; the money columns switch it to the
// right and the label to general alignment, as in the player rows.
XlsxCell totalsCell(Column column, const PlayerTotals& totals, const ExtrasSums& extras,
                    const TextLookup& texts) {
    XlsxStyle style;
    style.font = font(Font::Bold);
    style.fill = kGrayLight;
    style.borders = mediumBorder();
    style.horizontal = XlsxHorizontal::Centre;
    style.vertical = XlsxVertical::Centre;
    const auto right = [&](Value content) {
        style.horizontal = XlsxHorizontal::Right;
        return cell(std::move(content), style);
    };
    switch (column) {
        case Column::Name:
            style.horizontal = XlsxHorizontal::General;
            return cell(texts.text(u"workbook.totals"), style);
        case Column::Rebuys:
            return cell(totals.rebuys, style);
        case Column::Addons:
            return cell(totals.addons, style);
        case Column::Bounty:
            return cell(totals.bountyWins, style);
        case Column::Owed:
            return right(totals.owed);
        case Column::Won:
            return right(totals.won);
        case Column::Balance:
            return right(totals.balance);
        case Column::Drinks:
            return cell(numberOrBlank(extras.drinks), style);
        case Column::Food:
            return cell(numberOrBlank(extras.food), style);
        case Column::Hookah:
            return cell(numberOrBlank(extras.hookah), style);
        case Column::ExtrasTotal:
            return right(numberOrBlank(extras.total()));
        // These columns have nothing to add up, but they still get an empty cell with the totals
        // style, so the grey band and its border run unbroken across the table.
        case Column::Number:
        case Column::Place:
        case Column::Payment:
        case Column::Comment:
            break;
    }
    return cell(QString(), style);
}

// "Cash:" and the like under the table: the label in the balance column, the amount in the payment one.
void putPaymentLine(SheetBuilder& sheet, int row, int labelColumn, const QString& text, double amount,
                    const QString& currency, Font which, XlsxColor fill) {
    XlsxStyle labelStyle;
    labelStyle.font = font(Font::Bold);
    labelStyle.borders = thinBorder();
    labelStyle.horizontal = XlsxHorizontal::Right;
    labelStyle.vertical = XlsxVertical::Centre;
    sheet.put(row, labelColumn, cell(text, labelStyle));
    XlsxStyle amountStyle;
    amountStyle.font = font(which);
    amountStyle.fill = fill;
    amountStyle.borders = thinBorder();
    amountStyle.horizontal = XlsxHorizontal::Centre;
    amountStyle.vertical = XlsxVertical::Centre;
    // The amount stays a number in the cell; the currency comes in through the number format,
    // which is built from the amount as well.
    amountStyle.numberFormat = workbookMoneyFormat(amount, currency);
    // The next column is Payment, because columnsOf() always places it directly after Balance.
    sheet.put(row, labelColumn + 1, cell(amount, amountStyle));
}

}  // namespace

// Rows and columns count from zero, with the heads in row 0. `row` always points at the next row
// to write and only moves down, so the order of the blocks below is their order on the sheet.
XlsxSheet sessionPlayersSheet(const Session& session, const SessionWorkbookFigures& figures,
                              const TextLookup& texts) {
    SheetBuilder sheet(texts.text(u"workbook.playersSheet"));
    const QString& currency = session.config.currency;
    // The extras columns appear only when the session's extras add up to more than zero. The same
    // figures fill their totals further down.
    const std::vector<Column> columns = columnsOf(session, figures.extras.total() > 0);
    const int columnCount = static_cast<int>(columns.size());
    std::vector<double> widths;
    for (int c = 0; c < columnCount; ++c) {
        sheet.put(0, c, columnHead(headOf(columns[c], currency, texts)));
        widths.push_back(widthOf(columns[c]));
    }
    sheet.setRowHeight(0, 24);
    sheet.setColumnWidths(std::move(widths));

    int row = 1;
    int ordinal = 0;
    // `resultsOrder` yields indexes into `session.players`, so the records are read in printing
    // order without being moved. The ordinal follows that order: the first row printed is number 1
    // wherever its player is stored.
    for (const std::size_t index : resultsOrder(session.players)) {
        ++ordinal;
        XlsxStyle rowStyle;
        rowStyle.font = font(Font::Normal);
        // Alternates the stripes: ordinals 1, 3, 5 are warm grey and 2, 4, 6 light grey.
        rowStyle.fill = ordinal % 2 == 1 ? kWarmGray : kLightGray;
        rowStyle.borders = thinBorder();
        rowStyle.vertical = XlsxVertical::Centre;
        for (int c = 0; c < columnCount; ++c) {
            sheet.put(row, c, playerCell(session.players[index], columns[c], ordinal, rowStyle, texts));
        }
        ++row;
    }

    // Leaves a blank row before the totals. With three players in rows 1 to 3, `row` is 4 after
    // the loop, the totals go to row 5, and the step of 2 after them leaves row 6 blank and starts
    // the payment lines at row 7.
    ++row;
    const PlayerTotals totals = totalsOf(session.players);
    for (int c = 0; c < columnCount; ++c) {
        sheet.put(row, c, totalsCell(columns[c], totals, figures.extras, texts));
    }
    row += 2;

    // The position has to be searched for because the optional bounty column shifts it: Balance is
    // at index 7 without it and 8 with it. The search cannot fail, as columnsOf() always adds
    // Balance.
    const int labelColumn =
        static_cast<int>(std::find(columns.begin(), columns.end(), Column::Balance) - columns.begin());
    // The cash and card lines are written even when their amount is zero.
    putPaymentLine(sheet, row++, labelColumn, texts.text(u"workbook.cashLine"), figures.paid.cash, currency,
                   Font::Green, kGreenLight);
    putPaymentLine(sheet, row++, labelColumn, texts.text(u"workbook.cardLine"), figures.paid.card, currency,
                   Font::Blue, kBlueLight);
    // The unpaid line appears only when something is still owed; in the three-player example it
    // would take row 9.
    if (figures.unpaid > 0) {
        putPaymentLine(sheet, row++, labelColumn, texts.text(u"workbook.unpaidLine"), figures.unpaid,
                       currency, Font::Red, kRedLight);
    }
    return sheet.take();
}
