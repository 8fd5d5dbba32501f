// The session workbook written for real and read back with an independent reader (openpyxl).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>

#include "tests/support/HistorySessions.h"
#include "tests/support/WorkbookReader.h"
#include "ui/game/records/Settings.h"
#include "ui/i18n/TextLookup.h"
#include "ui/workbook/SessionWorkbook.h"
#include "ui/workbook/SessionWorkbookFigures.h"

namespace {

// Equals 18:00 UTC. The staff sheet shows shift times in the machine's own time zone, so the
// expected texts are computed from this value with the same conversion and are not written out as
// fixed hours.
constexpr qint64 kShiftStart = 1'741'370'400'000;  // 2025-03-07, some evening hour in any time zone

// Three players settled three ways; no bounties, extras, comments or staff.
Session plainGame() {
    // Each player row gives id, name, place, amount owed, prize and payment method. The amounts
    // owed add up to 500 + 500 + 1000 = 2000. With cash and card at 500 each, 1000 counts as
    // collected and Пётр's 1000 as unpaid.
    Session session = testSession("plain",
                                  {{"w", "Иван", 1, 500, 1200, PaymentMethod::Cash},
                                   {"a", "Ольга", 2, 500, 0, PaymentMethod::Card},
                                   {"b", "Пётр", std::nullopt, 1000, 0, PaymentMethod::None}},
                                  "Турнир #5 (пятница)");
    session.date = QStringLiteral("2025-03-07");
    // 3,908,600 ms is 3908.6 s. Rounded to the nearest second it is 3909 s = 1:05:09, while
    // cutting the fraction off would give 1:05:08, so the 400 ms tell the two apart.
    session.totalDurationMs = 3'909'000 - 400;  // rounds up to 1:05:09
    session.config.buyIn = 500;
    // The summary is filled in by hand and has to agree with the players above: 2000 owed less the
    // fee of 200 leaves 1800 for the net and the main pool.
    session.summary.clubFee = 200;
    session.summary.netPool = 1800;
    session.summary.mainPool = 1800;
    return session;
}

// Bounties, extras, a comment, staff paid more than the club earned (profit -400), guarantee and overlay.
Session fullGame() {
    // The players are deliberately out of finishing order (3, 1, 2), so the players sheet has to
    // sort them. The indexes used below follow this order: 0 is Нина, 1 is Иван, 2 is Богдан. The
    // seventh value is the bounty money, which the sheet adds to the prize.
    Session session = testSession("full",
                                  {{"n", "Нина", 3, 500, 0, PaymentMethod::None},
                                   {"w", "Иван", 1, 500, 1000, PaymentMethod::Cash, 100},
                                   {"h", "Богдан", 2, 500, 0, PaymentMethod::Card, 150}},
                                  "Баунти вечер");
    session.date = QStringLiteral("2025-03-08");
    session.config.bountyEnabled = true;
    // The fee is the first part of the profit: 100 + 420 of extras - 920 of staff pay = -400.
    // Changing any of the three moves the expected loss in the report.
    session.summary.clubFee = 100;
    session.summary.bountyPool = 300;
    session.summary.guarantee = 2000;
    session.summary.overlay = 500;
    session.players[1].player.bountyWins = 2;
    session.players[2].player.bountyWins = 1;
    // Drinks appear twice, with food between them, so the export has to add up by type and not by
    // neighbouring entries: 100 + 50 = 150 for drinks, 70 for food, 220 for the player.
    session.players[1].player.extras = {{QStringLiteral("drinks"), 100, Json::object()},
                                        {QStringLiteral("food"), 70, Json::object()},
                                        {QStringLiteral("drinks"), 50, Json::object()}};
    session.players[0].player.extras = {{QStringLiteral("hookah"), 200, Json::object()}};
    session.players[2].player.comment = QStringLiteral("Придёт в пятницу");

    StaffRecord manager;
    manager.name = QStringLiteral("Анна");
    manager.role = StaffRole::Manager;
    manager.startedAt = kShiftStart;
    // 5 h 30 min after the start, in step with the 5.5 hours set below; the staff test writes the
    // same span as 19,800,000 ms.
    manager.endedAt = kShiftStart + 5 * 3'600'000 + 30 * 60'000;
    manager.hours = 5.5;
    manager.earnings = 700;
    StaffRecord dealer;
    // No end time is set for this record, which the staff sheet shows as a dash. The hours are
    // given on their own, so they still appear as 3.
    dealer.name = QStringLiteral("Олег");
    dealer.role = StaffRole::Dealer;
    dealer.startedAt = kShiftStart + 3'600'000;
    dealer.paymentType = PaymentType::Daily;
    dealer.hours = 3;
    dealer.earnings = 220;
    session.staffRecords = {manager, dealer};
    return session;
}

// Writes the session's workbook as the export does, with the club name setting `clubName` and the interface
// in `lang`.
Result<bool> exportIn(const Session& session, const QString& path, const QString& clubName = QString(),
                      const QString& lang = QStringLiteral("ru")) {
    // Default settings apart from the club name, so the ₴ in the expected formats is the default
    // currency. A test that needs another currency has to set it here.
    SettingsState settings;
    settings.clubName = clubName;
    // The lookup asks a callback for the language. The lambda holds its own copy of `lang`, so it
    // does not depend on the parameter's lifetime.
    const TextLookup texts([lang] { return lang; });
    return exportSessionWorkbook(session, settings, texts, path, &renderXlsx);
}

// Carries a session through the whole path: export to a real file, reading by a separate Python
// process, then JSON that the tests query with the helpers below. GoogleTest builds a new fixture
// for each test, so the folder starts empty every time and is removed with the fixture. A second
// export within one test goes to the same file name and replaces the first workbook.
class SessionWorkbookTest : public ::testing::Test {
protected:
    // Writes the session's workbook and reads it back.
    Json exportAndRead(const Session& session, const QString& clubName = QString(),
                       const QString& lang = QStringLiteral("ru")) {
        const QString path = folder.filePath(QStringLiteral("book.xlsx"));
        // The checks here are EXPECT, because ASSERT can't be used in a function that returns a
        // value. A failure is recorded and the null book is handed back, so callers assert on the
        // result before they look into it.
        const Result<bool> written = exportIn(session, path, clubName, lang);
        EXPECT_TRUE(written) << written.error().toStdString();
        QString error;
        const Json book = readWorkbookBack(path, &error);
        EXPECT_FALSE(book.is_null()) << error.toStdString();
        return book;
    }

