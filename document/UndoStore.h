// The two alternating step files of an undo history and the rule that stores a step: the newer
// file fills up to the depth limit, then the files swap roles, so the history stays bounded
// without copying data. The document and the object library each keep one.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class CPrivateTempDir;
class QFile;

// One step file: the steps are byte images appended one after another; the file is never
// shortened on disk, only its end of valid data moves.
class CUndoStepFile
{
public:
    CUndoStepFile();
    ~CUndoStepFile();
    CUndoStepFile(const CUndoStepFile&) = delete;
    CUndoStepFile& operator=(const CUndoStepFile&) = delete;

    // Creates the file exclusively inside the private folder; false when it cannot.
    bool Open(const CPrivateTempDir& folder, const QString& name);
    void Close();
    bool IsOpen() const;
    QFile* GetFile() const { return m_file.get(); }

    int32_t GetStepCount() const { return static_cast<int32_t>(m_offsets.size()); }
    int64_t GetStepOffset(int32_t i) const { return m_offsets[static_cast<size_t>(i)]; }
    int64_t GetEndOfData() const { return m_end; }

    // Writes a step at the end of valid data. Throws CFileException when the file refuses it.
    void AppendStep(int64_t length, const char* bytes);
    // Keeps the first i steps; the file is positioned at the end of valid data.
    void TruncateToStep(int32_t i);
    void Reset();
    void ResetIfOpen();

private:
    std::unique_ptr<QFile> m_file;
    int64_t m_end = 0;
    std::vector<int64_t> m_offsets;
};

class CUndoStore
{
public:
    CUndoStore();
    ~CUndoStore();
    CUndoStore(const CUndoStore&) = delete;
    CUndoStore& operator=(const CUndoStore&) = delete;

    // Opens both files in the private folder (the first holds the older steps); false, with the
    // store closed, when either cannot be created. A closed store keeps no steps.
    bool Open(const CPrivateTempDir* folder, const QString& olderName, const QString& newerName);
    void Close();
    bool IsOpen() const;

    // No steps, position 0, the current state not stored.
    void Reset();

    // Stores a committed snapshot with `limit` steps per file: position + 1, current state not stored.
    void Commit(int64_t length, const char* bytes, int32_t limit);

    int32_t GetPosition() const { return m_position; }
    void SetPosition(int32_t position) { m_position = position; }
    bool IsCurrentStateNotStored() const { return m_notStored; }
    void SetCurrentStateNotStored(bool on) { m_notStored = on; }
    int32_t GetStepCount() const;

    bool CanUndo() const { return IsOpen() && m_position >= 1; }
    bool CanRedo() const { return IsOpen() && m_position < GetStepCount() - (m_notStored ? 0 : 1); }

    // The file holding step i, positioned at its start; null when there is no such step.
    QFile* SeekStep(int32_t i);

    const CUndoStepFile& GetOlder() const { return *m_older; }
    const CUndoStepFile& GetNewer() const { return *m_newer; }

private:
    std::unique_ptr<CUndoStepFile> m_older;
    std::unique_ptr<CUndoStepFile> m_newer;
    int32_t m_position = 0;
    bool m_notStored = true;
};
