#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "src/base/Json.h"
#include "src/base/Result.h"
#include "src/host/RecordFiles.h"
#include "src/host/StoreNotices.h"
#include "ui/club/RecordChange.h"

// What a record store needs to know about its file.
struct FileBackedStoreFiles {
    RecordFile file;        // which file RecordFiles loads, saves and sets aside
    QString fileName;       // e.g. "game-history.json": what notices and the log call it
    QString failurePrefix;  // e.g. "Failed to load game history:"
};

// Base of the stores whose content is one JSON file kept by the host (player database, game history, staff
// database). The content is loaded once at start and saved whole through RecordFiles after every change.
//
// Safety rules the derived stores get for free:
// - nothing changes before the load has ended (a record written then would replace the whole file);
// - after a failed load the store works on empty and the notices hear of it; the unreadable file is set
//   aside through the host before the first save, and if that fails nothing is saved at all;
// - a failed save is never silent: the notices hear of it (the data stays in memory and the next change
//   saves everything again), and the next successful save withdraws it;
// - a file loaded with more content than the host saves is noticed at once, not at the first refused save;
// - saves reach the host in the order of the changes, an awaited one included.
//
// A derived store implements applyLoadedJson() and contentJson(), and writes each record operation as
//     if (RecordChange allowed = checkCanChange("addSession"); !allowed) return allowed;
//     m_state = ...new content...;
//     commitChange();   // emits changed() and saves the whole content
//     return RecordChange::ok();
class FileBackedStore : public QObject {
    Q_OBJECT
public:
    // `recordFiles` (not owned) must outlive the store. `notices` (optional, not owned) hears about a failed
    // load or save and a file that was set aside or could not be.
    FileBackedStore(RecordFiles& recordFiles, FileBackedStoreFiles files, StoreNotices* notices = nullptr,
                    QObject* parent = nullptr);
    ~FileBackedStore() override;

    // Asks the host for the file; the content is replaced when the answer arrives. Called once at start;
    // a call while a load is under way does nothing.
    void loadFromDisk();

    // The load attempt has ended, whether it succeeded or failed.
    bool isLoaded() const { return m_loaded; }
    // The load ended in failure; the store then works on what it had (empty).
    bool loadFailed() const { return m_loadFailed; }
    // Record operations are allowed once the load has ended.
    bool canChange() const { return m_loaded; }
    // Changes are no longer saved because the unreadable file could not be set aside.
    bool savesBlocked() const { return m_keep == KeepStep::Failed; }
    // An awaited save (see saveAwaited()) has not been answered yet.
    bool isAwaitingSave() const { return m_awaitingSave; }

    // The answer to one save: ok, or why the file was not written (the host's answer, or the store's own
    // when it did not ask: SavesStopped, TextNotMade).
    using SaveDone = std::function<void(const RecordFiles::SaveResult&)>;

    const FileBackedStoreFiles& files() const { return m_files; }

Q_SIGNALS:
    // The content changed (a record operation or a successful load).
    void changed();
    // The load attempt has ended (isLoaded() is now true).
    void loadEnded();

protected:
    // Replaces the content with the file's JSON object; members it lacks become their empty defaults.
    // May throw std::exception for content that cannot be used: the load then counts as failed.
    virtual void applyLoadedJson(const Json& content) = 0;
    // The whole content as the file holds it.
    virtual Json contentJson() const = 0;

    // Ok when a record operation may change the store; otherwise NotLoaded, and the log says that
    // `operation` was refused.
    RecordChange checkCanChange(const char* operation) const;
    // As checkCanChange(), for an operation that starts an awaited save: AwaitingSave (not logged) while
    // another one is under way.
    RecordChange checkCanStartAwaitedSave(const char* operation) const;
    // The refusals as the record operations answer them; making one logs nothing.
    RecordChangeError notLoadedError() const;
    RecordChangeError awaitingSaveError() const;
    // After a record operation has put its new content in place: notify, then save the whole content.
    void commitChange();
    // Saves `content` as compact JSON text, without waiting for the answer. After a failed load the
    // unreadable file is set aside first.
    void saveContent(Json content);

    // A save whose answer the caller waits for, with the text made off the user interface's thread: a large
    // file's JSON takes longer to write out than a frame lasts. `produceText` runs on a worker thread and
    // must own everything it reads; `done` runs on this thread with the host's answer (never when the store
    // is gone). Set-aside and failure notices work as for every save; saves of later changes are sent after
    // it. One at a time: AwaitingSave (nothing starts, `done` is not called) while another is awaited.
    RecordChange saveAwaited(std::function<std::string()> produceText, SaveDone done);
    // Blocks until the text of an awaited save has been made. A store whose `produceText` reads its own
    // members calls it before those change or go.
    void waitForProducedText();

private:
    // What the worker hands back: the text, or why it could not be made.
    struct ProducedText {
        std::string text;
        QString error;
    };
    enum class KeepStep { NotNeeded, Needed, InProgress, Done, Failed };

    void finishLoad(const std::string& text);
    void failLoad(const QString& error);
    // Routes a save through the set-aside step when that is due.
    void dispatchSave(std::string text, SaveDone done);
    void keepUnreadableFile();
    void sendSave(std::string text, SaveDone done);
    void reportSave(const RecordFiles::SaveResult& answer);
    // Whether the content, just loaded from a file of `textBytes` bytes, is more than the host saves.
    bool exceedsSaveLimit(std::size_t textBytes) const;
    // Tell the notices, when there are any, about this store's file.
    void addNotice(const StoreNotice& notice);
    void withdrawNotice(StoreNotice::Kind kind);

    RecordFiles& m_recordFiles;
    FileBackedStoreFiles m_files;
    StoreNotices* m_notices = nullptr;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_loadFailed = false;
    KeepStep m_keep = KeepStep::NotNeeded;
    // The latest content, waiting for the file to be set aside, and who waits for its answer.
    std::optional<std::string> m_saveAfterKeep;
    SaveDone m_saveAfterKeepDone;
    QFuture<ProducedText> m_producing;  // the text of the latest awaited save
    bool m_producingText = false;
    bool m_awaitingSave = false;
    // The latest content changed while an awaited save's text was being made: it goes after that save.
    std::optional<std::string> m_saveAfterProduced;
};
