/*
 * Holds the solver's run settings: their defaults, their storage in the project file over many
 * schemas, and the paths of the solver's files. Loading walks through the file strictly in order;
 * each field added later is read only from the schema that introduced it and gets a fixed value
 * otherwise. The automatic save frequency and file count follow the run kind and are worked out
 * again at the end of a load. File names are kept as parts relative to the project path and turned
 * into full paths on request.
 */
#include "document/SolverSettings.h"

#include "document/ConstantValue.h"
#include "document/DocServices.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/DocumentPathName.h"
#include "foundation/PathParts.h"
#include "platform/Archive.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <iterator>

// VERSIONABLE_SCHEMA lets objects of older schemas reach Serialize, which tells their layouts
// apart itself.
FX_IMPLEMENT_SERIAL(CSolverSettings, CObject, VERSIONABLE_SCHEMA | CSolverSettings::kSchema)

namespace {

// The order of these fields is the file format and must match ReadAmgSet. The coarse relax type is
// left out here; Serialize writes it for all sets later on, where older layouts are not disturbed.
void WriteAmgSet(CArchive& ar, const TAmgSettings& amg)
{
    ar << amg.useAmg << amg.usePreconditioner << amg.tolerance << amg.maxIterations << amg.maxLevels
       << amg.maxCoarseSize << amg.strongThreshold << amg.maxRowSum << amg.coarsenType << amg.cycleType << amg.sweeps
       << amg.relaxType << amg.interpolationType << amg.aggressiveLevels << amg.aggressiveInterpolationType
       << amg.aggressivePaths;
}

// The coarse relax type is not part of a stored set.
void ReadAmgSet(CArchive& ar, TAmgSettings& amg)
{
    ar >> amg.useAmg >> amg.usePreconditioner >> amg.tolerance >> amg.maxIterations >> amg.maxLevels >>
        amg.maxCoarseSize >> amg.strongThreshold >> amg.maxRowSum >> amg.coarsenType >> amg.cycleType >> amg.sweeps >>
        amg.relaxType >> amg.interpolationType >> amg.aggressiveLevels >> amg.aggressiveInterpolationType >>
        amg.aggressivePaths;
}

// Keeps the numbers in 1..cells, in their order.
void KeepPlanesWithin(TIntArray& planes, int32_t cells)
{
    // Runs from the back so that a removal does not shift entries still to be checked. With 10
    // cells, {0, 3, 12} loses 12, keeps 3, loses 0 and ends as {3}. A count of 0 empties the list.
    for (int32_t i = planes.GetCount() - 1; i >= 0; --i) {
        if (planes[i] <= 0 || planes[i] > cells)
            planes.RemoveAt(i);
    }
}

// The first file of the folder, in the folder listing's order, whose name is prefix, anything, suffix.
QString FindFirstMatching(const QString& folder, const QString& prefix, const QString& suffix)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        // The length test keeps prefix and suffix from sharing characters: "a_b" starts with "a_"
        // and ends with "_b", but its 3 characters are fewer than the 4 needed.
        if (name.size() >= prefix.size() + suffix.size() && name.startsWith(prefix) && name.endsWith(suffix))
            return it.filePath();
    }
    return {};
}

} // namespace

TAmgSettings DefaultAmgSet(int32_t set)
{
    TAmgSettings amg;
    // A set that is neither pressure nor temperature keeps the structure's own initial values.
    if (set == CSolverSettings::kAmgPressure) {
        amg.tolerance = 0.0001;
    } else if (set == CSolverSettings::kAmgTemperature) {
        amg.maxRowSum = 0.45;
        amg.coarsenType = 8;
        amg.interpolationType = 10;
        amg.aggressiveLevels = 1;
    }
    return amg;
}

// Any run kind other than transient counts as steady. Serialize also compares against this number
// to recognize an automatic frequency in older files, so changing it changes how those files load.
int32_t DefaultSaveFrequency(int32_t runKind)
{
    return runKind == CSolverSettings::kRunTransient ? 10 : 100;
}

int32_t DefaultFilesToKeep(int32_t runKind)
{
    return runKind == CSolverSettings::kRunTransient ? 3 : 1;
}

