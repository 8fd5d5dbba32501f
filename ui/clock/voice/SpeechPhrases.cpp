#include "ui/clock/voice/SpeechPhrases.h"

#include <QHash>

#include "src/base/Json.h"

namespace {

const QHash<QString, QString>& phrases() {
    static const QHash<QString, QString> table{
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
    };
    return table;
}

}  // namespace

QString speechPhrase(const char* key) {
    const QString name = QString::fromLatin1(key);
    return phrases().value(name, name);
}

QString fillPhrase(QString phrase, std::initializer_list<std::pair<const char*, double>> values) {
    for (const auto& [name, value] : values) {
        const QString placeholder = QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}');
        const qsizetype at = phrase.indexOf(placeholder);
        if (at >= 0) {
            // Written as a script would print the number: whole values without a fraction.
            phrase.replace(at, placeholder.size(), QString::fromStdString(toJsonText(Json(value))));
        }
    }
    return phrase;
}