    // Deletes the folder and what is in it when the fixture is destroyed, including after a failed
    // assertion.
    QTemporaryDir folder;
};

// Names come in workbook order, so comparing with a list checks the order of the tabs as well as
// which ones exist.
std::vector<std::string> sheetNames(const Json& book) {
    std::vector<std::string> names;
    for (const Json& sheet : book.at("sheets")) {
        names.push_back(sheet.at("name").get<std::string>());
    }
    return names;
}

// The row number of the report line whose label (column A) is `label`; 0 when there is none.
int rowOf(const Json& sheet, const std::string& label) {
    // Scans from the top and stops at the first match, which matters for a label that occurs
    // twice, such as "Клубный сбор" in the summary and again under the profit. The comparison is
    // exact: the heading "ПЕРСОНАЛ", the line "Персонал", and "Итого" against "Итого:" are all
    // different labels.
    for (int row = 1; row <= sheet.at("maxRow").get<int>(); ++row) {
        const Json cell = workbookCell(sheet, "A" + std::to_string(row));
        if (!cell.is_null() && cell.at("value") == label) {
            return row;
        }
    }
    // Rows count from 1, so 0 can't be mistaken for a real line.
    return 0;
}

// Column B of the report line labelled `label`.
Json valueOf(const Json& sheet, const std::string& label) {
    // A missing label is recorded as a failure here and gives null. Callers that read several
    // properties of the cell should assert that it is not null first.
    const int row = rowOf(sheet, label);
    EXPECT_NE(row, 0) << "no line " << label;
    return row == 0 ? Json() : workbookCell(sheet, "B" + std::to_string(row));
}

// For a label that `rowOf` did not find this gives an address like "A0", which no sheet has, so
// `workbookCell` returns null for it.
std::string at(const char* column, int row) {
    return column + std::to_string(row);
}

// Whole characters of each column, from A on (the library adds a fraction of padding to what was asked).
std::vector<int> widthsOf(const Json& sheet, int columns) {
    std::vector<int> widths;
    for (int c = 0; c < columns; ++c) {
        // One letter per column, so this works up to column Z; the widest sheet in these tests
        // ends at O.
        const std::string letter(1, static_cast<char>('A' + c));
        const Json& all = sheet.at("widths");
        // The cast drops the padding: a column asked for as 22 and read back as 22.7 compares as
        // 22. A column without a width of its own gives 0, which no expected list contains.
        widths.push_back(all.contains(letter) ? static_cast<int>(all.at(letter).get<double>()) : 0);
    }
    return widths;
}

// Reads `columns` cells from A on. A cell that was never written and one that has a style but no
// value both come out as null, so this compares contents alone; tests that care about an empty
// cell's style look at the cell itself.
std::vector<Json> rowValues(const Json& sheet, int row, int columns) {
    std::vector<Json> values;
    for (int c = 0; c < columns; ++c) {
        const Json cell =
            workbookCell(sheet, std::string(1, static_cast<char>('A' + c)) + std::to_string(row));
        values.push_back(cell.is_null() ? Json() : cell.at("value"));
    }
    return values;
}

// The pair has the form in which the reader describes a border side, style first and then colour,
// so it can be compared with a side directly.
Json thin() {
    return Json::array({"thin", "BDBDBD"});
}
Json medium() {
    return Json::array({"medium", "9E9E9E"});
}

TEST(SessionWorkbookTexts, MoneyFormatsGroupTheDigitsKeepTheSymbolAndTheClubNameFallsBackWhenBlank) {
    // The fraction part appears only for an amount that has one: 3200 gets #,##0 and 12.5 gets
    // #,##0.##. With a sign the format has three sections, for positive, negative and zero,
    // because a spreadsheet doesn't show a plus by itself; a zero is shown as +0.
    const struct {
        double amount;
        const char* currency;
        bool withSign;
        const char* format;
    } money[] = {
        {3200, "₴", false, R"(#,##0"₴")"},
        {-400, "₴", false, R"(#,##0"₴")"},
        {12.5, "₴", false, R"(#,##0.##"₴")"},
        {0, "грн", true, R"(+#,##0"грн";-#,##0"грн";+0"грн")"},
        // A quote in the symbol stays a character of it, not the end of the quoted text.
        {5, "\"X", false, R"(#,##0""\""X")"},
    };
    for (const auto& c : money) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(workbookMoneyFormat(c.amount, QString::fromUtf8(c.currency), c.withSign),
                  QString::fromUtf8(c.format));
    }
    // Without a club name the banner shows the game's own name.
    const Session game = plainGame();
    // An empty setting and one of nothing but spaces and tabs both count as no name, and a real
    // name is trimmed at both ends before it goes into the banner.
    EXPECT_EQ(workbookClubName(QString(), game), QStringLiteral("Турнир #5 (пятница)"));
    EXPECT_EQ(workbookClubName(QStringLiteral("  \t"), game), QStringLiteral("Турнир #5 (пятница)"));
    EXPECT_EQ(workbookClubName(QStringLiteral(" Клуб «Туз» "), game), QStringLiteral("Клуб «Туз»"));
}

