/*
 * Keeps the history of a solver run, one record per iteration, and stores it in and restores it
 * from archives. Init prepares a log for a run, AddRecord then appends records with rising
 * iteration numbers, and the base class answers its questions about them through the virtual
 * GetRecord. The steady log also keeps a progress estimate and a resumable search over its
 * records, and both must be reset whenever the records are replaced. The transient log keeps model
 * times instead of residuals. Serialize reads the older schemas as well, so the field order of
 * each schema is fixed.
 */
#include "solver/IterationLog.h"

#include "document/DocSettingsAccess.h"
#include "document/GlobalSettings.h"
#include "document/SolverSettings.h"
#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <functional>

FX_IMPLEMENT_SERIAL(CIterationLogBase, CObject, VERSIONABLE_SCHEMA | CIterationLogBase::kSchema)
FX_IMPLEMENT_SERIAL(CIterationLogSteady, CIterationLogBase, VERSIONABLE_SCHEMA | CIterationLogSteady::kSchema)
FX_IMPLEMENT_SERIAL(CIterationLogTransient, CIterationLogBase, VERSIONABLE_SCHEMA | CIterationLogTransient::kSchema)

namespace {

// Bytes of a stored record without its probe values: the head (iteration, seconds, and from
// schema 2 the value count), then five residuals or one model time.
constexpr int64_t kHeadBytes = 4 + 8;
constexpr int64_t kValueCountBytes = 4;
constexpr int64_t kResidualBytes = 5 * 8;
constexpr int64_t kModelTimeBytes = 8;

// The values are copied into the record's own buffer. With a null pointer or a count of 0 or less
// the record keeps no values, so the count and the buffer stay in step.
void CopyProbeValues(TIterationRecord& record, const float* probeValues, int32_t valueCount)
{
    if (!probeValues || valueCount <= 0)
        return;
    record.probeValues = std::make_unique<float[]>(static_cast<size_t>(valueCount));
    std::copy(probeValues, probeValues + valueCount, record.probeValues.get());
    record.valueCount = valueCount;
}

// The count is written even when it is 0, and the field order has to match ReadRecordHead.
void WriteRecordHead(CArchive& ar, const TIterationRecord& record)
{
    ar << record.iteration << record.seconds << record.valueCount;
    for (int32_t i = 0; i < record.valueCount; ++i)
        ar << record.probeValues[i];
}

void ReadRecordHead(CArchive& ar, TIterationRecord& record, bool withProbeValues)
{
    ar >> record.iteration >> record.seconds;
    if (!withProbeValues)
        return;
    int32_t count = 0;
    ar >> count;
    // The check must come before the allocation below, as the count is raw archive data.
    ar.CheckCount(count, sizeof(float));
    if (count == 0)
        return;
    record.probeValues = std::make_unique<float[]>(static_cast<size_t>(count));
    record.valueCount = count;
    for (int32_t i = 0; i < count; ++i)
        ar >> record.probeValues[i];
}

// A stored record count, checked against the bytes left before anything is reserved.
template <class Record>
void ReadRecords(CArchive& ar, TGrowArray<Record>& records, int64_t minRecordBytes,
                 const std::function<void(Record&)>& readOne)
{
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, minRecordBytes);
    // The cap limits just the memory reserved ahead. A larger count is still read in full, the
    // array growing as records are added.
    records.Reserve(std::min<int32_t>(count, CArchive::kReserveCap));
    for (int32_t i = 0; i < count; ++i) {
        Record record;
        readOne(record);
        records.Add(std::move(record));
    }
}

// The records themselves stay. The count is zeroed with the buffer because WriteRecordHead loops
// up to it and would otherwise read through a null pointer.
template <class Record>
void FreeProbeValues(TGrowArray<Record>& records)
{
    for (Record& record : records) {
        record.probeValues.reset();
        record.valueCount = 0;
    }
}

const CSolverSettings* SolverSettingsOf(CDocFacade* document)
{
    IDocSettingsAccess* access = GetDocSettingsAccess(document);
    return access ? access->GetSolverSettings() : nullptr;
}

