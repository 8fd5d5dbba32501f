#include "ui/club/FileBackedStore.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <utility>

#include "src/host/DataFilesService.h"
#include "src/host/StoreNotices.h"

namespace {
using SaveResult = RecordFiles::SaveResult;
using ErrorKind = RecordFileError::Kind;
}  // namespace

FileBackedStore::FileBackedStore(RecordFiles& recordFiles, FileBackedStoreFiles files, StoreNotices* notices,
                                 QObject* parent)
    : QObject(parent), m_recordFiles(recordFiles), m_files(std::move(files)), m_notices(notices) {}

FileBackedStore::~FileBackedStore() = default;

void FileBackedStore::loadFromDisk() {
    if (m_loading) {
        return;
    }
    m_loading = true;
    QPointer<FileBackedStore> self(this);
    m_recordFiles.load(m_files.file, [self](const RecordFiles::TextResult& answer) {
        if (!self) {
            return;
        }
        self->m_loading = false;
        if (answer.isOk()) {
            self->finishLoad(answer.value());
        } else {
            self->failLoad(answer.error().text);
        }
    });
}

void FileBackedStore::finishLoad(const std::string& text) {
    Result<Json> parsed = readJsonText(text);
    if (!parsed) {
        failLoad(parsed.error());
        return;
    }
    const Json content = std::move(parsed).value();
    if (!content.is_object()) {
        failLoad(QStringLiteral("the file does not hold a JSON object"));
        return;
    }
    try {
        applyLoadedJson(content);
    } catch (const std::exception& e) {
        failLoad(QString::fromUtf8(e.what()));
        return;
    }
    m_loaded = true;
    m_loadFailed = false;
    if (m_keep == KeepStep::Needed) {
        m_keep = KeepStep::NotNeeded;  // a later load succeeded: the file is good again
    }
    withdrawNotice(StoreNotice::Kind::LoadFailed);
    // Said now, before the operator works on records that could not be kept.
    if (exceedsSaveLimit(text.size())) {
        qWarning().noquote() << QStringLiteral(
                                    "%1 holds more than is saved (%2 bytes): changes will not be saved")
                                    .arg(m_files.fileName)
                                    .arg(DataFilesService::kRecordLimitBytes);
        addNotice({StoreNotice::Kind::TooLargeToSave, m_files.fileName, {}, {}});
    } else {
        withdrawNotice(StoreNotice::Kind::TooLargeToSave);
    }
    Q_EMIT changed();
    Q_EMIT loadEnded();
}

bool FileBackedStore::exceedsSaveLimit(std::size_t textBytes) const {
    const auto limit = static_cast<std::size_t>(DataFilesService::kRecordLimitBytes);
    // Only a file over the limit is measured again, as a save would write it (a file laid out for reading
    // saves smaller); writing out the content of every file would hold up the start.
    return textBytes > limit && toJsonText(contentJson()).size() > limit;
}

void FileBackedStore::failLoad(const QString& error) {
    qWarning().noquote() << m_files.failurePrefix + QLatin1Char(' ') + error;
    // The operator would otherwise find an empty list and think the records gone.
    addNotice({StoreNotice::Kind::LoadFailed, m_files.fileName, {}, error});
    m_loaded = true;
    m_loadFailed = true;
    // Whatever is in the file must survive: it is set aside before the first save.
    if (m_keep == KeepStep::NotNeeded) {
        m_keep = KeepStep::Needed;
    }
    Q_EMIT loadEnded();
}

RecordChange FileBackedStore::checkCanChange(const char* operation) const {
    if (canChange()) {
        return RecordChange::ok();
    }
    qWarning().noquote() << QStringLiteral("%1 refused: %2 has not been loaded yet")
                                .arg(QString::fromLatin1(operation), m_files.fileName);
    return RecordChange::fail(notLoadedError());
}

RecordChange FileBackedStore::checkCanStartAwaitedSave(const char* operation) const {
    RecordChange allowed = checkCanChange(operation);
    if (allowed && isAwaitingSave()) {
        return RecordChange::fail(awaitingSaveError());
    }
    return allowed;
}

RecordChangeError FileBackedStore::notLoadedError() const {
    return {RecordChangeError::Kind::NotLoaded,
            QStringLiteral("%1 has not been loaded yet").arg(m_files.fileName)};
}

RecordChangeError FileBackedStore::awaitingSaveError() const {
    return {RecordChangeError::Kind::AwaitingSave,
            QStringLiteral("an awaited save of %1 is under way").arg(m_files.fileName)};
}

void FileBackedStore::commitChange() {
    Q_EMIT changed();
    saveContent(contentJson());
}

void FileBackedStore::saveContent(Json content) {
    std::string text = toJsonText(std::move(content));
    if (m_producingText) {
        // Sent now, it would reach the file before the awaited save and be overwritten by older content.
        m_saveAfterProduced = std::move(text);
        return;
    }
    dispatchSave(std::move(text), {});
}

