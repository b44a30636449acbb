// The service's working folder: the task files that clients send and the solvers' results. Names
// from callers are plain file names only, so nothing reaches outside the folder.
#pragma once

#include "starter/client/StarterResult.h"

#include <string>

namespace fx {

// Not empty, not "." or "..", and free of "/", "\\", ":" and NUL.
bool IsPlainFileName(const std::string& name);

// Deletes every file of the folder (links included, never what they point to); sub-folders and
// files that cannot be deleted stay.
void EmptyFolderFiles(const std::string& folder);

// Opens a file of the folder for reading (no link followed): a descriptor, or -1 with hr set.
int OpenTaskFileForReading(const std::string& folder, const std::string& name, HRESULT& hr);

// Writes a file of the folder through a temporary file renamed over the name, so a reader never
// sees half a file and a failed upload leaves the old one.
class TaskFileWriter
{
public:
    TaskFileWriter(std::string folder, std::string name);
    ~TaskFileWriter(); // removes the temporary file unless committed
    TaskFileWriter(const TaskFileWriter&) = delete;
    TaskFileWriter& operator=(const TaskFileWriter&) = delete;

    HRESULT Open();
    HRESULT Write(const void* data, std::size_t size);
    HRESULT Commit();

private:
    std::string m_folder;
    std::string m_name;
    std::string m_tempPath;
    int m_fd = -1;
};

} // namespace fx
