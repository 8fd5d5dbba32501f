/*
 * Holds the fixed texts in one hash table per language and turns them into finished sentences.
 * speechPhrase() and speechPhraseKeys() both go through phrases(), which maps the language to its
 * table. fillPhrase() is a separate second step: it knows neither key nor language and works on
 * whatever text it is given, so the placeholder names written in the tables have to agree with the
 * names its caller passes. The tables are constant and built on first use, so lookups share them
 * without changing them.
 */
#include "ui/clock/voice/SpeechPhrases.h"

#include <QHash>
#include <algorithm>

#include "src/base/Json.h"

namespace {

using PhraseTable = QHash<QString, QString>;

// Built once, at the first call, and kept until the program ends; the language guarantees a single
// initialisation even when threads arrive together. A key added here has to be added to the
// Russian and English tables too: a lookup stays within one table and does not fall back to
// another language, so a forgotten entry would put the raw key before the players. The names in
// braces are part of the contract with fillPhrase() and must not be translated along with the
// words around them.
const PhraseTable& ukrainianPhrases() {
    static const PhraseTable table{
        {QStringLiteral("speech.newLevel"),
         QStringLiteral("Новий рівень: блайнди {sb} на {bb}, анте {ante}")},
        {QStringLiteral("speech.newLevelNoAnte"), QStringLiteral("Новий рівень: блайнди {sb} на {bb}")},
        {QStringLiteral("speech.breakStart"), QStringLiteral("Перерва {minutes} хвилин")},
        {QStringLiteral("speech.warning60"), QStringLiteral("Увага! Залишилась одна хвилина")},
        {QStringLiteral("speech.warning30"), QStringLiteral("Увага! Залишилось тридцять секунд")},
        {QStringLiteral("brand.title"), QStringLiteral("Blindclock")},
        {QStringLiteral("prizes.guarantee"), QStringLiteral("Гарант")},
        {QStringLiteral("projector.round"), QStringLiteral("Раунд")},
        {QStringLiteral("projector.break"), QStringLiteral("ПЕРЕРВА")},
        {QStringLiteral("projector.blinds"), QStringLiteral("Блайнди")},
        {QStringLiteral("projector.ante"), QStringLiteral("Анте")},
        {QStringLiteral("projector.totalPlayers"), QStringLiteral("Всього гравців")},
        {QStringLiteral("projector.playersIn"), QStringLiteral("В грі")},
        {QStringLiteral("projector.rebuys"), QStringLiteral("Ребаї")},
        {QStringLiteral("projector.addons"), QStringLiteral("Адд-они")},
        {QStringLiteral("projector.nextBreak"), QStringLiteral("Перерва")},
        {QStringLiteral("projector.avgStack"), QStringLiteral("Серед. стек")},
        {QStringLiteral("projector.chipCount"), QStringLiteral("Фішки")},
        {QStringLiteral("projector.totalPot"), QStringLiteral("Призовий фонд")},
        {QStringLiteral("projector.totalPotWithBounties"), QStringLiteral("Фонд разом з баунті")},
        {QStringLiteral("projector.prizes"), QStringLiteral("Призи")},
        {QStringLiteral("projector.place"), QStringLiteral("місце")},
        {QStringLiteral("projector.next"), QStringLiteral("Далі")},
        {QStringLiteral("projector.lateReg"), QStringLiteral("Пізня реєстрація")},
        {QStringLiteral("projector.regClose"), QStringLiteral("ЗАКРИТТЯ РЕЄСТРАЦІЇ")},
        {QStringLiteral("projector.addonsAvailable"), QStringLiteral("Адд-они доступні")},
        {QStringLiteral("projector.breakMin"), QStringLiteral("хв")},
        {QStringLiteral("projector.noLevels"), QStringLiteral("Додайте рівні блайндів")},
        {QStringLiteral("projector.regClosed"), QStringLiteral("РЕЄСТРАЦІЮ ЗАКРИТО")},
        {QStringLiteral("projector.cashGame"), QStringLiteral("Кеш-гра")},
        {QStringLiteral("projector.sessionTime"), QStringLiteral("Час сесії")},
        {QStringLiteral("projector.nextBreakIn"), QStringLiteral("До перерви")},
        {QStringLiteral("projector.players"), QStringLiteral("Гравців")},
        {QStringLiteral("projector.paused"), QStringLiteral("ПАУЗА")},
        {QStringLiteral("live.invalidLink"),
         QStringLiteral("Це посилання більше не дійсне — відскануйте QR-код у залі")},
    };
    // The reference stays valid after the call because the table is static. Being const, it is
    // read without QHash detaching and copying its contents.
    return table;
}

// The same keys as the Ukrainian table, though the wording need not correspond one to one. Here
// projector.nextBreak and projector.nextBreakIn share the text "До перерыва", while in Ukrainian
// they read "Перерва" and "До перерви". The two keys therefore can't be merged on the strength of
// this table alone.
const PhraseTable& russianPhrases() {
    static const PhraseTable table{
        {QStringLiteral("speech.newLevel"),
         QStringLiteral("Новый уровень: блайнды {sb} на {bb}, анте {ante}")},
        {QStringLiteral("speech.newLevelNoAnte"), QStringLiteral("Новый уровень: блайнды {sb} на {bb}")},
        {QStringLiteral("speech.breakStart"), QStringLiteral("Перерыв {minutes} минут")},
        {QStringLiteral("speech.warning60"), QStringLiteral("Внимание! Осталась одна минута")},
        {QStringLiteral("speech.warning30"), QStringLiteral("Внимание! Осталось тридцать секунд")},
        {QStringLiteral("brand.title"), QStringLiteral("Blindclock")},
        {QStringLiteral("prizes.guarantee"), QStringLiteral("Гарантия")},
        {QStringLiteral("projector.round"), QStringLiteral("Уровень")},
        {QStringLiteral("projector.break"), QStringLiteral("ПЕРЕРЫВ")},
        {QStringLiteral("projector.blinds"), QStringLiteral("Блайнды")},
        {QStringLiteral("projector.ante"), QStringLiteral("Анте")},
        {QStringLiteral("projector.totalPlayers"), QStringLiteral("Всего игроков")},
        {QStringLiteral("projector.playersIn"), QStringLiteral("В игре")},
        {QStringLiteral("projector.rebuys"), QStringLiteral("Ребаи")},
        {QStringLiteral("projector.addons"), QStringLiteral("Аддоны")},
        {QStringLiteral("projector.nextBreak"), QStringLiteral("До перерыва")},
        {QStringLiteral("projector.avgStack"), QStringLiteral("Средний стек")},
        {QStringLiteral("projector.chipCount"), QStringLiteral("Фишки")},
        {QStringLiteral("projector.totalPot"), QStringLiteral("Призовой фонд")},
        {QStringLiteral("projector.totalPotWithBounties"), QStringLiteral("Фонд вместе с баунти")},
        {QStringLiteral("projector.prizes"), QStringLiteral("Призы")},
        {QStringLiteral("projector.place"), QStringLiteral("место")},
        {QStringLiteral("projector.next"), QStringLiteral("Далее")},
        {QStringLiteral("projector.lateReg"), QStringLiteral("Поздняя регистрация")},
        {QStringLiteral("projector.regClose"), QStringLiteral("ЗАКРЫТИЕ РЕГИСТРАЦИИ")},
        {QStringLiteral("projector.addonsAvailable"), QStringLiteral("Аддоны доступны")},
        {QStringLiteral("projector.breakMin"), QStringLiteral("мин")},
        {QStringLiteral("projector.noLevels"), QStringLiteral("Добавьте уровни блайндов")},
        {QStringLiteral("projector.regClosed"), QStringLiteral("РЕГИСТРАЦИЯ ЗАКРЫТА")},
        {QStringLiteral("projector.cashGame"), QStringLiteral("Кеш-игра")},
        {QStringLiteral("projector.sessionTime"), QStringLiteral("Время сессии")},
        {QStringLiteral("projector.nextBreakIn"), QStringLiteral("До перерыва")},
        {QStringLiteral("projector.players"), QStringLiteral("Игроков")},
        {QStringLiteral("projector.paused"), QStringLiteral("ПАУЗА")},
        {QStringLiteral("live.invalidLink"),
         QStringLiteral("Эта ссылка больше не действует — отсканируйте QR-код в зале")},
    };
    return table;
}

// Placeholders are found by name, not by position, so a translation may arrange them as its
// grammar needs. The two warning texts carry no placeholder: one minute and thirty seconds are
// written out in words, so each fits just that one moment, and a warning at another time would
// need a key of its own in the three tables.
const PhraseTable& englishPhrases() {
    static const PhraseTable table{
        {QStringLiteral("speech.newLevel"), QStringLiteral("New level: blinds {sb} and {bb}, ante {ante}")},
        {QStringLiteral("speech.newLevelNoAnte"), QStringLiteral("New level: blinds {sb} and {bb}")},
        {QStringLiteral("speech.breakStart"), QStringLiteral("Break, {minutes} minutes")},
        {QStringLiteral("speech.warning60"), QStringLiteral("Attention! One minute left")},
        {QStringLiteral("speech.warning30"), QStringLiteral("Attention! Thirty seconds left")},
        {QStringLiteral("brand.title"), QStringLiteral("Blindclock")},
        {QStringLiteral("prizes.guarantee"), QStringLiteral("Guarantee")},
        {QStringLiteral("projector.round"), QStringLiteral("Level")},
        {QStringLiteral("projector.break"), QStringLiteral("BREAK")},
        {QStringLiteral("projector.blinds"), QStringLiteral("Blinds")},
        {QStringLiteral("projector.ante"), QStringLiteral("Ante")},
        {QStringLiteral("projector.totalPlayers"), QStringLiteral("Total players")},
        {QStringLiteral("projector.playersIn"), QStringLiteral("Players in")},
        {QStringLiteral("projector.rebuys"), QStringLiteral("Rebuys")},
        {QStringLiteral("projector.addons"), QStringLiteral("Add-ons")},
        {QStringLiteral("projector.nextBreak"), QStringLiteral("Next break")},
        {QStringLiteral("projector.avgStack"), QStringLiteral("Avg stack")},
        {QStringLiteral("projector.chipCount"), QStringLiteral("Chips in play")},
        {QStringLiteral("projector.totalPot"), QStringLiteral("Prize pool")},
        {QStringLiteral("projector.totalPotWithBounties"), QStringLiteral("Pool with bounties")},
        {QStringLiteral("projector.prizes"), QStringLiteral("Prizes")},
        {QStringLiteral("projector.place"), QStringLiteral("place")},
        {QStringLiteral("projector.next"), QStringLiteral("Next")},
        {QStringLiteral("projector.lateReg"), QStringLiteral("Late registration")},
        {QStringLiteral("projector.regClose"), QStringLiteral("REGISTRATION CLOSES")},
        {QStringLiteral("projector.addonsAvailable"), QStringLiteral("Add-ons available")},
        {QStringLiteral("projector.breakMin"), QStringLiteral("min")},
        {QStringLiteral("projector.noLevels"), QStringLiteral("Add blind levels")},
        {QStringLiteral("projector.regClosed"), QStringLiteral("REGISTRATION CLOSED")},
        {QStringLiteral("projector.cashGame"), QStringLiteral("Cash game")},
        {QStringLiteral("projector.sessionTime"), QStringLiteral("Session time")},
        {QStringLiteral("projector.nextBreakIn"), QStringLiteral("Next break in")},
        {QStringLiteral("projector.players"), QStringLiteral("Players")},
        {QStringLiteral("projector.paused"), QStringLiteral("PAUSED")},
        {QStringLiteral("live.invalidLink"),
         QStringLiteral("This link is no longer valid — scan the QR code at the floor")},
    };
    return table;
}

// The switch has no default, so a compiler that checks enum switches can point here when a
// language is added. A new language needs its own case and table; without them it would be given
// the Ukrainian texts.
const PhraseTable& phrases(RoomLanguage language) {
    switch (language) {
        case RoomLanguage::Russian:
            return russianPhrases();
        case RoomLanguage::English:
            return englishPhrases();
        case RoomLanguage::Ukrainian:
            break;
    }
    // Reached by the break for Ukrainian and by a value outside the enumerators, so the function
    // returns a table on each path.
    return ukrainianPhrases();
}

}  // namespace

