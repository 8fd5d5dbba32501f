/*
 * Turns each record-file request into a job for the dispatcher: the job does the disk work through
 * the service, then returns a continuation carrying the result to the caller's callback. An empty
 * callback is allowed, and the work is still done.
 */
#include "src/host/HostRecordFiles.h"

#include <utility>

#include "src/host/CommandDispatcher.h"
#include "src/host/DataFilesService.h"

namespace {
// The continuation that hands `result` to `done` on the dispatcher's thread.
template <typename Answer, typename Done>
CommandDispatcher::Continuation answering(Done done, Answer result) {
    return [done = std::move(done), result = std::move(result)] {
        if (done) {
            done(result);
        }
    };
}
}  // namespace

HostRecordFiles::HostRecordFiles(CommandDispatcher& dispatcher,
                                 std::shared_ptr<const DataFilesService> service)
    : m_dispatcher(dispatcher), m_service(std::move(service)) {}

void HostRecordFiles::load(RecordFile file, Loaded done) {
    // The job holds its own share of the service and does not capture this object. It is mutable
    // so that `done` can be moved out, which makes it good for one run.
    m_dispatcher.runFileJob([service = m_service, file, done = std::move(done)]() mutable {
        return answering(std::move(done), service->loadRecordFile(file));
    });
}

void HostRecordFiles::save(RecordFile file, std::string text, Saved done) {
    m_dispatcher.runFileJob(
        [service = m_service, file, text = std::move(text), done = std::move(done)]() mutable {
            return answering(std::move(done), service->saveRecordFile(file, text));
        });
}

void HostRecordFiles::keepUnreadable(RecordFile file, Kept done) {
    m_dispatcher.runFileJob([service = m_service, file, done = std::move(done)]() mutable {
        return answering(std::move(done), service->keepUnreadableFile(file));
    });
}
