// The reader of the solver's progress file ("residuals.dat"): fixed 28-byte heads with probe
// entries of 16 bytes. It resumes at the first record it could not complete, so a file that
// grows record by record is read once in all, and starts again from 0 when the file shrinks or
// is replaced.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <vector>

struct TProgressRecord
{
    int32_t iterationWord = 0;
    float values[5] = {0, 0, 0, 0, 0}; // NaN and infinities read as 0
    std::vector<float> probeValues;    // 3 per probe entry, as written
};

// The largest of the five residuals of the file's last iteration record (preparation records
// skipped), as a steady run's monitor keeps it; 0 without one, with found (when given) false.
double ReadLastMaxResidual(const QString& path, bool* found = nullptr);

class CProgressReader
{
public:
    static constexpr int32_t kMaxProbeEntries = 1 << 20;

    // The complete records added since the last call (none when the file is missing). A probe
    // count below 0 or above kMaxProbeEntries ends the reading of this file for good: problem
    // then names the offset, once.
    std::vector<TProgressRecord> ReadNew(const QString& path, QString* problem = nullptr);
    CProgressReader() = default;
    ~CProgressReader();
    CProgressReader(const CProgressReader&) = delete;
    CProgressReader& operator=(const CProgressReader&) = delete;

    // Forgets the position and closes the file: the next read opens it and starts at its beginning.
    void Reset();
    int64_t Offset() const { return m_offset; }

private:
    enum class ENameState { kMissing, kSameFile, kOpened };
    ENameState FollowName(const QString& path);
    int64_t ReadFromOffset();
    void TakeRecords(const QString& path, QString* problem, std::vector<TProgressRecord>& records);

    int64_t m_offset = 0;
    uint64_t m_device = 0;
    uint64_t m_inode = 0;
    bool m_refused = false; // a damaged count was met in this file
    int m_fd = -1;          // kept open between reads of the same file
    std::vector<unsigned char> m_buffer;
};