TEST(SessionWorkbookTexts, TheFileNameKeepsOnlyLettersDigitsAndSpaces) {
    // What is kept is narrower than Unicode letters: Latin without accents, Russian without ё, the
    // Ukrainian ґ, є, ї and і, digits and spaces. Dots and slashes are dropped, so "№1/../x"
    // becomes "1x" and can't name another folder. Outer spaces are trimmed before the date is
    // added.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Турнир #5 (пятница)", "Турнир 5 пятница 2025-03-07.xlsx"},
        {"Ёлка и ёжик", "лка и жик 2025-03-07.xlsx"},
        {"Київ Open: ґ, є, ї, І", "Київ Open ґ є ї І 2025-03-07.xlsx"},
        {"  Friday   ", "Friday 2025-03-07.xlsx"},
        {"Café №1/../x", "Caf 1x 2025-03-07.xlsx"},
        // Nothing left of the name: the file name starts with the space before the date.
        {"#!?/()", " 2025-03-07.xlsx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        session.config.name = QString::fromUtf8(c.name);
        session.date = QStringLiteral("2025-03-07");
        EXPECT_EQ(sessionWorkbookFileName(session), QString::fromUtf8(c.file));
    }
}

// Checks the report's fixed top (banner in row 1, subtitle in row 2, a gap, the first section in
// row 4), then finds the remaining lines by label, so most checks don't depend on exact row
// numbers. No club name is passed, so the game's name stands in both banner rows.
TEST_F(SessionWorkbookTest, APlainGameHasTwoSheetsWithTheReportLaidOutAndStyled) {
    const Json book = exportAndRead(plainGame());
    ASSERT_FALSE(book.is_null());
    EXPECT_EQ(sheetNames(book), (std::vector<std::string>{"Отчёт", "Игроки"}));
    const Json report = workbookSheet(book, "Отчёт");

    const Json title = workbookCell(report, "A1");
    EXPECT_EQ(title.at("value"), "Турнир #5 (пятница)");
    EXPECT_EQ(
        title.at("font"),
        (Json{{"name", "Arial"}, {"size", 16.0}, {"bold", true}, {"italic", false}, {"color", "FFFFFF"}}));
    EXPECT_EQ(title.at("fill"), "16213E");
    EXPECT_EQ(title.at("horizontal"), "center");
    EXPECT_EQ(title.at("vertical"), "center");
    const Json subtitle = workbookCell(report, "A2");
    EXPECT_EQ(subtitle.at("value"), "Турнир #5 (пятница)  |  2025-03-07  |  1:05:09  |  Уровень 5");
    EXPECT_EQ(subtitle.at("font").at("size"), 11.0);
    EXPECT_EQ(subtitle.at("font").at("color"), "B0BEC5");
    EXPECT_EQ(report.at("heights").at("1"), 30.0);
    EXPECT_EQ(report.at("heights").at("2"), 22.0);
    EXPECT_EQ(widthsOf(report, 5), (std::vector<int>{22, 20, 12, 14, 14}));

    const Json section = workbookCell(report, "A4");
    EXPECT_EQ(section.at("value"), "ФИНАНСОВАЯ СВОДКА");
    EXPECT_EQ(section.at("fill"), "0F3460");
    EXPECT_EQ(section.at("font").at("size"), 12.0);
    EXPECT_EQ(section.at("border").at("left"), medium());
    // A merged range keeps its value in its top left cell, which is why the text is read from
    // column A while the span across the five columns is checked here.
    const Json merged = report.at("merged");
    for (const char* range : {"A1:E1", "A2:E2", "A4:E4"}) {
        EXPECT_NE(std::find(merged.begin(), merged.end(), range), merged.end()) << range;
    }

    // Label and value cells.
    EXPECT_EQ(rowOf(report, "Игроков"), 5);
    // Kept for a later comparison too: the count has to stay in the General format, while the
    // money lines carry the currency.
    const Json players = valueOf(report, "Игроков");
    EXPECT_EQ(players.at("value"), 3);
    EXPECT_EQ(players.at("font").at("bold"), true);
    EXPECT_EQ(players.at("font").at("color"), "212121");
    EXPECT_EQ(players.at("horizontal"), "right");
    EXPECT_EQ(players.at("border").at("bottom"), thin());
    const Json label = workbookCell(report, "A5");
    EXPECT_EQ(label.at("font").at("bold"), false);
    EXPECT_EQ(label.at("vertical"), "center");
    EXPECT_EQ(label.at("border").at("top"), thin());
    // One empty row between the counts and the money.
    EXPECT_EQ(rowOf(report, "Бай-ин"), rowOf(report, "Адд-онов") + 2);

    // Money is a number a spreadsheet can add up, shown with the symbol by its format.
    const struct {
        const char* label;
        double amount;
        const char* color;
    } lines[] = {
        {"Бай-ин", 500, "212121"},         {"Общий фонд", 2000, "212121"}, {"Клубный сбор", 200, "E94560"},
        {"Чистый фонд", 1800, "212121"},   {"Призовой фонд", 1800, "2E7D32"}, {"Наличкой", 500, "2E7D32"},
        {"На карту", 500, "1565C0"},       {"Не оплачено", 1000, "C62828"}, {"Всего собрано", 1000, "212121"},
    };
    // "Всего собрано" is cash plus card, 500 + 500 = 1000. It leaves out the unpaid 1000, which is
    // why it differs from the pool of 2000.
    for (const auto& line : lines) {
        SCOPED_TRACE(line.label);
        const Json cell = valueOf(report, line.label);
        // `valueOf` returns null for a missing line, so the test stops here instead of reading
        // properties of a cell that isn't there.
        ASSERT_FALSE(cell.is_null());
        EXPECT_EQ(cell.at("value"), line.amount);
        EXPECT_EQ(cell.at("numberFormat"), R"(#,##0"₴")");
        EXPECT_EQ(cell.at("font").at("color"), line.color);
    }
    EXPECT_EQ(players.at("numberFormat"), "General") << "counts are plain numbers";
    for (const char* absent :
         {"Баунти фонд", "Гарант", "Оверлей", "ДОП. ПРОДАЖИ", "ПЕРСОНАЛ", "Доп. продажи", "ЗАМЕТКИ"}) {
        // A part with nothing to show has to be left out altogether, heading included, and not
        // written with zeros.
        EXPECT_EQ(rowOf(report, absent), 0) << absent;
    }
    EXPECT_EQ(workbookCell(report, at("A", rowOf(report, "ОПЛАТА"))).at("fill"), "1B5E20");

    // The heading's colour follows the sign of the profit: green here, red in the test of the game
    // that ends at a loss.
    const Json profitHead = workbookCell(report, at("A", rowOf(report, "ПРИБЫЛЬ")));
    EXPECT_EQ(profitHead.at("fill"), "1B5E20");
    EXPECT_EQ(valueOf(report, "Клубный сбор").at("value"), 200);  // the first line of that label
    // The row of the total anchors the end of the sheet: the caption has to be the very next row
    // and also the last one in use.
    const int last = rowOf(report, "ИТОГО ПРИБЫЛЬ");
    // Under the total, what it counts; no notes follow for a game without them.
    EXPECT_EQ(last + 1, report.at("maxRow").get<int>());
    const Json caption = workbookCell(report, at("A", last + 1));
    EXPECT_EQ(caption.at("value"), "Прибыль = клубный сбор + доп. продажи − персонал");
    EXPECT_EQ(caption.at("font").at("italic"), true);
    // With no extras and no staff the profit is the fee alone, 200. The cell holds the plain
    // number and its format adds the plus and the symbol.
    const Json profit = workbookCell(report, at("B", last));
    EXPECT_EQ(profit.at("value"), 200);
    EXPECT_EQ(profit.at("numberFormat"), R"(+#,##0"₴";-#,##0"₴";+0"₴")") << "shows +200₴";
    EXPECT_EQ(profit.at("font").at("size"), 14.0);
    EXPECT_EQ(profit.at("font").at("color"), "2E7D32");
    EXPECT_EQ(profit.at("fill"), "C8E6C9");
    EXPECT_EQ(profit.at("border").at("right"), medium());
    EXPECT_EQ(profit.at("horizontal"), "right");
    EXPECT_EQ(workbookCell(report, at("A", last)).at("fill"), "C8E6C9");
}