CSolverSettings::CSolverSettings()
{
    SetDefaults();
}

// The document is set before SetDefaults runs, because the default run kind is taken from that
// document's profile.
CSolverSettings::CSolverSettings(CObject* document) : m_pDocument(document)
{
    SetDefaults();
}

void CSolverSettings::SetDefaults()
{
    // The owner is remembered here and put back at the end, so a reset leaves the settings
    // attached to the same document.
    CObject* const document = m_pDocument;
    // Set first, since the save frequency and the number of files to keep below are derived from
    // it. A profile value other than transient becomes steady.
    m_nRunKind = ServicesOf(document).Profile().GetDefaultValues().runKind == kRunTransient ? kRunTransient : kRunSteady;
    m_nConvectionMode = 0;
    m_nMaxIterations = 500;
    m_dConvergencePrecision = kDefaultPrecision;
    m_dTimeInterval = 1.0;
    SetConstantOnly(m_timeStep, 0.01);
    m_bCheckMethod = 0;
    m_bSecondOrder = 0;
    m_bProjection = 1;
    m_dSpareReal = 0.0;
    m_dBMultiplier = 1.0;
    m_dVelocityScale = 0.0;
    m_dFanUnderrelaxation = 0.2;
    // A tenth of the convergence precision, which must therefore be assigned before this line; the
    // heat and momentum precisions depend on it too.
    m_dInnerIterationPrecision = m_dConvergencePrecision * 0.1;
    m_dHeatSourceUnderrelaxation = 0.9;
    m_bLocalTimeStepping = 1;
    m_dCourantNumber = -1.0;
    m_bAutoHeatTransferScaling = 1;
    m_nSpareInt = 1;
    m_dHeatBlockMultiplier = 1.0;
    m_dHeatPrecision = m_dConvergencePrecision;
    m_dHtcRefTemperature = -1.0;
    m_dMinTemperature = 213.15;
    m_nCpuCores = 0;
    m_outputTimes.RemoveAll();
    m_bSaveListing = 0;
    // Only an extension is stored; the path getters combine it with the project path.
    m_strListingFile = QStringLiteral(".lst");
    for (int32_t& on : m_listCell)
        on = 1;
    for (int32_t& on : m_listFace)
        on = 0;
    m_nListingUnits = 0;
    m_nListingType = 1;
    for (TIntArray& planes : m_listPlanes)
        planes.RemoveAll();
    m_bSavePlot = 1;
    m_strPlotFile = QStringLiteral(".plt");
    const int32_t plot[kPlotCount] = {1, 1, 0, 0, 1, 0, 0, 0};
    std::copy(std::begin(plot), std::end(plot), m_plot);
    m_bSaveFields = 1;
    m_strFieldsFile = QStringLiteral(".fld");
    m_nSaveFrequency = DefaultSaveFrequency(m_nRunKind);
    m_bAutoSaveFrequency = 1;
    m_nFilesToKeep = DefaultFilesToKeep(m_nRunKind);
    m_bAutoFilesToKeep = 1;
    m_bRestart = 0;
    m_strRestartFile = QStringLiteral(".fld");
    m_b64Bit = 0;
    m_dGridZoneRatio = 8.0;
    SetDefaultAmg(0);
    m_bRefineImported = 1;
    m_bSingleTransientFile = 1;
    m_nMomentumIterations = 1;
    m_dMomentumPrecision = m_dConvergencePrecision * 10.0;
    m_pDocument = document;
}

// Replaces the sets from first to the last and leaves the earlier ones alone: 2 keeps sets 0 and
// 1. A negative first means all sets, and a first at or beyond the set count changes nothing.
void CSolverSettings::SetDefaultAmg(int32_t first)
{
    for (int32_t set = std::max(first, 0); set < kAmgSetCount; ++set)
        m_amg[set] = DefaultAmgSet(set);
}