// Serials start at 1, and the atomic counter keeps them distinct when logs are made on several
// threads.
uint64_t NextLogSerial()
{
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

} // namespace

// ---- Records ------------------------------------------------------------------------------------

double TSteadyRecord::MaxResidual() const
{
    // The leading 0.0 keeps the result from going negative when all five residuals are below zero.
    return std::max({0.0, pressure, velocityX, velocityY, velocityZ, temperature});
}

// Here 0 means that no residual was positive; zero and negative ones are passed over.
double TSteadyRecord::MinPositiveResidual() const
{
    double smallest = 0.0;
    for (double residual : {pressure, velocityX, velocityY, velocityZ, temperature}) {
        if (residual > 0.0 && (smallest == 0.0 || residual < smallest))
            smallest = residual;
    }
    return smallest;
}

// ---- Base ---------------------------------------------------------------------------------------

CIterationLogBase::CIterationLogBase() : m_nSerial(NextLogSerial()) {}

const TIterationRecord* CIterationLogBase::GetRecord(int32_t) const
{
    return nullptr;
}

// The log takes a new serial at each Init, so a reader that remembers the old one can tell that a
// new run has begun. Without global settings both flags become 0.
void CIterationLogBase::Init(CDocFacade* document)
{
    m_nSerial = NextLogSerial();
    IDocSettingsAccess* access = GetDocSettingsAccess(document);
    const CGlobalSettings* global = access ? access->GetGlobalSettings() : nullptr;
    m_bHeatTransfer = global && global->m_bHeatTransfer != 0 ? 1 : 0;
    m_bFlow = global && global->m_bFlow != 0 ? 1 : 0;
}

// Stores nothing; it just tells whether the iteration number would be accepted.
bool CIterationLogBase::AddRecord(int32_t iteration, double, const float*, const float*, int32_t)
{
    return IsNewIteration(iteration);
}

bool CIterationLogBase::GetLastIteration(int32_t& iteration) const
{
    const int32_t count = GetCount();
    const TIterationRecord* last = count > 0 ? GetRecord(count - 1) : nullptr;
    if (!last)
        return false;
    iteration = last->iteration;
    return true;
}

// An empty log accepts any number. After iteration 12, both 11 and 12 are refused and 13 is
// accepted, so a repeated report adds no second record.
bool CIterationLogBase::IsNewIteration(int32_t iteration) const
{
    int32_t last = 0;
    return !GetLastIteration(last) || iteration > last;
}

// Probe values lie in groups of three, and the variable picks a place in each group: with 7 values
// and variable 1, positions 1 and 4 are read and the seventh value is ignored. When nothing finite
// is found the results stay at DBL_MAX and -DBL_MAX, so smallest is greater than largest.
void CIterationLogBase::GetProbeExtremes(int32_t variable, double& smallest, double& largest, int32_t first) const
{
    smallest = DBL_MAX;
    largest = -DBL_MAX;
    for (int32_t i = std::max(first, 0); i < GetCount(); ++i) {
        const TIterationRecord* record = GetRecord(i);
        if (!record->probeValues)
            continue;
        for (int32_t j = 0; j < record->valueCount / 3; ++j) {
            const int32_t position = variable + j * 3;
            // A position outside the record ends the whole search with 0 for both results, even if
            // earlier values were already taken. Variable 4 with 6 values reads position 4 first
            // and then stops at 7.
            if (position < 0 || position >= record->valueCount) {
                smallest = largest = 0.0;
                return;
            }
            const double value = record->probeValues[position];
            // A diverging solve may report inf or NaN: it would leave no finite range to plot.
            if (!std::isfinite(value))
                continue;
            if (value < smallest)
                smallest = value;
            if (value > largest)
                largest = value;
        }
    }
}

// Gives -DBL_MAX when no finite value exists, and GetProbeMin gives DBL_MAX, so callers have to
// expect these limits.
double CIterationLogBase::GetProbeMax(int32_t variable) const
{
    double smallest = 0.0;
    double largest = 0.0;
    GetProbeExtremes(variable, smallest, largest);
    return largest;
}

