/*
 * Turns a StoreNotice into one translated sentence and shows it beside a close button. The
 * constructor gets its text from wording(), which picks a template by the notice's kind and fills
 * it, for failed loads and saves with the name recordSetName() finds. The texts and the notice are
 * read only during construction, so a banner already on screen keeps its wording.
 */
#include "ui/core/views/NoticeBanner.h"

#include <QHBoxLayout>
#include <QLabel>

#include "src/host/LocalStorage.h"
#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

namespace {
// What the file holds, as the operator knows it; the file name for any other file.
QString recordSetName(const TextLookup& texts, const QString& fileName) {
    // Matching is exact and case-sensitive: "data/game-history.json" would miss and reach the last
    // return with its folder still in front.
    if (fileName == QLatin1String("player-database.json")) {
        return texts.text(u"notice.playerDatabase");
    }
    if (fileName == QLatin1String("game-history.json")) {
        return texts.text(u"notice.gameHistory");
    }
    if (fileName == QLatin1String("staff-database.json")) {
        return texts.text(u"notice.staffDatabase");
    }
    if (fileName == kLocalStorageFileName) {
        return texts.text(u"notice.keptState").arg(fileName);
    }
    return texts.text(u"notice.otherFile").arg(fileName);
}
}  // namespace

QString NoticeBanner::wording(const TextLookup& texts, const StoreNotice& notice) {
    switch (notice.kind) {
        case StoreNotice::Kind::LoadFailed:
            // Passing both values to one arg() call fills them in a single pass, so a "%1" inside
            // the error text stays as it is; chained calls could replace it.
            return texts.text(u"notice.loadFailed").arg(recordSetName(texts, notice.fileName), notice.error);
        case StoreNotice::Kind::SaveFailed:
            return texts.text(u"notice.saveFailed").arg(recordSetName(texts, notice.fileName), notice.error);
        case StoreNotice::Kind::KeptUnreadable:
            return texts.text(u"notice.keptUnreadable").arg(notice.fileName, notice.keptName);
        case StoreNotice::Kind::CouldNotKeep:
            return texts.text(u"notice.couldNotKeep").arg(notice.fileName, notice.error);
        case StoreNotice::Kind::TooLargeToSave:
            return texts.text(u"notice.tooLargeToSave").arg(notice.fileName);
        case StoreNotice::Kind::FinishIncomplete:
            return texts.text(u"notice.finishIncomplete").arg(notice.fileName, notice.error);
        case StoreNotice::Kind::StorageUnavailable:
            return texts.text(u"notice.storageUnavailable").arg(notice.fileName, notice.error);
        case StoreNotice::Kind::ProjectorFailed:
            return texts.text(u"notice.projectorFailed").arg(notice.error);
    }
    // Reached only by a kind outside the cases above; the label is then empty.
    return {};
}

NoticeBanner::NoticeBanner(const TextLookup& texts, const StoreNotice& notice, QWidget* parent)
    : QFrame(parent) {
    setStyleProperty(this, "notice", true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    auto* text = new QLabel(wording(texts, notice), this);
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
        // Deletion waits for the event loop because this runs inside the clicked() signal of a
        // child button, which a direct delete would destroy mid-signal.
        deleteLater();
    });
    row->addWidget(close);
}