// Stores only the newest layout but loads older ones as well. A new field needs a higher schema, a
// place in the storing half, and at the same place in the loading half a schema test with a value
// for older files.
void CSolverSettings::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nRunKind << m_nMaxIterations << m_dConvergencePrecision << m_dTimeInterval;
        WriteDependentProp(ar, m_timeStep);
        ar << m_bCheckMethod << m_bSecondOrder << m_bProjection << m_dSpareReal << m_dBMultiplier << m_dVelocityScale
           << m_dFanUnderrelaxation << m_dInnerIterationPrecision << m_bLocalTimeStepping << m_dCourantNumber
           << m_bAutoHeatTransferScaling << m_nSpareInt << m_dHeatBlockMultiplier << m_dHeatPrecision
           << m_dHtcRefTemperature << m_nCpuCores;
        WriteDoubleArray(ar, m_outputTimes);
        ar << m_bSaveListing << m_strListingFile;
        for (int32_t on : m_listCell)
            ar << on;
        for (int32_t on : m_listFace)
            ar << on;
        ar << m_nListingUnits << m_nListingType;
        for (const TIntArray& planes : m_listPlanes)
            WriteIntArray(ar, planes);
        ar << m_bSavePlot << m_strPlotFile;
        for (int32_t on : m_plot)
            ar << on;
        ar << m_bSaveFields << m_strFieldsFile << m_nSaveFrequency << m_bRestart << m_strRestartFile << m_b64Bit
           << m_dHeatSourceUnderrelaxation << m_nConvectionMode << m_dGridZoneRatio;
        for (const TAmgSettings& amg : m_amg)
            WriteAmgSet(ar, amg);
        ar << m_dMinTemperature << m_bRefineImported << m_nMomentumIterations << m_dMomentumPrecision
           << m_bSingleTransientFile;
        // Kept apart from the sets because files before schema 20 hold sets without this field;
        // putting it into WriteAmgSet would change the layout that ReadAmgSet expects.
        for (const TAmgSettings& amg : m_amg)
            ar << amg.coarseRelaxType;
        ar << m_bAutoSaveFrequency << m_nFilesToKeep << m_bAutoFilesToKeep;
        return;
    }

    // Loaded settings belong to the archive's document, which the path methods need later.
    m_pDocument = ar.m_pDocument;
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ar >> m_nRunKind >> m_nMaxIterations >> m_dConvergencePrecision;
    ReadTimeStepping(ar, schema);
    ar >> m_bCheckMethod >> m_bSecondOrder >> m_bProjection >> m_dSpareReal >> m_dBMultiplier >> m_dVelocityScale >>
        m_dFanUnderrelaxation >> m_dInnerIterationPrecision >> m_bLocalTimeStepping;
    // Schema 0 holds a 32-bit integer here. Reading a double instead would take bytes of the next
    // fields and shift everything after it.
    if (schema == 0) {
        int32_t courant = 0;
        ar >> courant;
        m_dCourantNumber = courant;
    } else {
        ar >> m_dCourantNumber;
    }
    ar >> m_bAutoHeatTransferScaling >> m_nSpareInt >> m_dHeatBlockMultiplier >> m_dHeatPrecision;
    // Older files have no such field, so nothing may be read for them. The explicit value also
    // replaces whatever the object held before loading.
    if (schema >= 4)
        ar >> m_dHtcRefTemperature;
    else
        m_dHtcRefTemperature = -1.0;
    if (schema >= 5)
        ar >> m_nCpuCores;
    else
        m_nCpuCores = 0;
    // Cleared for every schema, so that files before 4 load with no output times.
    m_outputTimes.RemoveAll();
    if (schema >= 4)
        ReadDoubleArray(ar, m_outputTimes);
    ReadOutputFiles(ar, schema);
    if (schema >= 6)
        ar >> m_b64Bit;
    else
        m_b64Bit = 0;
    if (schema >= 7)
        ar >> m_dHeatSourceUnderrelaxation;
    else
        m_dHeatSourceUnderrelaxation = 0.1;
    if (schema >= 8)
        ar >> m_nConvectionMode;
    else
        m_nConvectionMode = 0;
    if (schema >= 9)
        ar >> m_dGridZoneRatio;
    else
        m_dGridZoneRatio = 8.0;
    // Only these two schemas carry this extra byte; it is consumed to keep the following fields
    // aligned.
    if (schema == 11 || schema == 12) {
        uint8_t unused = 0;
        ar >> unused;
    }
    ReadAmgSets(ar, schema);
    if (schema >= 15)
        ar >> m_dMinTemperature;
    else
        m_dMinTemperature = 213.15;
    if (schema >= 16)
        ar >> m_bRefineImported;
    else
        m_bRefineImported = 1;
    if (schema >= 18) {
        ar >> m_nMomentumIterations >> m_dMomentumPrecision;
    } else {
        m_nMomentumIterations = 1;
        m_dMomentumPrecision = m_dConvergencePrecision * 0.1;
    }
    if (schema >= 19)
        ar >> m_bSingleTransientFile;
    else
        m_bSingleTransientFile = 1;
    // Must follow ReadAmgSets, which replaces whole sets with defaults where the file has none and
    // would overwrite a type read earlier.
    for (TAmgSettings& amg : m_amg) {
        if (schema >= 20)
            ar >> amg.coarseRelaxType;
        else
            amg.coarseRelaxType = 10;
    }
    if (schema >= 21) {
        ar >> m_bAutoSaveFrequency >> m_nFilesToKeep >> m_bAutoFilesToKeep;
    } else {
        m_bAutoFilesToKeep = 1;
        // Older files have no switch, so it is deduced. A transient run saved with frequency 10
        // counts as automatic; one with 25 does not and keeps 25.
        m_bAutoSaveFrequency = m_nSaveFrequency == DefaultSaveFrequency(m_nRunKind) ? 1 : 0;
    }

    // The stored switch has been read above to keep the position, but up to schema 10 its value is
    // overruled.
    if (schema <= 10)
        m_bProjection = 1;
    // Uses the loaded run kind, so an automatic frequency follows the current defaults rather than
    // the number in the file.
    if (m_bAutoSaveFrequency)
        m_nSaveFrequency = DefaultSaveFrequency(m_nRunKind);
    if (m_bAutoFilesToKeep)
        m_nFilesToKeep = DefaultFilesToKeep(m_nRunKind);
    // Values that the settings sheet no longer offers: every load gives them their working values.
    m_dHeatBlockMultiplier = 1.0;
    // Has to come after the convergence precision is loaded, since it copies that value.
    m_dHeatPrecision = m_dConvergencePrecision;
    m_bCheckMethod = 0;
    m_bSecondOrder = 0;
    m_bAutoHeatTransferScaling = 1;
    // The inner-iteration precision is the one value of this kind that is kept as stored: a
    // project reads back what it saved, and the task file already limits it to a tenth of the
    // convergence precision at most.
}