// The balance is the prize less the amount owed: Иван has 1200 - 500 = 700 and Ольга 0 - 500 =
// -500. Without bounties, extras or comments their columns don't exist, so the headings stop at
// the ninth; the tenth value read from row 1 has to be null.
TEST_F(SessionWorkbookTest, APlainGamesPlayersSheetHasNineColumnsAndThePaymentLinesUnderBalance) {
    const Json book = exportAndRead(plainGame());
    ASSERT_FALSE(book.is_null());
    const Json sheet = workbookSheet(book, "Игроки");
    EXPECT_EQ(rowValues(sheet, 1, 10),
              (std::vector<Json>{"№", "Имя", "Место", "Ребаи", "Адд-оны", "Должен (₴)", "Приз (₴)",
                                 "Баланс (₴)", "Оплата", Json()}));
    EXPECT_EQ(sheet.at("maxColumn"), 9);
    EXPECT_EQ(sheet.at("heights").at("1"), 24.0);
    EXPECT_EQ(widthsOf(sheet, 9), (std::vector<int>{4, 20, 8, 8, 10, 14, 14, 14, 12}));
    const Json head = workbookCell(sheet, "A1");
    EXPECT_EQ(head.at("fill"), "0F3460");
    EXPECT_EQ(head.at("font").at("color"), "FFFFFF");
    EXPECT_EQ(head.at("horizontal"), "center");
    EXPECT_EQ(head.at("border").at("top"), medium());

    // By place, the unplaced player last; rows alternate warm and light grey.
    EXPECT_EQ(rowValues(sheet, 2, 9), (std::vector<Json>{1, "Иван", 1, 0, 0, 500, 1200, 700, "Наличка"}));
    EXPECT_EQ(rowValues(sheet, 3, 9), (std::vector<Json>{2, "Ольга", 2, 0, 0, 500, 0, -500, "Карта"}));
    // Пётр has neither a place nor a payment method, and both are written as a dash, not left
    // empty. His number in the first column still counts on to 3.
    EXPECT_EQ(rowValues(sheet, 4, 9), (std::vector<Json>{3, "Пётр", "—", 0, 0, 1000, 0, -1000, "—"}));
    EXPECT_EQ(workbookCell(sheet, "A2").at("fill"), "FAFAFA");
    EXPECT_EQ(workbookCell(sheet, "A3").at("fill"), "F5F5F5");
    EXPECT_EQ(workbookCell(sheet, "B2").at("font").at("bold"), true);
    EXPECT_EQ(workbookCell(sheet, "H2").at("font").at("color"), "2E7D32");
    EXPECT_EQ(workbookCell(sheet, "H3").at("font").at("color"), "C62828");
    EXPECT_EQ(workbookCell(sheet, "G2").at("font").at("color"), "2E7D32");
    EXPECT_EQ(workbookCell(sheet, "I2").at("fill"), "C8E6C9");
    EXPECT_EQ(workbookCell(sheet, "I3").at("fill"), "BBDEFB");
    EXPECT_EQ(workbookCell(sheet, "I3").at("font").at("color"), "1565C0");
    // Without a payment the cell keeps the fill of its row; cash and card replace it with a colour
    // of their own, as the two cells above show.
    EXPECT_EQ(workbookCell(sheet, "I4").at("fill"), "FAFAFA");
    EXPECT_EQ(workbookCell(sheet, "I4").at("horizontal"), "center");

    // Nine default values are nine nulls: the row between the last player and the totals is empty.
    EXPECT_TRUE(rowValues(sheet, 5, 9) == std::vector<Json>(9));
    // Each total is the sum of its column: 500 + 500 + 1000 = 2000 owed, 1200 in prizes, and 700 -
    // 500 - 1000 = -800 for the balance. Name, place and payment have no sum; the name column
    // holds the label.
    EXPECT_EQ(rowValues(sheet, 6, 9),
              (std::vector<Json>{Json(), "ИТОГО", Json(), 0, 0, 2000, 1200, -800, Json()}));
    const Json total = workbookCell(sheet, "F6");
    EXPECT_EQ(total.at("fill"), "ECEFF1");
    EXPECT_EQ(total.at("border").at("left"), medium());
    EXPECT_EQ(total.at("horizontal"), "right");

    // The labels stand in the eighth column, the amounts beside them as text.
    EXPECT_EQ(rowValues(sheet, 8, 9), (std::vector<Json>{Json(), Json(), Json(), Json(), Json(), Json(),
                                                         Json(), "Наличкой:", 500}));
    // The amount reads back as the number 500; the symbol comes from the cell's format, as in the
    // report.
    EXPECT_EQ(workbookCell(sheet, "I8").at("numberFormat"), R"(#,##0"₴")");
    EXPECT_EQ(rowValues(sheet, 9, 9).at(7), "На карту:");
    EXPECT_EQ(rowValues(sheet, 10, 9).at(7), "Не оплачено:");
    EXPECT_EQ(rowValues(sheet, 10, 9).at(8), 1000);
    EXPECT_EQ(workbookCell(sheet, "I10").at("fill"), "FFCDD2");
    EXPECT_EQ(workbookCell(sheet, "I9").at("fill"), "BBDEFB");
    EXPECT_EQ(workbookCell(sheet, "H8").at("horizontal"), "right");
    EXPECT_EQ(workbookCell(sheet, "H8").at("font").at("bold"), true);
}

