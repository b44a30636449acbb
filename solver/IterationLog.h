// The history of one solver run: one record per accepted progress record, with the seconds since
// the previous one, the iteration or time step, the residuals (steady) or the model time
// (transient) and the values at the run's monitor probes. A log does no locking of its own: its
// owner, the monitor data, guards it.
#pragma once

#include "foundation/Arrays.h"
#include "platform/RuntimeClass.h"

#include <cstdint>
#include <memory>

class CDocFacade;

// What every record holds. The probe values are 3 per probe of the run (temperature, pressure,
// velocity), or none.
struct TIterationRecord
{
    double seconds = 0.0; // since the previous accepted record, or since the run started
    int32_t iteration = 0;
    std::unique_ptr<float[]> probeValues;
    int32_t valueCount = 0;

    // The value at a position, if the record has it. Inline: the monitor's curves read every
    // record's values at each paint.
    bool GetProbeValue(int32_t position, float& value) const
    {
        if (!probeValues || position < 0 || position >= valueCount)
            return false;
        value = probeValues[position];
        return true;
    }
};

struct TSteadyRecord : TIterationRecord
{
    double pressure = 0.0; // the residuals
    double velocityX = 0.0;
    double velocityY = 0.0;
    double velocityZ = 0.0;
    double temperature = 0.0;

    // The largest of 0 and the five residuals.
    double MaxResidual() const;
    // The smallest positive residual, 0 when none is positive.
    double MinPositiveResidual() const;
};

struct TTransientRecord : TIterationRecord
{
    double modelTime = 0.0; // s
};

class CIterationLogBase : public CObject
{
    FX_DECLARE_SERIAL(CIterationLogBase)

public:
    // The schema written with the base class's tag in front of a log's own part.
    static constexpr uint32_t kSchema = 3;

    CIterationLogBase();
    CIterationLogBase(const CIterationLogBase&) = delete;
    CIterationLogBase& operator=(const CIterationLogBase&) = delete;

    virtual int32_t GetCount() const { return 0; }
    // Record i, or null outside the records.
    virtual const TIterationRecord* GetRecord(int32_t index) const;
    // The switches of the document's global settings for this run, and the log emptied.
    virtual void Init(CDocFacade* document);
    // Refused (false, nothing stored) unless the iteration is greater than the last record's: a
    // progress file read again offers every record again, and a restart begins a new log.
    virtual bool AddRecord(int32_t iteration, double seconds, const float values[5], const float* probeValues,
                           int32_t valueCount);
    // Frees every record's probe values; the records stay.
    virtual void FreeRecords() {}

    // The largest (smallest) finite value of a probe variable (0 temperature, 1 pressure, 2
    // velocity) over every record with probe values: -DBL_MAX (DBL_MAX) when there is none; 0 for
    // a variable outside the records' values.
    double GetProbeMax(int32_t variable) const;
    double GetProbeMin(int32_t variable) const;
    // Both in one pass over the records from the first on (a caller that keeps the extremes
    // between records reads only those that arrived since).
    void GetProbeExtremes(int32_t variable, double& smallest, double& largest, int32_t first = 0) const;

    // The last record's iteration, or none.
    bool GetLastIteration(int32_t& iteration) const;
    // New for every log made and every Init: a reader keeping something of the records between
    // visits tells another run, even one at the same address, from more records of the same.
    uint64_t GetSerial() const { return m_nSerial; }

    uint8_t m_bHeatTransfer = 0; // the global settings' heat transfer was on for this run
    uint8_t m_bFlow = 0;         // and their flow

protected:
    void WriteBasePart(CArchive& ar) const;
    // From schema 1 on, the base class's tag and part; before, the caller sets the flags.
    void ReadBasePart(CArchive& ar);
    // Whether the iteration may follow the log's records.
    bool IsNewIteration(int32_t iteration) const;

private:
    uint64_t m_nSerial;
};

class CIterationLogSteady : public CIterationLogBase
{
    FX_DECLARE_SERIAL(CIterationLogSteady)

public:
    static constexpr uint32_t kSchema = 3;

    CIterationLogSteady() = default;

    int32_t GetCount() const override { return m_records.GetCount(); }
    const TIterationRecord* GetRecord(int32_t index) const override;
    const TSteadyRecord* GetSteadyRecord(int32_t index) const;
    // Also the iteration limit and the precision of the document's solver settings.
    void Init(CDocFacade* document) override;
    // values: temperature, pressure, X, Y and Z velocity residuals.
    bool AddRecord(int32_t iteration, double seconds, const float values[5], const float* probeValues,
                   int32_t valueCount) override;
    void FreeRecords() override;

    // The largest non-zero record maximum; 1.0 without one.
    double GetMaxResidual() const;
    // The smallest non-zero record minimum; 0.1 without one.
    double GetMinResidual() const;
    // The iteration of the first record whose largest residual lies in (0, threshold]; 0 for none.
    int32_t FindFirstIterationBelow(double threshold) const;
    // The estimated fraction of the run that is done, 0 to 1; it never decreases.
    double GetProgress() const { return m_dProgress; }

    // Schema 3: the base part, the limits, the records with their probe values, the progress.
    void Serialize(CArchive& ar) override;

    int32_t m_nMaxIterations = 0;
    double m_dConvergencePrecision = 0.0;

private:
    void UpdateProgress(const TSteadyRecord& record);
    // FindFirstIterationBelow for the progress estimate, resumed from the records it has seen: a
    // search from the first record at every new one made a long run's adding quadratic.
    int32_t EntryIterationBelow(double threshold);
    void ForgetEntrySearch() { m_entrySearch = TEntrySearch{}; }

    struct TEntrySearch
    {
        double threshold = 0.0;
        int32_t searchedRecords = 0;
        bool found = false;
        int32_t iteration = 0;
    };

    TGrowArray<TSteadyRecord> m_records;
    double m_dProgress = 0.0;
    TEntrySearch m_entrySearch;
};

class CIterationLogTransient : public CIterationLogBase
{
    FX_DECLARE_SERIAL(CIterationLogTransient)

public:
    static constexpr uint32_t kSchema = 3;

    CIterationLogTransient() = default;

    int32_t GetCount() const override { return m_records.GetCount(); }
    const TIterationRecord* GetRecord(int32_t index) const override;
    const TTransientRecord* GetTransientRecord(int32_t index) const;
    // Also the time interval of the document's solver settings.
    void Init(CDocFacade* document) override;
    // Keeps value 0, the model time; the others are not transient quantities.
    bool AddRecord(int32_t iteration, double seconds, const float values[5], const float* probeValues,
                   int32_t valueCount) override;
    void FreeRecords() override;
    // Removes record i (a restart made it obsolete).
    void RemoveRecord(int32_t index) { m_records.RemoveAt(index); }

    // The smallest of the time interval and the steps between consecutive model times.
    double GetMinTimeStep() const;

    // Schema 3: the base part, the time interval, the records with their probe values.
    void Serialize(CArchive& ar) override;

    double m_dTimeInterval = 0.0; // s of simulated time

private:
    TGrowArray<TTransientRecord> m_records;
};