// The oldest files stored a number of equal steps; then a plain step with a word nobody reads; now
// a step that may follow a curve.
void CSolverSettings::ReadTimeStepping(CArchive& ar, uint32_t schema)
{
    if (schema < 2) {
        int32_t steps = 0;
        double step = 0.0;
        ar >> steps >> step;
        SetConstantOnly(m_timeStep, step);
        // The interval is rebuilt from the steps: 200 steps of 0.01 give 2.0. These files hold no
        // interval of their own.
        m_dTimeInterval = step * steps;
        return;
    }
    ar >> m_dTimeInterval;
    // From schema 12 the step is stored as a dependent value, either a constant or a curve; below
    // that it is a plain number, wrapped as a constant.
    if (schema >= 12) {
        ReadDependentProp(ar, m_timeStep);
        return;
    }
    double step = 0.0;
    int32_t unused = 0;
    // The second word is read only to move past it.
    ar >> step >> unused;
    SetConstantOnly(m_timeStep, step);
}

// The listing, plot and fields files with their switches and contents.
void CSolverSettings::ReadOutputFiles(CArchive& ar, uint32_t schema)
{
    ar >> m_bSaveListing >> m_strListingFile;
    for (int32_t& on : m_listCell)
        ar >> on;
    for (int32_t& on : m_listFace)
        ar >> on;
    ar >> m_nListingUnits >> m_nListingType;
    for (TIntArray& planes : m_listPlanes) {
        // Emptied first, so that no plane numbers from before the load remain.
        planes.RemoveAll();
        ReadIntArray(ar, planes);
    }
    ar >> m_bSavePlot >> m_strPlotFile;
    // The first files had no plots of heat-transfer coefficients and y+.
    const int32_t plotCount = schema < 2 ? kPlotH : kPlotCount;
    // Every switch gets a value: those the file holds are read, the rest are turned off. Reading
    // kPlotCount switches from a schema 0 or 1 file would run into the fields behind them.
    for (int32_t i = 0; i < kPlotCount; ++i) {
        if (i < plotCount)
            ar >> m_plot[i];
        else
            m_plot[i] = 0;
    }
    if (schema < 3) {
        int32_t unused = 0;
        ar >> unused;
    }
    ar >> m_bSaveFields >> m_strFieldsFile >> m_nSaveFrequency >> m_bRestart >> m_strRestartFile;
}

