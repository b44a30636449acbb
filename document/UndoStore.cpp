/*
 * Keeps serialized undo steps in two temporary files, an older and a newer one, numbered as one
 * sequence with the older file's steps first. A step file appends steps back to back and remembers
 * their start offsets. Committing first discards the steps after the current position, then
 * appends; once the newer file is full, the two swap roles and the oldest steps are dropped as a
 * block. The store must be opened before a commit, which otherwise throws.
 */
#include "document/UndoStore.h"

#include "platform/Exceptions.h"
#include "platform/PrivateTempDir.h"

#include <QtCore/QFile>

#include <utility>

namespace {

[[noreturn]] void ThrowFileError(const QFile& file)
{
    const int cause = file.error() == QFileDevice::ResourceError ? CFileException::diskFull : CFileException::hardIO;
    throw CFileException(cause, 0, file.fileName());
}

} // namespace

CUndoStepFile::CUndoStepFile() = default;
CUndoStepFile::~CUndoStepFile() = default;

bool CUndoStepFile::Open(const CPrivateTempDir& folder, const QString& name)
{
    auto file = std::make_unique<QFile>();
    if (!folder.CreateTempFile(name, *file, true))
        return false;
    // The new file replaces the old one only once it has been created, so a failed open leaves
    // this object as it was.
    m_file = std::move(file);
    Reset();
    return true;
}

void CUndoStepFile::Close()
{
    m_file.reset();
    m_offsets.clear();
    m_end = 0;
}

bool CUndoStepFile::IsOpen() const
{
    return m_file && m_file->isOpen();
}

void CUndoStepFile::AppendStep(int64_t length, const char* bytes)
{
    if (!IsOpen())
        throw CFileException(CFileException::genericException, 0, QString());
    if (!m_file->seek(m_end))
        ThrowFileError(*m_file);
    const int64_t start = m_end;
    if (m_file->write(bytes, length) != length || !m_file->flush())
        ThrowFileError(*m_file);
    // Offset and end advance only after the write and flush succeed; after a failure the next
    // append starts again at the same place.
    m_offsets.push_back(start);
    m_end = start + length;
}

void CUndoStepFile::TruncateToStep(int32_t i)
{
    if (i < 0)
        i = 0;
    if (i < GetStepCount()) {
        // Step i's start becomes the new end, so later appends overwrite the dropped bytes; the
        // file itself is not shortened.
        m_end = m_offsets[static_cast<size_t>(i)];
        m_offsets.resize(static_cast<size_t>(i));
    }
    if (IsOpen())
        m_file->seek(m_end);
}

void CUndoStepFile::Reset()
{
    m_offsets.clear();
    m_end = 0;
    if (m_file)
        m_file->seek(0);
}

void CUndoStepFile::ResetIfOpen()
{
    m_offsets.clear();
    m_end = 0;
    if (IsOpen())
        m_file->seek(0);
}

CUndoStore::CUndoStore() : m_older(std::make_unique<CUndoStepFile>()), m_newer(std::make_unique<CUndoStepFile>()) {}

CUndoStore::~CUndoStore() = default;

bool CUndoStore::Open(const CPrivateTempDir* folder, const QString& olderName, const QString& newerName)
{
    Close();
    if (!folder || !folder->IsValid() || !m_older->Open(*folder, olderName) || !m_newer->Open(*folder, newerName)) {
        // Also drops the older file when only the newer one could not be created.
        Close();
        return false;
    }
    Reset();
    return true;
}

void CUndoStore::Close()
{
    m_older->Close();
    m_newer->Close();
    Reset();
}

bool CUndoStore::IsOpen() const
{
    return m_older->IsOpen() && m_newer->IsOpen();
}

void CUndoStore::Reset()
{
    m_older->ResetIfOpen();
    m_newer->ResetIfOpen();
    m_position = 0;
    m_notStored = true;
}

int32_t CUndoStore::GetStepCount() const
{
    return m_older->GetStepCount() + m_newer->GetStepCount();
}

void CUndoStore::Commit(int64_t length, const char* bytes, int32_t limit)
{
    CUndoStepFile* target = nullptr;
    if (m_newer->GetStepCount() > 0 && m_position >= m_older->GetStepCount()) {
        // Steps that Redo could still reach are dropped.
        m_newer->TruncateToStep(m_position - m_older->GetStepCount());
        // With a limit of 10, both files full and the position at 20, the swap leaves 10 older
        // steps and position 10; the new step then goes into the emptied file and the position
        // becomes 11.
        if (m_newer->GetStepCount() >= limit) {
            // The full newer file becomes the older one; the oldest steps go.
            std::swap(m_older, m_newer);
            m_newer->ResetIfOpen();
            m_position = m_older->GetStepCount();
        }
        target = m_newer.get();
    } else {
        // Reached when the newer file is empty or the position lies within the older steps, so
        // nothing in the newer file precedes the position.
        m_newer->ResetIfOpen();
        m_older->TruncateToStep(m_position);
        target = m_older->GetStepCount() < limit ? m_older.get() : m_newer.get();
    }
    target->AppendStep(length, bytes);
    m_position += 1;
    m_notStored = true;
}

QFile* CUndoStore::SeekStep(int32_t i)
{
    if (i < 0 || i >= GetStepCount())
        return nullptr;
    CUndoStepFile* file = i < m_older->GetStepCount() ? m_older.get() : m_newer.get();
    // With 10 older steps, step 12 is index 2 of the newer file.
    const int32_t index = i < m_older->GetStepCount() ? i : i - m_older->GetStepCount();
    if (!file->IsOpen() || !file->GetFile()->seek(file->GetStepOffset(index)))
        return nullptr;
    return file->GetFile();
}
