// CSolverSettings: everything that steers a solver run besides the model's geometry and physics:
// steady or transient, iteration limits and precisions, time stepping, under-relaxation, the result
// files and their contents, the multigrid solvers of pressure, temperature and velocity, the core
// count and the solver's floating-point format, with the archive forms of its 22 schemas.
#pragma once

#include "foundation/Arrays.h"
#include "model/kinds/DependentProp.h"
#include "platform/RuntimeClass.h"

#include <QtCore/QString>

#include <cstdint>

// The algebraic-multigrid parameters of one equation. The list-valued ones hold the position
// chosen in the settings page's list; the task writer maps positions to the solver's codes.
struct TAmgSettings
{
    int32_t useAmg = 0;
    int32_t usePreconditioner = 0;
    double tolerance = 0.001;
    int32_t maxIterations = 10;
    int32_t maxLevels = 25;
    int32_t maxCoarseSize = 9;
    double strongThreshold = 0.25;
    double maxRowSum = 0.9;
    int32_t coarsenType = 6;
    int32_t cycleType = 0;
    int32_t sweeps = 1;
    int32_t relaxType = 3;
    int32_t coarseRelaxType = 10;
    int32_t interpolationType = 0;
    int32_t aggressiveLevels = 0;
    int32_t aggressiveInterpolationType = 3;
    int32_t aggressivePaths = 1;

    friend bool operator==(const TAmgSettings&, const TAmgSettings&) = default;
};

class CSolverSettings : public CObject
{
    FX_DECLARE_SERIAL(CSolverSettings)

public:
    static constexpr uint32_t kSchema = 21;
    static constexpr int32_t kRunSteady = 0;
    static constexpr int32_t kRunTransient = 1;
    // The multigrid sets, one per equation.
    static constexpr int32_t kAmgPressure = 0;
    static constexpr int32_t kAmgTemperature = 1;
    static constexpr int32_t kAmgVelocity = 2;
    static constexpr int32_t kAmgSetCount = 3;
    static constexpr double kDefaultPrecision = 0.001;

    // Listing cell variables, listing face variables and plot variables, by position.
    enum EListCell : int32_t { kListP, kListT, kListVt, kListK, kListVx, kListVy, kListVz, kListCellCount };
    enum EListFace : int32_t { kFaceT, kFaceH, kFaceYPlus, kListFaceCount };
    enum EPlot : int32_t { kPlotP, kPlotT, kPlotVt, kPlotK, kPlotV, kPlotQ, kPlotH, kPlotYPlus, kPlotCount };

    // For loading: the defaults, no document until Serialize takes it from the archive.
    CSolverSettings();
    // A new project's settings; the document is the base of the file paths.
    explicit CSolverSettings(CObject* document);

    // Every field at its default, the run kind from the application's default for new projects.
    void SetDefaults();
    // The multigrid sets from `first` up to the last back to their defaults.
    void SetDefaultAmg(int32_t first);

    // Schema 21; a newer schema is refused (bad schema). Older schemas get the fixed values of
    // what they lack, and six fields are reset after every load.
    void Serialize(CArchive& ar) override;

    bool IsTransient() const { return m_nRunKind == kRunTransient; }

    // The stored path parts resolved against the project file's path.
    QString GetListingFilePath() const;
    QString GetFieldsOutputPath() const;
    QString GetRestartInputPath() const;
    // In a transient run writing one plot file per output time, the first file named like
    // "<plot path>_<time>_sec.<extension>" in its folder; otherwise the resolved path.
    QString GetPlotFilePath() const;
    // Each stores the part of a full path that differs from the project file's path.
    void SetListingFilePath(const QString& path);
    void SetPlotFilePath(const QString& path);
    void SetFieldsOutputPath(const QString& path);
    void SetRestartInputPath(const QString& path);

    // Removes from each axis's listing planes every number outside 1 to that axis's cell count.
    void ValidateListingPlanes(int32_t cellsX, int32_t cellsY, int32_t cellsZ);

    CObject* GetDocument() const { return m_pDocument; }
    void SetDocument(CObject* document) { m_pDocument = document; }