double CIterationLogBase::GetProbeMin(int32_t variable) const
{
    double smallest = 0.0;
    double largest = 0.0;
    GetProbeExtremes(variable, smallest, largest);
    return smallest;
}

void CIterationLogBase::WriteBasePart(CArchive& ar) const
{
    ar.WriteBasePart(RUNTIME_CLASS(CIterationLogBase), [&] { ar << m_bHeatTransfer << m_bFlow; });
}

void CIterationLogBase::ReadBasePart(CArchive& ar)
{
    ar.ReadBasePart(RUNTIME_CLASS(CIterationLogBase), [&] {
        CheckArchiveSchema(ar, kSchema); // a newer base part is refused, not misread
        ar >> m_bHeatTransfer >> m_bFlow;
    });
}

// ---- Steady -------------------------------------------------------------------------------------

const TIterationRecord* CIterationLogSteady::GetRecord(int32_t index) const
{
    return GetSteadyRecord(index);
}

// An index out of range gives null. The pointer leads into the log's own array and must not be
// kept past an Init or a load, which remove the records.
const TSteadyRecord* CIterationLogSteady::GetSteadyRecord(int32_t index) const
{
    return index >= 0 && index < m_records.GetCount() ? &m_records[index] : nullptr;
}

void CIterationLogSteady::Init(CDocFacade* document)
{
    CIterationLogBase::Init(document);
    // Without solver settings the previous iteration limit and precision stay in force, while the
    // records are cleared all the same.
    if (const CSolverSettings* settings = SolverSettingsOf(document)) {
        m_nMaxIterations = settings->m_nMaxIterations;
        m_dConvergencePrecision = settings->m_dConvergencePrecision;
    }
    m_records.RemoveAll();
    m_dProgress = 0.0;
    ForgetEntrySearch();
}

bool CIterationLogSteady::AddRecord(int32_t iteration, double seconds, const float values[5],
                                    const float* probeValues, int32_t valueCount)
{
    if (!IsNewIteration(iteration))
        return false;
    TSteadyRecord record;
    record.seconds = seconds;
    record.iteration = iteration;
    CopyProbeValues(record, probeValues, valueCount);
    // The caller's array has temperature first, then pressure and the three velocities. The
    // archive uses this order too, except in schema 0.
    record.temperature = values[0];
    record.pressure = values[1];
    record.velocityX = values[2];
    record.velocityY = values[3];
    record.velocityZ = values[4];
    // The progress is worked out from the stored record that Add returns, as the local one has
    // been moved from.
    UpdateProgress(m_records.Add(std::move(record)));
    return true;
}

// Progress is the current iteration divided by the expected last one, and it never falls during a
// run. Far from convergence the iteration limit serves as the last one: iteration 100 of at most
// 1000 gives 0.1. Reaching the limit or the precision sets it to 1.
void CIterationLogSteady::UpdateProgress(const TSteadyRecord& record)
{
    const int32_t i = record.iteration;
    const int32_t n = m_nMaxIterations;
    const double c = m_dConvergencePrecision;
    const double m = record.MaxResidual() - c;
    if (i >= n || m <= 0.0) {
        m_dProgress = 1.0;
        return;
    }
    double estimate = n;
    // Here m is the excess over the precision, so c + m is the residual itself. With c = 0.001,
    // entry at k = 100 and a residual of 0.003 at i = 150, covered is 1 - 0.477 = 0.523. The
    // estimate is floor(50 / 0.523 + 100) = 195, and the progress 150 / 195, about 0.77.
    if (m < 10.0 * c) {
        // In the last decade above the precision: extrapolate from where the run entered it.
        const int32_t k = EntryIterationBelow(10.0 * c);
        // Extrapolation needs an entry and more than five iterations since: with k = 100 it begins
        // at 106, and until then the iteration limit remains the estimate. The 64-bit sum cannot
        // overflow.
        if (k != 0 && int64_t(k) + 5 < i) {
            const double covered = 1.0 - (std::log10(c + m) - std::log10(c));
            // Next to nothing of the decade is covered, so the division below would blow up; the
            // earlier progress stands.
            if (std::abs(covered) <= 1e-5)
                return;
            estimate = std::min(std::floor((i - k) / covered + k), double(n));
        }
    }
    // A residual just above ten times the precision covers a negative part of the decade: the
    // final iteration then comes out at or before this one, which estimates nothing.
    if (estimate <= 0.0 || estimate < i)
        return;
    const double candidate = i / estimate;
    if (candidate >= m_dProgress)
        m_dProgress = candidate;
}

