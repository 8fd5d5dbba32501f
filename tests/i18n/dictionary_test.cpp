/*
 * Holds the Russian and English dictionaries against a list of keys and a set of texts written out
 * here. The table of expected keys is flattened into full names such as nav.timer, and both
 * dictionaries must give exactly that list, in that order. Further tests look at the kind and
 * content of the stored values, at chosen texts in both languages, at the month lists, at lookups
 * that must find nothing, and at the choice of a dictionary by language code. A new key therefore
 * touches both dictionaries, the table and the counts of 518.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <ostream>

#include "tests/support/QStringPrinter.h"
#include "ui/i18n/Dictionary.h"

using namespace Qt::StringLiterals;

namespace {

// The keys every screen is written against, namespace by namespace in dictionary order. A key misspelt in
// both dictionaries would pass a comparison of the two, and the screen using it would show nothing.
const struct {
    // The part of a full key before its first point. The groups stand in dictionary order, which
    // the first test compares too, so a group moved here fails just as a missing one does.
    const char* ns;
    // Names parted by blanks. The compiler joins neighbouring literals with nothing between, so
    // each seam needs a blank on one side: without the one before loading in the database group,
    // two names would fuse into includingBountiesloading and the list would come out one short. A
    // name may hold a point itself, as importError.missing does in setup.
    const char* keys;
} kExpectedKeys[] = {
    {"nav", "timer blinds players prizes history database staff reports settings"},
    {"keyboard", "spaceHint arrowHint"},
    {"timer",
     "start pause nextLevel prevLevel reset level ante nextBlinds breakTime elapsed noLevels interrupted "
     "interruptedJustNow interruptedMinutesAgo interruptedHoursAgo resume dismiss"},
    {"blindStructure",
     "title addLevel addBreak addRegClose regCloseLabel template sb bb minutes breakLabel importJson "
     "exportJson "
     "saveTemplate updateTemplate templateName deleteLevel saveWithConfig confirmLoadTitle "
     "confirmLoadMessage "
     "confirmLoadWithConfig levels hours load"},
    {"players",
     "title addPlayer rebuys bounty eliminated eliminate restore total remaining addRebuy addAddon "
     "defaultName "
     "namePlaceholder quickAdd bulkAdd clearAll noPlayers noPlayersHint bulkDialogTitle bulkDialogHint "
     "playerCount addN quickNamePlaceholder addBounty cash card bonusChips bonusChipsHint extra drinks food "
     "hookah extraTotal knockedOutBy knockoutTitle knockoutFilter knockoutNobody linkedToDatabase "
     "nameMatchTitle nameMatchNew cashShort typedRebuyMenu addBonus"},
    {"prizes",
     "buyIn rebuy addon totalPrizePool payoutStructure place percent players totalRebuys totalAddons "
     "bountyPool mainPool places startingChips lateReg clubPercent clubFee netPool suggestedAmount "
     "finalAmount "
     "finalize finalized editPayouts remainder prizePool addonsAvailable regClosed guarantee overlay "
     "guaranteeMet payoutsExceedPool payoutsShortOfPool confirmMismatchTitle payoutsTotal finalizeAnyway "
     "poolChangedAfterFinalize"},
    {"settings",
     "accent sound soundEnabled volume levelChange warning60 warning30 soundPreset presetChime presetBell "
     "presetHorn presetDrum presetDing presetCustom uploadSound preview voice voiceEnabled announceLevels "
     "announceBreaks projector openProjector closeProjector tournamentName tournamentSettings projectorBg "
     "chooseBg projectorMode modeFullscreen modeHalf modePip roomLanguage roomLanguageHint currency "
     "currencyHint clubName uploadTooLarge uploadNotAudio "
     "liveView liveViewHint liveViewSwitchOn liveViewSwitchOff liveViewLinks liveViewViewers liveViewNewKey "
     "liveViewNewKeyHint liveViewNoAddress liveViewPort liveViewPortTaken liveViewUseFreePort liveViewFailed "
     "liveViewUnavailable customSoundLoaded club clubNameHint clubNameTooLong"},
    {"history",
     "titleSmall total title finishGame finishAndSave finishDialogTitle finishDialogSummary "
     "warningPrizesNotFinalized assignPlaces date duration players pool level owed won balance paid unpaid "
     "allPaid unpaidAmount cash card totalCash totalCard notes notesPlaceholder deleteSession deleteConfirm "
     "noSessions exportExcel exportDone exportFailed back financialSummary grossPool clubFee netPool "
     "bountyPool mainPool payoutTable "
     "playerResults name rebuys addons bounty finishPosition totalRebuys totalAddons finishSaving "
     "finishSaveFailed finishIncomplete "
     "finishNotReady notEnoughPlaces checkTitle checkOwed checkBounties checkAwardRest checkAwardNeedsWinner "
     "checkRemainder checkWithoutPlace addToDatabase addToDatabaseHint"},
    {"gameMode", "tournament cash"},
    {"cash", "minBuyIn rake sessionTime breakInterval breakDuration settings nextBreakIn breakNow"},
    {"error", "title reload"},
    {"rebuyTypes", "title addType name price chips standardHint"},
    {"database",
     "title addPlayer editPlayer deletePlayer deleteConfirm name nickname phone notes search noPlayers "
     "noPlayersHint totalGames totalWinnings totalSpent netResult bestPlace avgPlace gameHistory noHistory "
     "selectFromDb rating ratingPoints leaderboard adjustRating noRating includingBounties"
     " loading stillLoading adjustRatingSign gamePoints ratingAdjustment recordPrize recordBounty"},
    {"staff",
     "title addStaff editStaff deleteStaff deleteConfirm name role manager admin dealer phone hourlyRate "
     "dailyRate notes search noStaff noStaffHint activeShifts startShift endShift endShiftDialog "
     "shiftHistory "
     "noShifts totalShifts totalHours totalEarned lastShift onShift paymentType hourly daily hoursWorked "
     "autoFromTimer manualInput calculatedPay staffOnGame stillLoading"
     " managers admins dealers perHour perDay perHourShort perDayShort manualHours"},
    {"common", "save cancel delete close all amount comment nothingFound replace"
     " hoursShort minutesShort clear"},
    {"icm", "hint prizePool prizePlaces totalChips distributed clubRemainder title"},
    {"reports", "week month period allTime allTimeLabel noGames games playersMetric trendMonths trendWeeks trendProfit trendClubFee trendUnavailable months profitCaption"
     " finance prizesPaid bountiesPaid rebuysAddons staffCosts extras profitTotal gamesList staffTotal periodRating overallRating columnFee columnExtras"},
    {"ui",
     "fileTooLarge fileReadError autoCloseShiftsOnFinish totalSalary rebuy addon rebuyDefaultName "
     "typeHeader"},
    {"status", "onAir paused addPlayerShort"},
    {"setup",
     "importDone importError.unchanged importError.unreadable importError.notJson importError.notList "
     "importError.emptyList importError.element importError.notObject importError.missing "
     "importError.notText "
     "importError.unknownType importError.notNumber importError.negative importError.notPositive "
     "importField.type importField.duration importField.smallBlind importField.bigBlind importField.ante "
     "exportError templateError.notSaved templateError.tooLarge templateError.invalidName"
     " backgroundNote"},
    {"notice", "saveFailed loadFailed keptUnreadable couldNotKeep playerDatabase gameHistory staffDatabase otherFile "
     "tooLargeToSave finishIncomplete storageUnavailable keptState projectorFailed"},
    {"input", "negative tooLarge percentRange aboveZero"},
    {"plural", "games players rebuys addons shifts records levels prizePlaces chips"},
    {"workbook",
     "reportSheet playersSheet staffSheet level financialSummary players rebuys addons buyIn grossPool clubFee "
     "netPool bountyPool mainPool guarantee overlay payment byCash byCard unpaid collected extrasSection drinks "
     "food hookah extrasTotal staffSection staffTotal profitSection extrasProfit staffCosts profitTotal "
     "profitCaption notes manager admin dealer hoursUnit numberColumn nameColumn placeColumn rebuysColumn "
     "addonsColumn bountyColumn owedColumn wonColumn balanceColumn paymentColumn extrasColumn commentColumn "
     "cash card totals cashLine cardLine unpaidLine roleColumn startColumn endColumn hoursColumn payTypeColumn "
     "payColumn daily hourly"},
};

// Builds the full keys in table order: the group nav gives nav.timer to nav.settings as the first
// nine, and keyboard.spaceHint comes tenth. Order matters, because the result is compared with the
// dictionaries' own key lists position by position.
QStringList expectedKeys() {
    QStringList keys;
    // SkipEmptyParts lets a seam with a blank on both sides pass without making a key that has
    // nothing after its point.
    for (const auto& group : kExpectedKeys)
        for (const QString& key : QString::fromUtf8(group.keys).split(u' ', Qt::SkipEmptyParts))
            keys.append(QString::fromUtf8(group.ns) + u'.' + key);
    return keys;
}

// Holds addresses, not copies, so a test can tell which language it has by comparing pointers. The
// array is filled before main, so both functions must work during static initialisation.
const Dictionary* const kBoth[] = {&russianDictionary(), &englishDictionary()};

}  // namespace

TEST(Dictionaries, HoldExactlyTheInterfaceKeysInDictionaryOrder) {
    const QStringList expected = expectedKeys();
    // 518 is the number of names in the table, and it stands four times in this test: adding or
    // removing a key means changing each. These two checks stop the test, because comparisons with
    // a faulty list would blame the dictionaries.
    ASSERT_EQ(expected.size(), 518);
    // A set drops repeats, so its size falls below 518 if a key is listed twice.
    ASSERT_EQ(QSet<QString>(expected.begin(), expected.end()).size(), 518)
        << "the expected list repeats a key";
    for (const Dictionary* dictionary : kBoth) {
        // Comparing with the table catches a key that is missing, extra, misspelt or out of place,
        // in either language.
        EXPECT_EQ(dictionary->keys(), expected);
        EXPECT_EQ(dictionary->size(), 518u);
        // Counted through the index, so a key written twice (shadowing the first) also shows up here.
        std::size_t reachable = 0;
        // Counted first and expected once, so a broken index gives one failure for each dictionary
        // instead of one for each key.
        for (const QString& key : expected)
            reachable += dictionary->find(key) != nullptr ? 1 : 0;
        EXPECT_EQ(reachable, 518u);
    }
}

// Walks what the dictionaries really hold, not the expected table, so an entry the table does not
// know is looked at as well. The two kinds are kept strictly apart: reports.months and everything
// in plural must be lists, the rest texts.
TEST(Dictionaries, EveryValueIsFilledAndOnlyTheMonthsAndCountedWordsAreLists) {
    for (const Dictionary* dictionary : kBoth) {
        // Russian counted words have three forms (one, few, many), English two (one, other).
        const qsizetype pluralForms = dictionary == &russianDictionary() ? 3 : 2;
        for (const Dictionary::Namespace& ns : dictionary->namespaces()) {
            for (const Dictionary::Entry& entry : ns.entries) {
                const QString key = ns.name + u'.' + entry.key;
                // One condition decides the kind: the months are picked by their full key, the
                // counted words by their whole namespace, so a new word in plural is held to the
                // list rules without a change here.
                if (key == u"reports.months" || ns.name == u"plural") {
                    // get_if gives null when the value holds the other kind, so the ASSERT has to
                    // come before the pointer is used.
                    const QStringList* forms = std::get_if<QStringList>(&entry.value);
                    ASSERT_NE(forms, nullptr) << key.toStdString() << " should be a list";
                    // Twelve months in both languages; a counted word such as plural.games needs
                    // three forms in Russian and two in English.
                    EXPECT_EQ(forms->size(), ns.name == u"plural" ? pluralForms : 12) << key.toStdString();
                    // A null QString equals an empty one in Qt, so this finds a form left as an
                    // empty string too.
                    EXPECT_FALSE(forms->contains(QString())) << key.toStdString();
                    // A list ends here: the text checks below would fail on it.
                    continue;
                }
                const QString* text = std::get_if<QString>(&entry.value);
                ASSERT_NE(text, nullptr) << key.toStdString() << " should be a text";
                // Trimmed first, so a value of blanks alone counts as unfilled.
                EXPECT_FALSE(text->trimmed().isEmpty()) << key.toStdString();
                // A blank at either end fails: "Save " would not equal its trimmed form "Save".
                EXPECT_EQ(*text, text->trimmed()) << key.toStdString() << " has stray blanks";
            }
        }
    }
}

// Compares chosen texts letter by letter in both languages, so a changed wording has to be changed
// here too. Where two keys share one Russian text, the English may still differ:
// blindStructure.addRegClose and regCloseLabel are both "Закрытие регистрации", but "Close
// registration" and "Registration closed". The place markers %1 to %4 are compared as part of the
// text, so a translation that loses one fails.
TEST(Dictionaries, UseTheTextsTheScreensAreDescribedWith) {
    const struct {
        // Each key needs at least one point, since the loop below cuts it there.
        const char* key;
        const char* ru;
        const char* en;
    } cases[] = {
        // Shared namespaces.
        {"nav.timer", "Таймер", "Timer"},
        {"nav.blinds", "Турнир", "Tournament"},
        {"nav.players", "Игроки", "Players"},
        {"nav.prizes", "Призы", "Prizes"},
        {"nav.history", "История", "History"},
        {"nav.database", "База", "Database"},
        {"nav.staff", "Персонал", "Staff"},
        {"nav.reports", "Отчёт", "Reports"},
        {"nav.settings", "Настройки", "Settings"},
        {"keyboard.spaceHint", "Space — старт/пауза", "Space — start/pause"},
        {"keyboard.arrowHint", "Стрелки — уровни", "Arrows — levels"},
        {"gameMode.tournament", "Турнир", "Tournament"},
        {"gameMode.cash", "Кеш", "Cash"},
        {"error.title", "Произошла ошибка", "Something went wrong"},
        {"error.reload", "Перезагрузить", "Reload"},
        {"common.save", "Сохранить", "Save"},
        {"common.cancel", "Отмена", "Cancel"},
        {"common.delete", "Удалить", "Delete"},
        {"common.close", "Закрыть", "Close"},
        {"common.all", "Всего", "Total"},
        {"common.amount", "Сумма", "Amount"},
        {"common.comment", "Комментарий", "Comment"},
        {"common.nothingFound", "Ничего не найдено", "Nothing found"},
        {"common.replace", "Заменить", "Replace"},
        {"ui.fileTooLarge", "Файл больше 8 МБ — выберите меньше или сожмите",
         "File is larger than 8 MB — pick a smaller one or compress"},
        {"ui.fileReadError", "Не удалось прочитать файл", "Failed to read file"},
        {"ui.autoCloseShiftsOnFinish", "Смены будут автоматически закрыты при завершении игры",
         "Shifts will be closed automatically when the game ends"},
        {"ui.totalSalary", "Итого ЗП", "Total salary"},
        {"ui.rebuy", "Ребай", "Rebuy"},
        {"ui.addon", "Адд-он", "Add-on"},
        {"ui.rebuyDefaultName", "Ребай", "Rebuy"},
        {"ui.typeHeader", "Тип", "Type"},
        {"status.onAir", "В эфире", "Live"},
        {"status.paused", "Пауза", "Paused"},
        {"status.addPlayerShort", "+ Игрок", "+ Player"},
        // Texts quoted where the screens are described; some differ from a near namesake on purpose.
        {"timer.noLevels", "Добавьте уровни блайндов", "Add blind levels"},
        {"timer.interrupted",
         "Программа остановилась, когда часы шли: в %1 (%2). %3, осталось %4. Часы стоят на паузе.",
         "The program stopped while the clock was running: at %1 (%2). %3, %4 left. The clock is paused."},
        {"timer.interruptedJustNow", "меньше минуты назад", "less than a minute ago"},
        {"timer.interruptedMinutesAgo", "%1 мин назад", "%1 min ago"},
        {"timer.interruptedHoursAgo", "%1 ч %2 мин назад", "%1 h %2 min ago"},
        {"timer.resume", "Продолжить", "Resume"},
        {"timer.dismiss", "Скрыть", "Dismiss"},
        {"timer.pause", "Пауза", "Pause"},
        {"blindStructure.addRegClose", "Закрытие регистрации", "Close registration"},
        {"blindStructure.regCloseLabel", "Закрытие регистрации", "Registration closed"},
        {"blindStructure.minutes", "мин", "min"},
        {"blindStructure.hours", "ч", "h"},
        {"blindStructure.levels", "уровней", "levels"},
        {"blindStructure.confirmLoadMessage", "Это заменит текущую структуру блайндов. Продолжить?",
         "This will replace the current blind structure. Continue?"},
        {"players.namePlaceholder", "Имя игрока (Enter — добавить)", "Player name (Enter to add)"},
        {"players.quickNamePlaceholder", "Имя игрока...", "Player name..."},
        {"players.eliminated", "Выбыл", "Eliminated"},
        {"players.eliminate", "Выбыл", "Eliminate"},
        {"players.addRebuy", "+Ребай", "+Rebuy"},
        {"players.defaultName", "Игрок", "Player"},
        {"prizes.places", "Призовых мест", "paid places"},
        {"prizes.clubPercent", "Клубный %", "Club %"},
        {"prizes.lateReg", "Поздняя регистрация (уровней)", "Late registration (levels)"},
        {"settings.warning60", "Предупреждение за 60с", "60s warning"},
        {"settings.modePip", "Окно в окне", "Picture-in-picture"},
        {"settings.liveView", "Трансляция в сети клуба", "Live view on the club network"},
        {"settings.liveViewPortTaken", "Порт %1 занят другой программой.",
         "Port %1 is used by another program."},
        {"settings.liveViewUseFreePort", "Использовать порт %1", "Use port %1"},
        {"settings.liveViewViewers", "Зрителей: %1", "Viewers: %1"},
        {"history.warningPrizesNotFinalized", "Призы не утверждены — суммы выплат будут расчётными",
         "Prizes not finalized — payout amounts will be calculated"},
        {"history.notesPlaceholder", "Заметки к турниру...", "Tournament notes..."},
        {"cash.rake", "Комиссия (рейк) %", "Rake %"},
        {"cash.breakNow", "ПЕРЕРЫВ", "BREAK"},
        {"database.deleteConfirm", "Удалить игрока и его историю?", "Delete player and their history?"},
        {"staff.hourlyRate", "Ставка ₴/час", "Hourly rate"},
        {"staff.dailyRate", "Ставка за день ₴", "Daily rate"},
        {"staff.autoFromTimer", "Авто (по таймеру)", "Auto (from timer)"},
        {"icm.hint", "Введите текущие стеки игроков для расчёта equity по ICM.",
         "Enter current player stacks to calculate ICM equity."},
        {"reports.noGames", "Нет игр за выбранный период", "No games for the selected period"},
    };
    for (const auto& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        // Cuts at the first point, because text() takes the namespace and the name apart:
        // timer.noLevels gives timer and noLevels. A name with a point of its own stays whole, so
        // setup.importError.missing would give setup and importError.missing.
        const qsizetype point = key.indexOf(u'.');
        // EXPECT, not ASSERT, so one run names each text that differs, by its key.
        EXPECT_EQ(russianDictionary().text(key.left(point), key.mid(point + 1)), QString::fromUtf8(c.ru))
            << c.key;
        EXPECT_EQ(englishDictionary().text(key.left(point), key.mid(point + 1)), QString::fromUtf8(c.en))
            << c.key;
    }
}

// Lists compare element by element, so the order is checked as well as the names: January stands
// at index 0 and December at 11.
TEST(Dictionaries, ListTheMonthsFromJanuary) {
    EXPECT_EQ(russianDictionary().list(u"reports"_s, u"months"_s),
              QStringList({u"Январь"_s, u"Февраль"_s, u"Март"_s, u"Апрель"_s, u"Май"_s, u"Июнь"_s, u"Июль"_s,
                           u"Август"_s, u"Сентябрь"_s, u"Октябрь"_s, u"Ноябрь"_s, u"Декабрь"_s}));
    EXPECT_EQ(
        englishDictionary().list(u"reports"_s, u"months"_s),
        QStringList({u"January"_s, u"February"_s, u"March"_s, u"April"_s, u"May"_s, u"June"_s, u"July"_s,
                     u"August"_s, u"September"_s, u"October"_s, u"November"_s, u"December"_s}));
    // A list is not a text and a text is not a list: neither read hands back something of the wrong kind.
    EXPECT_EQ(russianDictionary().text(u"reports", u"months"), QString());
    // reports.week holds a text, so the list read comes back empty instead of as a list of one.
    EXPECT_EQ(russianDictionary().list(u"reports", u"week"), QStringList());
}

// A lookup needs the whole key, letter for letter. The cases are an unknown name, an unknown
// namespace, a key cut short on either side of the point, the empty key, wrong capitals in either
// part, and a real key with more added. So timer.noLevels.extra must not pass for timer.noLevels.
TEST(Dictionaries, FindNothingForKeysTheyDoNotHold) {
    const Dictionary& dictionary = russianDictionary();
    const char16_t* missing[] = {u"timer.noSuchKey",
                                 u"noSuchNamespace.title",
                                 u"timer",
                                 u"timer.",
                                 u".noLevels",
                                 u"",
                                 u"Timer.noLevels",
                                 u"timer.nolevels",
                                 u"timer.noLevels.extra"};
    // find answers with a null pointer for a key it does not have, so its result has to be checked
    // before the value is read.
    for (const char16_t* key : missing)
        EXPECT_EQ(dictionary.find(QStringView(key)), nullptr) << QString::fromUtf16(key).toStdString();
}

// The match is exact: capitals (EN), a trailing blank and a region (en-US) lead to Russian, as
// does a null QString.
TEST(Dictionaries, AreChosenByLanguageWithRussianForAnythingButEnglish) {
    // Addresses are compared: the function has to hand back the one shared dictionary, not an
    // equal copy.
    EXPECT_EQ(&dictionaryFor(u"en"_s), &englishDictionary());
    for (const QString lang : {u"ru"_s, QString(), u"uk"_s, u"EN"_s, u"en "_s, u"en-US"_s})
        EXPECT_EQ(&dictionaryFor(lang), &russianDictionary()) << lang.toStdString();
}