// The counterpart of the plain game, with each optional part present: the extra report lines, the
// bounty, extras and comment columns, and a third sheet for staff. The club name is given, so the
// banner shows it in place of the game's name.
TEST_F(SessionWorkbookTest, AGameWithBountiesExtrasCommentsAndStaffAtALoss) {
    const Json book = exportAndRead(fullGame(), QStringLiteral("Клуб «Туз»"));
    ASSERT_FALSE(book.is_null());
    EXPECT_EQ(sheetNames(book), (std::vector<std::string>{"Отчёт", "Игроки", "Персонал"}));

    const Json report = workbookSheet(book, "Отчёт");
    EXPECT_EQ(workbookCell(report, "A1").at("value"), "Клуб «Туз»");
    // The two formats tell money lines apart from profit lines: `plain` for amounts, `withSign`
    // where a gain should show its plus.
    const char* const plain = R"(#,##0"₴")";
    const char* const withSign = R"(+#,##0"₴";-#,##0"₴";+0"₴")";
    const struct {
        const char* label;
        double amount;
        const char* format;
    } lines[] = {
        {"Баунти фонд", 300, plain}, {"Гарант", 2000, plain}, {"Оверлей", 500, plain},
        {"Напитки", 150, plain},     {"Еда", 70, plain},      {"Кальян", 200, plain},
        {"Итого", 420, plain},       {"Доп. продажи", 420, withSign},
        // A cost is a negative number: the profit lines add up to the total under them.
        {"Персонал", -920, plain},
    };
    // The extras are summed by type over all players: drinks 100 + 50, food 70, hookah 200,
    // together 420. The same 420 returns as a profit line, there with a sign, and the staff cost
    // as -920.
    for (const auto& line : lines) {
        SCOPED_TRACE(line.label);
        EXPECT_EQ(valueOf(report, line.label).at("value"), line.amount);
        EXPECT_EQ(valueOf(report, line.label).at("numberFormat"), line.format);
    }
    EXPECT_EQ(valueOf(report, "Оверлей").at("font").at("color"), "C62828");
    EXPECT_EQ(workbookCell(report, at("A", rowOf(report, "ДОП. ПРОДАЖИ"))).at("fill"), "F57F17");

    // Finds the section heading in capitals, not the profit line "Персонал". The rows below are
    // counted from it, hence the assertion that it exists.
    const int staff = rowOf(report, "ПЕРСОНАЛ");
    ASSERT_NE(staff, 0);
    EXPECT_EQ(workbookCell(report, at("A", staff)).at("fill"), "0D47A1");
    EXPECT_EQ(rowValues(report, staff + 1, 5), (std::vector<Json>{"Анна", "Менеджер", 5.5, 700, Json()}));
    EXPECT_EQ(rowValues(report, staff + 2, 5), (std::vector<Json>{"Олег", "Дилер", 3, 220, Json()}));
    EXPECT_EQ(rowValues(report, staff + 3, 5), (std::vector<Json>{"Итого:", Json(), Json(), 920, Json()}));
    // The unit is part of the format, so the hours stay a number that can be added up.
    EXPECT_EQ(workbookCell(report, at("C", staff + 1)).at("numberFormat"), R"(General"ч")") << "shows 5.5ч";
    EXPECT_EQ(workbookCell(report, at("D", staff + 3)).at("numberFormat"), plain);
    EXPECT_EQ(workbookCell(report, at("A", staff + 3)).at("font").at("bold"), true);
    EXPECT_EQ(workbookCell(report, at("D", staff + 3)).at("font").at("color"), "C62828");

    // Staff paid more than the fee and the extras brought: the profit is red and keeps its own minus.
    EXPECT_EQ(workbookCell(report, at("A", rowOf(report, "ПРИБЫЛЬ"))).at("fill"), "B71C1C");
    // 100 of fee + 420 of extras - 920 of staff pay = -400. The minus comes from the second
    // section of the signed format.
    const Json profit = valueOf(report, "ИТОГО ПРИБЫЛЬ");
    EXPECT_EQ(profit.at("value"), -400);
    EXPECT_EQ(profit.at("numberFormat"), withSign) << "shows -400₴";
    EXPECT_EQ(profit.at("font").at("color"), "C62828");
    EXPECT_EQ(profit.at("font").at("size"), 14.0);
    EXPECT_EQ(profit.at("fill"), "FFCDD2");

    // The optional columns go in between the fixed ones: bounties after the add-ons, then one
    // column for each type of extra that was sold, their total and the comment after the payment.
    // The bounty column moves what follows it one to the right, so the prize is in H here and in G
    // in the plain game.
    const Json players = workbookSheet(book, "Игроки");
    EXPECT_EQ(
        rowValues(players, 1, 15),
        (std::vector<Json>{"№", "Имя", "Место", "Ребаи", "Адд-оны", "Баунти", "Должен (₴)", "Приз (₴)",
                           "Баланс (₴)", "Оплата", "Напитки", "Еда", "Кальян", "Доп.итого", "Комментарий"}));
    EXPECT_EQ(widthsOf(players, 15),
              (std::vector<int>{4, 20, 8, 8, 10, 8, 14, 14, 14, 12, 10, 8, 10, 12, 30}));
    // Иван: a prize and bounties, two drinks and food; an empty hookah cell.
    EXPECT_EQ(rowValues(players, 2, 15), (std::vector<Json>{1, "Иван", 1, 0, 0, 2, 500, 1100, 600, "Наличка",
                                                            150, 70, Json(), 220, Json()}));
    // N is the player's extras in total, 150 + 70 = 220. They don't enter the balance, which stays
    // at 1100 - 500 = 600.
    EXPECT_EQ(workbookCell(players, "N2").at("font").at("color"), "E94560");
    // Иван bought no hookah: the cell has no value but is still written with the row's fill, so
    // the stripe runs on without a gap.
    EXPECT_EQ(workbookCell(players, "M2").at("fill"), "FAFAFA");
    // Богдан won only bounties: they show in the prize column in the normal font.
    const Json bountyOnly = workbookCell(players, "H3");
    // The 150 is bounty money alone, as his prize is 0; Иван's 1100 in the same column is 1000 of
    // prize and 100 of bounties.
    EXPECT_EQ(bountyOnly.at("value"), 150);
    EXPECT_EQ(bountyOnly.at("font").at("bold"), false);
    EXPECT_EQ(bountyOnly.at("font").at("color"), "212121");
    const Json comment = workbookCell(players, "O3");
    EXPECT_EQ(comment.at("value"), "Придёт в пятницу");
    EXPECT_EQ(comment.at("font").at("italic"), true);
    // Index 12 is column M, hookah. The 200 belongs to Нина, who is first in the session but third
    // by place, so this also shows that a player's extras move with the sorted row.
    EXPECT_EQ(rowValues(players, 4, 15).at(12), 200);

    // Bounties count wins, 2 + 1 = 3, while their money is in the prize total: 1000 + 100 + 150 =
    // 1250. The balance is 1250 - 1500 = -250.
    EXPECT_EQ(rowValues(players, 6, 15), (std::vector<Json>{Json(), "ИТОГО", Json(), 0, 0, 3, 1500, 1250,
                                                            -250, Json(), 150, 70, 200, 420, Json()}));
    // With the bounty column the payment labels move one column to the right.
    EXPECT_EQ(workbookCell(players, "I8").at("value"), "Наличкой:");
    // One player for each way of settling, so each line holds 500: Иван in cash, Богдан by card,
    // Нина unpaid.
    EXPECT_EQ(workbookCell(players, "J8").at("value"), 500);
    EXPECT_EQ(workbookCell(players, "J9").at("value"), 500);
    EXPECT_EQ(workbookCell(players, "I10").at("value"), "Не оплачено:");

    const Json sheet = workbookSheet(book, "Персонал");
    // Uses the local time zone of the machine that runs the test, as the sheet does, so the
    // comparison holds wherever the tests run.
    const auto localTime = [](qint64 ms) {
        return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm")).toStdString();
    };
    EXPECT_EQ(rowValues(sheet, 1, 7),
              (std::vector<Json>{"Имя", "Роль", "Начало", "Конец", "Часов", "Тип оплаты", "ЗП (₴)"}));
    EXPECT_EQ(sheet.at("heights").at("1"), 24.0);
    EXPECT_EQ(widthsOf(sheet, 7), (std::vector<int>{20, 16, 10, 10, 8, 14, 12}));
    EXPECT_EQ(rowValues(sheet, 2, 7),
              (std::vector<Json>{"Анна", "Менеджер", localTime(kShiftStart),
                                 localTime(kShiftStart + 19'800'000), 5.5, "Почасовая", 700}));
    // The shift starts an hour after the manager's and has no end, so a dash stands in the fourth
    // column. The payment type is shown as text and does not change the sum at the bottom.
    EXPECT_EQ(rowValues(sheet, 3, 7), (std::vector<Json>{"Олег", "Дилер", localTime(kShiftStart + 3'600'000),
                                                         "—", 3, "За день", 220}));
    EXPECT_EQ(workbookCell(sheet, "A2").at("font").at("bold"), true);
    EXPECT_EQ(workbookCell(sheet, "A3").at("fill"), "F5F5F5");
    EXPECT_EQ(workbookCell(sheet, "G2").at("font").at("color"), "2E7D32");
    EXPECT_EQ(workbookCell(sheet, "G2").at("horizontal"), "right");
    // Row 4 stays empty between the staff and their total, 700 + 220 = 920.
    EXPECT_EQ(rowValues(sheet, 5, 7),
              (std::vector<Json>{Json(), Json(), Json(), Json(), Json(), "Итого:", 920}));
    const Json totalPay = workbookCell(sheet, "G5");
    EXPECT_EQ(totalPay.at("font").at("size"), 14.0);
    EXPECT_EQ(totalPay.at("border").at("bottom"), medium());
    EXPECT_EQ(workbookCell(sheet, "F5").at("border").at("top"), medium());
}