void CIterationLogSteady::FreeRecords()
{
    FreeProbeValues(m_records);
}

// The fallback of 1, with 0.1 in GetMinResidual, still gives a usable range when the log is empty
// or holds no positive residual.
double CIterationLogSteady::GetMaxResidual() const
{
    double largest = 0.0;
    for (const TSteadyRecord& record : m_records)
        largest = std::max(largest, record.MaxResidual());
    return largest != 0.0 ? largest : 1.0;
}

double CIterationLogSteady::GetMinResidual() const
{
    double smallest = 0.0;
    for (const TSteadyRecord& record : m_records) {
        const double m = record.MinPositiveResidual();
        if (m != 0.0 && (smallest == 0.0 || m < smallest))
            smallest = m;
    }
    return smallest != 0.0 ? smallest : 0.1;
}

// Records whose largest residual is 0 do not count as having reached the threshold. A result of 0
// means none was found.
int32_t CIterationLogSteady::FindFirstIterationBelow(double threshold) const
{
    for (const TSteadyRecord& record : m_records) {
        const double r = record.MaxResidual();
        if (r > 0.0 && r <= threshold)
            return record.iteration;
    }
    return 0;
}

// Gives the same answer as FindFirstIterationBelow but resumes where the last call stopped, so
// each added record is examined once rather than the whole log every time. This relies on records
// only being appended.
int32_t CIterationLogSteady::EntryIterationBelow(double threshold)
{
    TEntrySearch& search = m_entrySearch;
    // A new threshold or a shorter log restarts the search. A log cleared and refilled to the same
    // length would go unnoticed here, which is why Init and loading call ForgetEntrySearch.
    if (search.threshold != threshold || search.searchedRecords > m_records.GetCount())
        search = TEntrySearch{threshold, 0, false, 0};
    for (; !search.found && search.searchedRecords < m_records.GetCount(); ++search.searchedRecords) {
        const double r = m_records[search.searchedRecords].MaxResidual();
        search.found = r > 0.0 && r <= threshold;
        if (search.found)
            search.iteration = m_records[search.searchedRecords].iteration;
    }
    return search.iteration;
}

void CIterationLogSteady::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteBasePart(ar);
        ar << m_nMaxIterations << m_dConvergencePrecision << m_records.GetCount();
        for (const TSteadyRecord& record : m_records) {
            WriteRecordHead(ar, record);
            ar << record.temperature << record.pressure << record.velocityX << record.velocityY << record.velocityZ;
        }
        ar << m_dProgress;
        return;
    }

    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    m_records.RemoveAll();
    m_dProgress = 0.0;
    ForgetEntrySearch();
    // Schema 0 has no base part and no probe values, and its records put the seconds first and the
    // temperature last. It stores no flow flag, so flow is taken as on.
    if (schema == 0) {
        int32_t heatTransfer = 0;
        ar >> m_nMaxIterations >> m_dConvergencePrecision >> heatTransfer;
        m_bHeatTransfer = heatTransfer != 0 ? 1 : 0;
        m_bFlow = 1;
        ReadRecords<TSteadyRecord>(ar, m_records, 8 + 4 + kResidualBytes, [&](TSteadyRecord& r) {
            ar >> r.seconds >> r.iteration >> r.pressure >> r.velocityX >> r.velocityY >> r.velocityZ >> r.temperature;
        });
        return;
    }
    ReadBasePart(ar);
    ar >> m_nMaxIterations >> m_dConvergencePrecision;
    const bool withProbeValues = schema >= 2;
    // The smallest possible record is 12 + 40 = 52 bytes in schema 1 and 56 from schema 2 on,
    // where a value count is present. The record count is checked against this size.
    const int64_t recordBytes = kHeadBytes + (withProbeValues ? kValueCountBytes : 0) + kResidualBytes;
    ReadRecords<TSteadyRecord>(ar, m_records, recordBytes, [&](TSteadyRecord& r) {
        ReadRecordHead(ar, r, withProbeValues);
        ar >> r.temperature >> r.pressure >> r.velocityX >> r.velocityY >> r.velocityZ;
    });
    // Older archives hold no progress, which then stays at the 0 set above.
    if (schema >= 3)
        ar >> m_dProgress;
}