// The key is read as Latin-1, which suits the plain ASCII keys of the tables. The text comes back
// with its placeholders still in it: "speech.breakStart" in English gives "Break, {minutes}
// minutes", ready for fillPhrase().
QString speechPhrase(RoomLanguage language, const char* key) {
    const QString name = QString::fromLatin1(key);
    // The second argument is what value() returns when the key is absent, so "speech.newLevl"
    // comes back as "speech.newLevl". Unlike operator[] on a mutable hash, value() adds no entry.
    return phrases(language).value(name, name);
}

QStringList speechPhraseKeys(RoomLanguage language) {
    QStringList keys = phrases(language).keys();
    // QHash gives its keys in no dependable order, and it can differ from run to run. Sorting
    // makes the lists of two languages comparable element by element; they start with
    // "brand.title" and end with "speech.warning60".
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The phrase is taken by value, so the replacements change a copy and the caller's text stays as
// it was. The pairs are applied in the order given, each to the result of the one before: "New
// level: blinds {sb} and {bb}" with sb 100 and bb 200 first becomes "New level: blinds 100 and
// {bb}", then "New level: blinds 100 and 200".
QString fillPhrase(QString phrase, std::initializer_list<std::pair<const char*, double>> values) {
    for (const auto& [name, value] : values) {
        // The braces belong to the search text, so the name "ante" matches "{ante}" but not the
        // bare word "ante" in front of it.
        const QString placeholder = QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}');
        // Finds the first occurrence. A text that used the same placeholder twice would need its
        // pair passed twice.
        const qsizetype at = phrase.indexOf(placeholder);
        // indexOf() gives -1 for a name the phrase does not contain, and the pair is then ignored.
        // A caller may thus pass an ante along with "speech.newLevelNoAnte", which has no place
        // for it.
        if (at >= 0) {
            // Written as a script would print the number: whole values without a fraction.
            phrase.replace(at, placeholder.size(), QString::fromStdString(toJsonText(Json(value))));
        }
    }
    // A placeholder that got no value is still here in its braces, and would be shown or spoken
    // that way.
    return phrase;
}