TEST_F(SessionWorkbookTest, TheNotesCloseTheReportWrappedAcrossItsWidth) {
    Session session = fullGame();
    session.notes = QStringLiteral("Финальный стол в зале 2.\nДилер Олег пришёл ко второму уровню.");
    const Json book = exportAndRead(session);
    ASSERT_FALSE(book.is_null());
    const Json report = workbookSheet(book, "Отчёт");
    const int head = rowOf(report, "ЗАМЕТКИ");
    // The rows that follow are worked out from the heading, so a missing section ends the test
    // here.
    ASSERT_NE(head, 0);
    EXPECT_EQ(head, rowOf(report, "ИТОГО ПРИБЫЛЬ") + 3) << "after the profit's caption and an empty row";
    EXPECT_EQ(workbookCell(report, at("A", head)).at("fill"), "37474F");
    const Json notes = workbookCell(report, at("A", head + 1));
    EXPECT_EQ(notes.at("value"), "Финальный стол в зале 2.\nДилер Олег пришёл ко второму уровню.");
    EXPECT_EQ(notes.at("wrap"), true);
    EXPECT_EQ(head + 1, report.at("maxRow").get<int>());
    const Json merged = report.at("merged");
    // The text sits in column A and the merge over A to E gives it the report's whole width to
    // wrap in.
    const std::string range = "A" + std::to_string(head + 1) + ":E" + std::to_string(head + 1);
    EXPECT_NE(std::find(merged.begin(), merged.end(), range), merged.end()) << range;
    // A lower bound, not an exact height: a merged row isn't fitted to its text by the
    // spreadsheet, so the export has to make it tall enough for both lines.
    EXPECT_GE(report.at("heights").at(std::to_string(head + 1)).get<double>(), 28.0) << "two lines show";

    session.notes = QStringLiteral("  \n ");
    EXPECT_EQ(rowOf(workbookSheet(exportAndRead(session), "Отчёт"), "ЗАМЕТКИ"), 0)
        << "blank notes add nothing";
}