    int32_t m_nRunKind = kRunSteady;
    int32_t m_nConvectionMode = 0;           // 1: heat transfer always on
    int32_t m_nMaxIterations = 500;
    double m_dConvergencePrecision = kDefaultPrecision;
    double m_dTimeInterval = 1.0;            // s of simulated time
    CDependentPropImpl m_timeStep{0.01};     // s, constant or over time
    int32_t m_bCheckMethod = 0;
    int32_t m_bSecondOrder = 0;
    int32_t m_bProjection = 1;
    double m_dSpareReal = 0.0;               // stored only
    double m_dBMultiplier = 1.0;
    double m_dVelocityScale = 0.0;
    double m_dFanUnderrelaxation = 0.2;
    double m_dInnerIterationPrecision = kDefaultPrecision * 0.1;
    double m_dHeatSourceUnderrelaxation = 0.9;
    int32_t m_bLocalTimeStepping = 1;
    double m_dCourantNumber = -1.0;          // -1 automatic
    int32_t m_bAutoHeatTransferScaling = 1;
    int32_t m_nSpareInt = 1;                 // stored only
    double m_dHeatBlockMultiplier = 1.0;
    double m_dHeatPrecision = kDefaultPrecision;
    double m_dHtcRefTemperature = -1.0;      // K; -1 automatic
    double m_dMinTemperature = 213.15;       // K
    int32_t m_nCpuCores = 0;                 // 0 all
    TDoubleArray m_outputTimes;              // s, ascending
    int32_t m_bSaveListing = 0;
    QString m_strListingFile = QStringLiteral(".lst");
    int32_t m_listCell[kListCellCount] = {1, 1, 1, 1, 1, 1, 1};
    int32_t m_listFace[kListFaceCount] = {0, 0, 0};
    int32_t m_nListingUnits = 0;             // 0 SI, 1 British
    int32_t m_nListingType = 1;              // 0 volume, 1 planes
    TIntArray m_listPlanes[3];               // plane numbers from 1, along X, Y, Z
    int32_t m_bSavePlot = 1;
    QString m_strPlotFile = QStringLiteral(".plt");
    int32_t m_plot[kPlotCount] = {1, 1, 0, 0, 1, 0, 0, 0};
    int32_t m_bSaveFields = 1;
    QString m_strFieldsFile = QStringLiteral(".fld");
    int32_t m_nSaveFrequency = 100;          // iterations between saves of the fields file
    int32_t m_bAutoSaveFrequency = 1;        // the frequency follows the run kind
    int32_t m_nFilesToKeep = 1;
    int32_t m_bAutoFilesToKeep = 1;          // the count follows the run kind
    int32_t m_bRestart = 0;                  // start from a stored fields file
    QString m_strRestartFile = QStringLiteral(".fld");
    uint8_t m_b64Bit = 0;                    // the 64-bit-float solver executables
    double m_dGridZoneRatio = 8.0;
    TAmgSettings m_amg[kAmgSetCount];
    int32_t m_bRefineImported = 1;           // refine the triangular grid of imported objects
    int32_t m_bSingleTransientFile = 1;
    int32_t m_nMomentumIterations = 1;
    double m_dMomentumPrecision = kDefaultPrecision * 10.0;

private:
    void ReadTimeStepping(CArchive& ar, uint32_t schema);
    void ReadOutputFiles(CArchive& ar, uint32_t schema);
    void ReadAmgSets(CArchive& ar, uint32_t schema);
    QString ProjectPath() const;

    CObject* m_pDocument = nullptr; // not owned; the base of the file paths
};

// The run kind's defaults of the fields file: saved every 10 iterations in a transient run, every
// 100 in a steady one; 3 files kept in a transient run, 1 in a steady one.
int32_t DefaultSaveFrequency(int32_t runKind);
int32_t DefaultFilesToKeep(int32_t runKind);

// The multigrid defaults of one set (kAmgPressure, kAmgTemperature, kAmgVelocity): what new
// settings hold and what the settings page's Reset puts back.
TAmgSettings DefaultAmgSet(int32_t set);
