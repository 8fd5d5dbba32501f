#pragma once

#include <memory>

#include "src/host/RecordFiles.h"

class CommandDispatcher;
class DataFilesService;

// The record files as the data folder holds them: DataFilesService does the work on the dispatcher's I/O
// queue, in turn with the file commands, and the answers come back on the dispatcher's thread.
class HostRecordFiles final : public RecordFiles {
public:
    // `dispatcher` (not owned) must outlive this object; `service` is shared with the file commands, so
    // both write the files the same way.
    HostRecordFiles(CommandDispatcher& dispatcher, std::shared_ptr<const DataFilesService> service);

    void load(RecordFile file, Loaded done) override;
    void save(RecordFile file, std::string text, Saved done) override;
    void keepUnreadable(RecordFile file, Kept done) override;

private:
    CommandDispatcher& m_dispatcher;
    std::shared_ptr<const DataFilesService> m_service;
};