// Every file in `folder`, to show that a failed write left nothing behind.
QStringList filesIn(const QString& folder) {
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show up.
    // Sorting by name keeps the comparison independent of the file system's order.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Covers two failures: a path that can't be opened at all, and a write that breaks off part of the
// way while an older file stands at the target. After both, the older file has to be intact and
// alone in the folder.
TEST_F(SessionWorkbookTest, AFailedWriteSaysWhyAndLeavesTheFileThereUntouched) {
    const QString existing = folder.filePath(QStringLiteral("book.xlsx"));
    {
        // The block closes the file at its end, so its text is on disk before the export is tried.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the workbook of last week");
    }
    // Into a "folder" that is a file.
    const Result<bool> noFolder =
        exportIn(plainGame(), existing + QStringLiteral("/new.xlsx"), QStringLiteral("Клуб"));
    EXPECT_FALSE(noFolder);
    EXPECT_FALSE(noFolder.error().isEmpty());

    // Over the existing file on a disk that takes no more than a few hundred bytes (the limit holds for root
    // too, where taking write permission away would not).
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit belongs to the whole process, so the old value is saved to be put back. Writing
    // past it raises SIGXFSZ, which ends the process by default; with the signal ignored, the
    // write fails with an error that the export can report.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Lowers the soft limit alone. The hard limit stays as it was, which lets the process raise
    // the soft one again without special rights.
    small.rlim_cur = 300;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const Result<bool> diskFull = exportIn(fullGame(), existing, QStringLiteral("Клуб"));
    // Put back before the result is checked: test output that goes to a file falls under the same
    // limit, and so do the files of later tests.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(diskFull);

    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the workbook of last week"));
    // One entry means that neither failed export left a partial or temporary file beside the old
    // workbook.
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("book.xlsx")});
}

