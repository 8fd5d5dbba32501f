#include "ui/core/views/NoticeBanner.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

namespace {
// What the file holds, as the operator knows it; the file name for any other file.
QString recordSetName(bool english, const QString& fileName) {
    if (fileName == QLatin1String("player-database.json")) {
        return english ? QStringLiteral("The player database") : QStringLiteral("Базу игроков");
    }
    if (fileName == QLatin1String("game-history.json")) {
        return english ? QStringLiteral("The game history") : QStringLiteral("Историю игр");
    }
    if (fileName == QLatin1String("staff-database.json")) {
        return english ? QStringLiteral("The staff database") : QStringLiteral("Базу персонала");
    }
    return english ? fileName : QStringLiteral("Файл %1").arg(fileName);
}
}  // namespace

QString NoticeBanner::wording(const QString& lang, const StoreNotice& notice) {
    const bool english = lang == QStringLiteral("en");
    switch (notice.kind) {
        case StoreNotice::Kind::SaveFailed:
            return english ? QStringLiteral("%1 could not be saved: %2. The changes are kept in memory; the next "
                                            "change tries again.")
                                 .arg(recordSetName(true, notice.fileName), notice.error)
                           : QStringLiteral("%1 не удалось сохранить: %2. Изменения остаются в памяти; следующее "
                                            "изменение попробует снова.")
                                 .arg(recordSetName(false, notice.fileName), notice.error);
        case StoreNotice::Kind::KeptUnreadable:
            return english ? QStringLiteral("%1 could not be read; it was kept as %2 and work goes on with "
                                            "empty data.")
                                 .arg(notice.fileName, notice.keptName)
                           : QStringLiteral("Файл %1 не удалось прочитать; он сохранён как %2, работа "
                                            "продолжается с пустыми данными.")
                                 .arg(notice.fileName, notice.keptName);
        case StoreNotice::Kind::CouldNotKeep:
            return english ? QStringLiteral("%1 could not be read nor set aside (%2); changes are not saved so "
                                            "that it is not overwritten.")
                                 .arg(notice.fileName, notice.error)
                           : QStringLiteral("Файл %1 не удалось прочитать и отложить (%2); изменения не "
                                            "сохраняются, чтобы не затереть его.")
                                 .arg(notice.fileName, notice.error);
    }
    return {};
}

NoticeBanner::NoticeBanner(const TextLookup& texts, const StoreNotice& notice, QWidget* parent)
    : QFrame(parent) {
    setStyleProperty(this, "notice", true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    auto* text = new QLabel(wording(texts.lang(), notice), this);
    setStyleProperty(text, "tone", QStringLiteral("amber"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long reason wraps instead of widening the window past the screen.
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* close = new Button(QString(), Button::Variant::Ghost, Button::Size::Icon, this);
    close->setIconName(QStringLiteral("close"));
    close->setToolTip(texts.text(u"common.close"));
    connect(close, &Button::clicked, this, [this] {
        Q_EMIT dismissed();
        deleteLater();
    });
    row->addWidget(close);
}