// ---- Transient ----------------------------------------------------------------------------------

const TIterationRecord* CIterationLogTransient::GetRecord(int32_t index) const
{
    return GetTransientRecord(index);
}

const TTransientRecord* CIterationLogTransient::GetTransientRecord(int32_t index) const
{
    return index >= 0 && index < m_records.GetCount() ? &m_records[index] : nullptr;
}

void CIterationLogTransient::Init(CDocFacade* document)
{
    CIterationLogBase::Init(document);
    if (const CSolverSettings* settings = SolverSettingsOf(document))
        m_dTimeInterval = settings->m_dTimeInterval;
    m_records.RemoveAll();
}

// Just the first of the five values is used, as the model time.
bool CIterationLogTransient::AddRecord(int32_t iteration, double seconds, const float values[5],
                                       const float* probeValues, int32_t valueCount)
{
    if (!IsNewIteration(iteration))
        return false;
    TTransientRecord record;
    record.seconds = seconds;
    record.iteration = iteration;
    CopyProbeValues(record, probeValues, valueCount);
    record.modelTime = values[0];
    m_records.Add(std::move(record));
    return true;
}

void CIterationLogTransient::FreeRecords()
{
    FreeProbeValues(m_records);
}

// The configured interval is the upper bound, and the result when there are fewer than two
// records. With an interval of 0.1 and model times 0.1, 0.2 and 0.25 the result is 0.05.
double CIterationLogTransient::GetMinTimeStep() const
{
    double smallest = m_dTimeInterval;
    for (int32_t i = 1; i < m_records.GetCount(); ++i)
        smallest = std::min(smallest, m_records[i].modelTime - m_records[i - 1].modelTime);
    return smallest;
}

void CIterationLogTransient::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteBasePart(ar);
        ar << m_dTimeInterval << m_records.GetCount();
        for (const TTransientRecord& record : m_records) {
            WriteRecordHead(ar, record);
            ar << record.modelTime;
        }
        return;
    }

    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    m_records.RemoveAll();
    // Schema 0 stored neither flags nor iteration numbers: both flags are set, and the records are
    // numbered 1, 2, 3 in reading order. The second number is read just to step past it.
    if (schema == 0) {
        m_bHeatTransfer = 1;
        m_bFlow = 1;
        double unused = 0.0;
        ar >> m_dTimeInterval >> unused;
        int32_t position = 0;
        ReadRecords<TTransientRecord>(ar, m_records, 8 + kModelTimeBytes, [&](TTransientRecord& r) {
            ar >> r.seconds >> r.modelTime;
            r.iteration = ++position;
        });
        return;
    }
    ReadBasePart(ar);
    ar >> m_dTimeInterval;
    const bool withProbeValues = schema >= 2;
    // At least 20 bytes per record in schema 1 and 24 from schema 2 on.
    const int64_t recordBytes = kHeadBytes + (withProbeValues ? kValueCountBytes : 0) + kModelTimeBytes;
    ReadRecords<TTransientRecord>(ar, m_records, recordBytes, [&](TTransientRecord& r) {
        ReadRecordHead(ar, r, withProbeValues);
        ar >> r.modelTime;
    });
}