TEST_F(SessionWorkbookTest, ANewWorkbookReplacesAnOlderFileWhole) {
    const QString path = folder.filePath(QStringLiteral("book.xlsx"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A long filler: if a shorter workbook were written over the start without cutting the
        // file, a tail of x characters would remain behind it.
        file.write(QByteArray(200'000, 'x'));
    }
    // Exports straight away instead of through `exportAndRead`, so a failed write ends the test
    // before the file is read.
    ASSERT_TRUE(exportIn(plainGame(), path, QStringLiteral("Клуб")));
    const Json book = readWorkbookBack(path);
    ASSERT_FALSE(book.is_null());
    EXPECT_EQ(workbookCell(workbookSheet(book, "Отчёт"), "A1").at("value"), "Клуб");
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("book.xlsx")});
}

// Tests the Unicode block U+0400 to U+04FF, which holds the Russian and Ukrainian letters, ё and ґ
// included. The ₴ sign is outside it, so a money format with that symbol doesn't count as
// Cyrillic.
bool hasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

// Looks at the cells of each sheet instead of a list of labels, so a label added later without an
// English text is caught without changing the test. It works because the data of `fullGame` is
// typed in Cyrillic and the labels should not be.
TEST_F(SessionWorkbookTest, InEnglishEveryLabelIsEnglishAndOnlyTheGamesOwnDataStaysAsTyped) {
    const Session game = fullGame();
    const Json book = exportAndRead(game, QString(), QStringLiteral("en"));
    ASSERT_FALSE(book.is_null());
    EXPECT_EQ(sheetNames(book), (std::vector<std::string>{"Report", "Players", "Staff"}));
    // What the game holds is data and is written as typed: the tournament's, players' and staff names and
    // the comment (the banners carry the tournament name).
    QStringList data{game.config.name, game.players[2].player.comment};
    for (const SessionPlayer& entry : game.players) {
        data.append(entry.player.name);
    }
    for (const StaffRecord& record : game.staffRecords) {
        data.append(record.name);
    }
    int checked = 0;
    for (const Json& sheet : book.at("sheets")) {
        for (const auto& [address, cell] : sheet.at("cells").items()) {
            const QString where = QString::fromStdString(sheet.at("name").get<std::string>() + "!" + address);
            const QString format = QString::fromStdString(cell.at("numberFormat").get<std::string>());
            EXPECT_FALSE(hasCyrillic(format)) << where.toStdString() << ": " << format.toStdString();
            // Numbers and empty cells have no text to check, but their format was checked just
            // above, since a unit such as the one for hours is written there.
            if (!cell.at("value").is_string()) {
                continue;
            }
            const QString value = QString::fromStdString(cell.at("value").get<std::string>());
            ++checked;
            if (!hasCyrillic(value)) {
                continue;
            }
            // A cell passes if it is exactly a piece of data, or if it starts with one followed by
            // the separator, as the subtitle does with the tournament's name before the date.
            const bool isData = std::any_of(data.begin(), data.end(), [&](const QString& piece) {
                return value == piece || value.startsWith(piece + QStringLiteral("  |  "));
            });
            EXPECT_TRUE(isData) << where.toStdString() << ": " << value.toStdString();
        }
    }
    // Guards against passing on nothing: with no sheets or no text cells the loops above would
    // find no fault.
    EXPECT_GT(checked, 60) << "the workbook was read back";
    const Json report = workbookSheet(book, "Report");
    EXPECT_EQ(workbookCell(report, "A1").at("value"), "Баунти вечер");
    EXPECT_EQ(valueOf(report, "TOTAL PROFIT").at("numberFormat"), R"(+#,##0"₴";-#,##0"₴";+0"₴")");
    EXPECT_EQ(workbookCell(workbookSheet(book, "Staff"), "B2").at("value"), "Manager");
}

}  // namespace