// None before schema 14, pressure and temperature up to 16, then all three.
void CSolverSettings::ReadAmgSets(CArchive& ar, uint32_t schema)
{
    const int32_t stored = schema < 14 ? 0 : (schema <= 16 ? 2 : kAmgSetCount);
    for (int32_t set = 0; set < stored; ++set)
        ReadAmgSet(ar, m_amg[set]);
    // Fills in the sets the file lacked. For schema 16, two sets are read and the third gets its
    // defaults; when all are stored this does nothing.
    SetDefaultAmg(stored);
}

QString CSolverSettings::ProjectPath() const
{
    // Asked anew on each call and not cached, so the file paths follow the project when its path
    // changes.
    return GetDocumentPathName(m_pDocument);
}

QString CSolverSettings::GetListingFilePath() const
{
    return ApplyPathPart(m_strListingFile, ProjectPath());
}

QString CSolverSettings::GetFieldsOutputPath() const
{
    return ApplyPathPart(m_strFieldsFile, ProjectPath());
}

QString CSolverSettings::GetRestartInputPath() const
{
    return ApplyPathPart(m_strRestartFile, ProjectPath());
}

QString CSolverSettings::GetPlotFilePath() const
{
    const QString path = ApplyPathPart(m_strPlotFile, ProjectPath());
    // Only a transient run with separate plot files needs a search; otherwise the path is used as
    // it stands, whether or not the file exists.
    if (!IsTransient() || m_bSingleTransientFile)
        return path;
    // One plot file per output time: "<path without extension>_<time>_sec<extension>".
    const QString marker = QStringLiteral("_*_sec");
    // Assumes an extension of three letters and its point. "run.plt" becomes "run_*_sec.plt",
    // which is split at the star into the prefix "run_" and the suffix "_sec.plt";
    // "run_0.5_sec.plt" then matches.
    const QFileInfo pattern(path.left(path.size() - 4) + marker + path.right(4));
    const QString name = pattern.fileName();
    const qsizetype at = name.lastIndexOf(marker);
    if (at < 0)
        return path; // the last four characters held a folder separator: no name to vary
    const QString found = FindFirstMatching(pattern.path(), name.left(at + 1), name.mid(at + 2));
    // With several matches the folder listing decides which one is returned, not the output time.
    // Without a match the caller gets the plain path.
    return found.isEmpty() ? path : found;
}

void CSolverSettings::SetListingFilePath(const QString& path)
{
    // Stores a part measured against the current project path, the counterpart of ApplyPathPart in
    // the getter. The document must therefore be set before a path is assigned.
    m_strListingFile = GetDifferingPathPart(path, ProjectPath());
}

void CSolverSettings::SetPlotFilePath(const QString& path)
{
    m_strPlotFile = GetDifferingPathPart(path, ProjectPath());
}

void CSolverSettings::SetFieldsOutputPath(const QString& path)
{
    m_strFieldsFile = GetDifferingPathPart(path, ProjectPath());
}

void CSolverSettings::SetRestartInputPath(const QString& path)
{
    m_strRestartFile = GetDifferingPathPart(path, ProjectPath());
}

// Plane numbers count from 1, and the lists are in the order x, y, z. Calling it after the grid
// shrinks drops planes that no longer exist; they do not come back when the grid grows again.
void CSolverSettings::ValidateListingPlanes(int32_t cellsX, int32_t cellsY, int32_t cellsZ)
{
    KeepPlanesWithin(m_listPlanes[0], cellsX);
    KeepPlanesWithin(m_listPlanes[1], cellsY);
    KeepPlanesWithin(m_listPlanes[2], cellsZ);
}