RecordChange FileBackedStore::saveAwaited(std::function<std::string()> produceText, SaveDone done) {
    if (m_awaitingSave) {
        return RecordChange::fail(awaitingSaveError());
    }
    m_awaitingSave = true;
    m_producingText = true;
    SaveDone answered = [this, done = std::move(done)](const SaveResult& answer) {
        m_awaitingSave = false;
        done(answer);
    };
    auto promise = std::make_shared<QPromise<ProducedText>>();
    auto* watcher = new QFutureWatcher<ProducedText>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, answered = std::move(answered)]() mutable {
                ProducedText produced = watcher->future().takeResult();
                // Taking the result resets the shared future, which would then never read as finished again.
                m_producing = QFuture<ProducedText>();
                m_producingText = false;
                watcher->deleteLater();
                std::optional<std::string> later = std::exchange(m_saveAfterProduced, std::nullopt);
                if (produced.error.isEmpty()) {
                    dispatchSave(std::move(produced.text), std::move(answered));
                } else {
                    qWarning().noquote()
                        << QStringLiteral("Failed to save %1: %2").arg(m_files.fileName, produced.error);
                    answered(SaveResult::fail({ErrorKind::TextNotMade, produced.error}));
                }
                if (later) {
                    dispatchSave(std::move(*later), {});
                }
            });
    m_producing = promise->future();
    watcher->setFuture(m_producing);
    promise->start();
    // The task owns its input; should the store go first, the watcher goes with it and nothing is sent.
    QThreadPool::globalInstance()->start([promise, produceText = std::move(produceText)] {
        ProducedText produced;
        try {
            produced.text = produceText();
        } catch (const std::exception& e) {
            produced.error = QString::fromUtf8(e.what());
        }
        promise->addResult(std::move(produced));
        promise->finish();
    });
    return RecordChange::ok();
}

void FileBackedStore::waitForProducedText() {
    m_producing.waitForFinished();
}

void FileBackedStore::dispatchSave(std::string text, SaveDone done) {
    switch (m_keep) {
        case KeepStep::NotNeeded:
        case KeepStep::Done:
            sendSave(std::move(text), std::move(done));
            return;
        case KeepStep::Needed:
            m_saveAfterKeep = std::move(text);
            m_saveAfterKeepDone = std::move(done);
            keepUnreadableFile();
            return;
        case KeepStep::InProgress:
            // Only the latest content matters: each save carries everything.
            m_saveAfterKeep = std::move(text);
            if (done) {
                m_saveAfterKeepDone = std::move(done);
            }
            return;
        case KeepStep::Failed: {
            const QString reason =
                QStringLiteral("%1 could not be set aside, so it is not overwritten").arg(m_files.fileName);
            qWarning().noquote() << QStringLiteral("Not saved: ") + reason;
            if (done) {
                done(SaveResult::fail({ErrorKind::SavesStopped, reason}));
            }
            return;
        }
    }
}

void FileBackedStore::keepUnreadableFile() {
    m_keep = KeepStep::InProgress;
    QPointer<FileBackedStore> self(this);
    m_recordFiles.keepUnreadable(m_files.file, [self](const RecordFiles::KeepResult& answer) {
        if (!self) {
            return;
        }
        std::optional<std::string> pending = std::exchange(self->m_saveAfterKeep, std::nullopt);
        SaveDone pendingDone = std::exchange(self->m_saveAfterKeepDone, nullptr);
        if (!answer.isOk()) {
            self->m_keep = KeepStep::Failed;
            qWarning().noquote() << QStringLiteral(
                                        "Could not set aside unreadable %1: %2; changes are not saved")
                                        .arg(self->m_files.fileName, answer.error().text);
            // One notice per file: this one says all the load failure did, and more.
            self->withdrawNotice(StoreNotice::Kind::LoadFailed);
            self->addNotice(
                {StoreNotice::Kind::CouldNotKeep, self->m_files.fileName, {}, answer.error().text});
            if (pendingDone) {
                pendingDone(SaveResult::fail({ErrorKind::SavesStopped, answer.error().text}));
            }
            return;
        }
        self->m_keep = KeepStep::Done;
        // None: there was no file to set aside, and the load failure's notice stays until a save succeeds.
        if (const std::optional<QString>& kept = answer.value()) {
            self->withdrawNotice(StoreNotice::Kind::LoadFailed);
            self->addNotice({StoreNotice::Kind::KeptUnreadable, self->m_files.fileName, *kept, {}});
        }
        if (pending) {
            self->sendSave(std::move(*pending), std::move(pendingDone));
        }
    });
}

void FileBackedStore::sendSave(std::string text, SaveDone done) {
    QPointer<FileBackedStore> self(this);
    // Moved, not copied: the text may be a 10 MiB file.
    m_recordFiles.save(m_files.file, std::move(text),
                       [self, done = std::move(done)](const SaveResult& answer) {
                           if (!self) {
                               return;
                           }
                           self->reportSave(answer);
                           if (done) {
                               done(answer);
                           }
                       });
}

void FileBackedStore::reportSave(const SaveResult& answer) {
    // Saves carry the whole content and are answered in order: the latest answer tells whether the file now
    // holds what the operator did.
    if (answer.isOk()) {
        // The file now holds what the operator did: neither an older failure nor the failed load still
        // matters.
        withdrawNotice(StoreNotice::Kind::SaveFailed);
        withdrawNotice(StoreNotice::Kind::LoadFailed);
        withdrawNotice(StoreNotice::Kind::TooLargeToSave);
        return;
    }
    qWarning().noquote()
        << QStringLiteral("Failed to save %1: %2").arg(m_files.fileName, answer.error().text);
    addNotice({StoreNotice::Kind::SaveFailed, m_files.fileName, {}, answer.error().text});
}

void FileBackedStore::addNotice(const StoreNotice& notice) {
    if (m_notices) {
        m_notices->add(notice);
    }
}

void FileBackedStore::withdrawNotice(StoreNotice::Kind kind) {
    if (m_notices) {
        m_notices->withdraw(kind, m_files.fileName);
    }
}
