/*
 * Writes the two files that steer a solver run: the task file and "amg.in" beside it.
 * WriteTaskFile saves them in that order, each through fx::SafeSave with a body function that puts
 * a CSolverOutput and a CSolverLines on the device, writes its blocks and ends with Finish. The
 * blocks translate the document's global and solver settings into the solver's own codes, flags
 * and defaults. Before a block, SetSubject names the part being written, and Fail reports a
 * setting that cannot be written.
 */
#include "solver/TaskFile.h"

#include "solver/ElementQueries.h"
#include "solver/SolverInputServices.h"
#include "solver/SolverLines.h"
#include "solver/SolverRunClock.h"
#include "solver/SolverTables.h"

#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/PreprocModelData.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/Versions.h"
#include "platform/SafeSave.h"

#include <QtCore/QFileDevice>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <array>
#include <cstdio>

namespace {

void WriteVersionLines(CSolverLines& lines, const IProgramInstallation& program)
{
    const TComponentPaths paths = program.GetComponentPaths();
    const std::array<std::pair<uint32_t, const char*>, 3> versions = {{
        {program.GetProgramVersion(), "Fernix Version"},
        {GetFileVersion(paths.quandrel), "Quandrel Version"},
        {GetFileVersion(paths.solver), "Solver Version"},
    }};
    for (const auto& [version, name] : versions) {
        // These lines are built by hand with the value in front and the name behind, and go out
        // through Raw with an explicit length. The program states its own version, while the other
        // two are read from the component files.
        const QByteArray line = "  " + FormatVersionNumber(version).toLatin1() + "           " + name + "\n";
        lines.Raw(std::string_view(line.constData(), static_cast<size_t>(line.size())));
    }
}

char Letter(int32_t on)
{
    return on ? 'T' : 'F';
}

// The solver's code of a list position of the AMG page; -1 for a position outside the list.
template <size_t N>
int32_t AmgCode(const std::array<int32_t, N>& codes, int32_t position)
{
    // N comes from the table itself, so the bound follows when a code is added.
    return position >= 0 && static_cast<size_t>(position) < N ? codes[static_cast<size_t>(position)] : -1;
}

// The settings store a position in these tables, not the code, so the order matters as much as the
// values: an entry put in the middle would change the meaning of positions already stored.
// Position 12 here stands for code 21, and position 10 of kRelaxCodes for code 9.
constexpr std::array<int32_t, 14> kCoarsenCodes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 22};
constexpr std::array<int32_t, 2> kCycleCodes = {1, 2};
constexpr std::array<int32_t, 11> kRelaxCodes = {0, 1, 2, 3, 4, 5, 6, 8, 17, 18, 9};
constexpr std::array<int32_t, 12> kInterpCodes = {0, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14};
constexpr std::array<int32_t, 4> kAggInterpCodes = {1, 2, 3, 4};

template <size_t N>
void WriteAmgCode(CSolverLines& lines, const std::array<int32_t, N>& codes, int32_t position, const char* keyword)
{
    const int32_t code = AmgCode(codes, position);
    // A position outside the table is reported rather than written as -1. Position 14 of the 14
    // coarsening codes, for example, is named as outside 0-13.
    if (code < 0)
        lines.Fail(QStringLiteral("the list position %1 of \"%2\" is outside 0-%3; choose the setting again in "
                                  "the Solver Settings.")
                       .arg(position)
                       .arg(QString::fromLatin1(keyword))
                       .arg(N - 1));
    lines.Int(code, keyword);
}

void WriteAmgBlock(CSolverLines& lines, const TAmgSettings& amg, bool transient)
{
    lines.Raw("#------------------------------------------\n");
    lines.Flag(amg.useAmg != 0, "Use AMG");
    lines.Flag(amg.usePreconditioner != 0, "Use As Preconditioner");
    lines.Real(amg.tolerance, "Tolerance");
    // In a transient run the limit is fixed at 100 and the user's setting is not used.
    lines.Int(transient ? 100 : amg.maxIterations, "Max Iters");
    lines.Int(amg.maxLevels, "Max Levels");
    lines.Int(amg.maxCoarseSize, "Max Coarse Size");
    lines.Real(amg.strongThreshold, "Strong Threshold");
    lines.Real(amg.maxRowSum, "Max Row Sum");
    WriteAmgCode(lines, kCoarsenCodes, amg.coarsenType, "Coarsen Type");
    WriteAmgCode(lines, kCycleCodes, amg.cycleType, "Cycle Type");
    lines.Int(amg.sweeps, "Num Sweeps");
    WriteAmgCode(lines, kRelaxCodes, amg.relaxType, "Relax Type");
    // The coarsest level picks from the same relaxation table as the other levels, so a change to
    // that table touches both settings.
    WriteAmgCode(lines, kRelaxCodes, amg.coarseRelaxType, "Coarse Relax Type");
    WriteAmgCode(lines, kInterpCodes, amg.interpolationType, "Interp Type");
    lines.Int(amg.aggressiveLevels, "Agg Num Levels");
    WriteAmgCode(lines, kAggInterpCodes, amg.aggressiveInterpolationType, "Agg Interp Type");
    lines.Int(amg.aggressivePaths, "Agg Num Paths");
}

void WriteAmgFile(QFileDevice& file, const CSolverSettings& s, bool transient)
{
    // The names must stand in the order of the sets in m_amg, because the loop uses one index for
    // both; a wrong order would put the wrong set in an error message.
    static const char* const kSetNames[CSolverSettings::kAmgSetCount] = {"p AMG", "T AMG", "V AMG"};
    CSolverOutput output(file);
    CSolverLines lines(output);
    for (int32_t set = 0; set < CSolverSettings::kAmgSetCount; ++set) {
        lines.SetSubject(QStringLiteral("the multigrid set \"%1\"").arg(QLatin1String(kSetNames[set])));
        WriteAmgBlock(lines, s.m_amg[set], transient);
    }
    output.Finish();
}

// Writes the main block of the task file, one line per value in a fixed order. Much of it is not a
// plain copy: some flags are inverted, list choices are moved to codes that start at 1, -1 asks
// for an automatic value, and some settings are replaced when another one overrules them.
void WriteRunControls(CSolverLines& lines, CFernixDoc& doc, const CGlobalSettings& g, const CSolverSettings& s)
{
    lines.Int(23, "VersionNumber");
    lines.Int(2, "GUI type");
    lines.Flag(s.m_nListingUnits == 0, "SIunits");
    lines.Flag(s.m_bRestart != 0, "ReadFields");
    lines.Flag(s.m_bSaveFields != 0, "WriteFields");
    lines.Flag(s.m_bSaveListing != 0, "PrintFields");
    lines.Flag(s.m_bSavePlot != 0, "PreGraphics");
    lines.Flag(doc.HasSubmodelBoundary(), "ReadSbdFile");
    lines.Flag(IsBatchNetworkRun(), "Full_History");
    lines.Int(0, "AdvDiag");
    // The stored switches say what is solved and these flags say what is left out, so both are
    // inverted: heat transfer off gives Only_Dyn, flow off gives Only_Heat.
    lines.Flag(g.m_bHeatTransfer == 0, "Only_Dyn");
    lines.Flag(g.m_bFlow == 0, "Only_Heat");
    int32_t radiation = 0;
    // Radiation counts only together with heat transfer. Model 0 is written as 1 and model 1 as 2;
    // another model number gives 0, the same as no radiation.
    if (g.m_bHeatTransfer && g.m_bRadiation)
        radiation = g.m_nRadiationModel == 0 ? 1 : g.m_nRadiationModel == 1 ? 2 : 0;
    lines.Int(radiation, "Radiation");
    const double extent = doc.GetModelData().GetExtent();
    // Patch sizes are stored relative to the model's extent: 0.05 with an extent of 2 is written
    // as 0.1.
    lines.Real(g.m_dEnclosurePatchSize * extent, "Patch_Size_Ext");
    lines.Real(g.m_dInteriorPatchSize * extent, "Patch_Size_Int");
    lines.Real(g.m_dRadiationDamping, "Demp_Rad_T");
    // Kinds 0 to 2 become 1 to 3, and a number outside that range becomes 4.
    lines.Int(g.m_nMediumKind >= 0 && g.m_nMediumKind <= 2 ? g.m_nMediumKind + 1 : 4, "Med");
    lines.Int(s.m_nMaxIterations, "MIter");
    lines.Int(s.m_nConvectionMode, "ConvectionMode");
    lines.Flag(s.m_bAutoHeatTransferScaling != 0, "Auto_HT_Scale");
    // Automatic scaling overrules the user's multiplier with 1. One value feeds both lines below,
    // so they cannot differ.
    const double heatBlock = s.m_bAutoHeatTransferScaling ? 1.0 : s.m_dHeatBlockMultiplier;
    lines.Real(heatBlock, "MIterHeatBlk");
    lines.Real(heatBlock, "Time_mult");
    lines.Int(s.m_nSaveFrequency, "SaveFrqn");
    lines.Int(s.m_nFilesToKeep, "FilesKeep");
    // Another inverted setting: 0 is written as 1, and a nonzero value as 0.
    lines.Int(s.m_bCheckMethod == 0 ? 1 : 0, "CheckMethod");
    const double precision = s.m_dConvergencePrecision;
    lines.Real(precision, "ConvergPrec");
    const double inner = s.m_dInnerIterationPrecision;
    // The inner iterations must be at least ten times finer than the outer ones. With precision
    // 1e-3, an inner value of 5e-4 (ratio 2) is replaced by 1e-4, while 1e-5 (ratio 100) is kept.
    lines.Real(precision / inner < 10.0 ? precision * 0.1 : inner, "IntIterPrec");
    // With automatic scaling the heat equation shares the general precision, and its own setting
    // is ignored.
    lines.Real(s.m_bAutoHeatTransferScaling ? precision : s.m_dHeatPrecision, "Prec_heat");
    lines.Int(s.m_nMomentumIterations, "NIterADI");
    lines.Real(s.m_dMomentumPrecision, "PrecADI");
    lines.Flag(s.m_nRunKind == CSolverSettings::kRunSteady, "Steady");
    lines.Real(s.m_dTimeInterval, "TimeInterval");
    // The writer keeps only views of its keywords; string literals outlive it, a temporary string
    // would not.
    CSolverTableWriterImpl timeStep = CSolverTableWriterImpl::Named(lines, "TStep", "Time", "TimeStep");
    WriteTimeStepTable(s.m_timeStep, timeStep);
    // Exactly -1 means automatic, and the document then supplies the number. The same value goes
    // into both lines below.
    const double courant = s.m_dCourantNumber == -1.0 ? doc.GetAutoCourantNumber() : s.m_dCourantNumber;
    lines.Real(courant, "CurNum_0");
    lines.Real(courant, "CurNum_1");
    lines.Int(10, "CurItr_0");
    lines.Int(20, "CurItr_1");
    lines.Flag(s.m_bLocalTimeStepping != 0, "TauLocal");
    lines.Flag(s.m_bSecondOrder != 0, "Second");
    lines.Flag(false, "bDerv3");
    lines.Flag(false, "bExtr3");
    lines.Flag(s.m_bProjection != 0, "Project");
    lines.Flag(true, "ImplPredict");
    // The fan setting is used only when RootElementsHoldFanCurve finds a curve; otherwise the
    // factor is a neutral 1.
    lines.Real(RootElementsHoldFanCurve(doc) ? s.m_dFanUnderrelaxation : 1.0, "A_dpdt");
    lines.Real(s.m_dBMultiplier, "B_mult");
    lines.Real(s.m_dVelocityScale, "V_scale");
    lines.Real(g.m_dGasMolarMass, "Mm_GAS");
    // The flag is set for a gas that is not monatomic, the reverse of the stored switch.
    lines.Flag(g.m_bMonatomicGas == 0, "Euken_GAS");
    lines.Real(g.m_dGasSigma, "Sigma_GAS");
    lines.Real(g.m_dGasEpsilonK, "EpsilonK_GAS");
    lines.Real(g.m_dRelativeHumidity, "RelHum_GAS");
    CSolverTableWriterImpl viscosity = CSolverTableWriterImpl::Named(lines, "Vis_FLUID", "Temperature", "Value");
    WriteDependentPropTable(g.m_viscosity, viscosity, false);
    lines.Real(g.m_dFluidConductivity, "Lam_FLUID");
    // Only medium kind 0 takes the gas value; the other kinds take the liquid one.
    lines.Real(g.m_nMediumKind == 0 ? g.m_dGasHeatCapacity : g.m_dLiquidHeatCapacity, "HeatCapacity");
    CSolverTableWriterImpl density = CSolverTableWriterImpl::Named(lines, "Rho_FLUID", "Temperature", "Value");
    WriteDependentPropTable(g.m_density, density, false);
    lines.Real(g.m_dRefPressure, "P_level");
    lines.Real(g.m_dRefTemperature, "T_level");
    // As with the Courant number, -1 asks the document for its default.
    lines.Real(s.m_dHtcRefTemperature == -1.0 ? doc.GetDefaultHtcRefTemperature() : s.m_dHtcRefTemperature,
               "T_ref_for_HTC");
    lines.Real(s.m_dMinTemperature, "T_minimum");
    lines.Real(g.m_gravity.x, "g_x");
    lines.Real(g.m_gravity.y, "g_y");
    lines.Real(g.m_gravity.z, "g_z");
    const int32_t model = g.m_nTurbulenceModel;
    // Models 0 to 5 are written as 1 to 6. 0 stands for no turbulence and also for a model number
    // outside the list.
    lines.Int(g.m_bTurbulent && model >= 0 && model <= 5 ? model + 1 : 0, "TurbModel");
    lines.Real(g.m_dTurbulentPrandtl, "Pr_t");
    lines.Real(g.m_dConstantC, "Turb_AM_C");
    lines.Real(1.0, "Turb_kM_C");
    lines.Real(g.m_dUnderrelaxation, "Damper");
    // The differential model has a turbulence level of its own. The choice looks at the model
    // alone, even when turbulence is switched off.
    lines.Real(model == CGlobalSettings::kTurbDifferential ? g.m_dTurbulenceLevelDiff : g.m_dTurbulenceLevel,
               "Turb_level");
    lines.Real(s.m_dHeatSourceUnderrelaxation, "Damper HSRC");
    lines.Flag(g.m_nCoarseGridVersion != 0, "TurbCoarseGrid");
    lines.Real(g.m_dSAInnerIterations, "SA IntIter");
    lines.Real(g.m_dSATimeScale, "SA Time Scale");
}

void WriteSelections(CSolverLines& lines, const CSolverSettings& s)
{
    using S = CSolverSettings;
    const int32_t* p = s.m_plot;
    char plot[64];
    // Only the place of a letter tells what it stands for. kPlotV and kPlotQ each fill three
    // places, so eight switches give twelve letters. The whole line is 32 characters and fits the
    // buffer.
    std::snprintf(plot, sizeof plot, "%c%c%c%c%c%c%c%c%c%c%c%c           PlotVars\n", Letter(p[S::kPlotP]),
                  Letter(p[S::kPlotV]), Letter(p[S::kPlotV]), Letter(p[S::kPlotV]), Letter(p[S::kPlotT]),
                  Letter(p[S::kPlotK]), Letter(p[S::kPlotVt]), Letter(p[S::kPlotQ]), Letter(p[S::kPlotQ]),
                  Letter(p[S::kPlotQ]), Letter(p[S::kPlotH]), Letter(p[S::kPlotYPlus]));
    lines.Raw(plot);
    const int32_t* c = s.m_listCell;
    const int32_t* f = s.m_listFace;
    char list[64];
    // Seven letters come from the cell switches, one each; the three face switches then fill three
    // places each, which makes sixteen.
    std::snprintf(list, sizeof list, "%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c%c       ListVars\n", Letter(c[S::kListP]),
                  Letter(c[S::kListVx]), Letter(c[S::kListVy]), Letter(c[S::kListVz]), Letter(c[S::kListT]),
                  Letter(c[S::kListK]), Letter(c[S::kListVt]), Letter(f[S::kFaceYPlus]), Letter(f[S::kFaceYPlus]),
                  Letter(f[S::kFaceYPlus]), Letter(f[S::kFaceH]), Letter(f[S::kFaceH]), Letter(f[S::kFaceH]),
                  Letter(f[S::kFaceT]), Letter(f[S::kFaceT]), Letter(f[S::kFaceT]));
    lines.Raw(list);
}

// Writes two numbers side by side without a keyword, which is why the line goes through Raw.
void WritePair(CSolverLines& lines, int32_t first, int32_t second)
{
    const QByteArray line = FormatInt8(first) + FormatInt8(second) + '\n';
    lines.Raw(std::string_view(line.constData(), static_cast<size_t>(line.size())));
}

void WriteListSpecs(CSolverLines& lines, const CSolverSettings& s)
{
    // The count line comes first, so the planes of all three axes are summed before one is
    // written. Planes 4 and 7 on axis 0 and plane 2 on axis 2 give the count 3 and the pairs 1 4,
    // 1 7 and 3 2. With no planes chosen the count is 0 and no pair follows.
    if (s.m_bSaveListing && s.m_nListingType == 1) {
        int32_t total = 0;
        for (const TIntArray& planes : s.m_listPlanes)
            total += planes.GetCount();
        lines.Int(total, "NumListSpecs");
        for (int32_t axis = 0; axis < 3; ++axis)
            for (const int32_t plane : s.m_listPlanes[axis])
                WritePair(lines, axis + 1, plane);
        return;
    }
    // Every other case, a run without a listing included, still writes one pair.
    lines.Int(1, "NumListSpecs");
    WritePair(lines, 3, 0);
}

void WriteOutputTimes(CSolverLines& lines, const CSolverSettings& s, bool transient)
{
    lines.Flag(s.m_bSingleTransientFile != 0, "TimeSingleFile");
    // A steady run writes a count of 0 even when the settings still hold output times.
    if (!transient) {
        lines.Int(0, "NumOutTimes");
        return;
    }
    lines.Int(s.m_outputTimes.GetCount(), "NumOutTimes");
    for (const double time : s.m_outputTimes)
        lines.Real(time, "(seconds)");
}

void WriteTaskBody(QFileDevice& file, CFernixDoc& doc)
{
    const CGlobalSettings* g = doc.GetGlobalSettings();
    const CSolverSettings* s = doc.GetSolverSettings();
    CSolverOutput output(file);
    CSolverLines lines(output);
    // The code below dereferences both pointers, so it counts on Fail not returning.
    if (!g || !s)
        lines.Fail(QStringLiteral("the project has no global or solver settings."));
    lines.Raw("# Task File\n");
    WriteTaskFileHeader(doc, lines);
    // the task file's own, after the header the three files share
    WriteVersionLines(lines, doc.Services().Installation());
    // The header puts back the subject it found, so the run settings have to be named here for
    // their own messages.
    lines.SetSubject(QStringLiteral("the run settings"));
    WriteRunControls(lines, doc, *g, *s);
    WriteSelections(lines, *s);
    WriteListSpecs(lines, *s);
    WriteOutputTimes(lines, *s, doc.IsTransient());
    output.Finish();
}

} // namespace

void WriteTaskFileHeader(CFernixDoc& doc, CSolverLines& lines)
{
    // The time text is made once and kept in the document, so files written later with this header
    // carry the same time. To get a new time, the text must be cleared or set before the first of
    // them.
    if (doc.GetRunTimeText().isEmpty())
        doc.SetRunTimeText(FormatRunTime(SolverNow()));
    // The caller's subject is saved and put back at the end, so that messages after the header
    // name the caller's part again.
    const TSolverSubject subject = lines.GetSubject();
    lines.SetSubject(QStringLiteral("the header"));
    lines.Text(QStringLiteral("# Project: \"%1\"").arg(doc.GetPathName()), "project path");
    lines.Text(QStringLiteral("# OnGoSave: \"%1\"").arg(doc.GetSolverRunPath()), "saved project path");
    const QString version = doc.Services().Installation().GetProgramVersionText();
    lines.Text(QStringLiteral("# Version: %1; %2").arg(version, doc.GetRunTimeText()), "version line");
    lines.SetSubject(subject);
}

QString AmgFilePath(const QString& taskPath)
{
    // The name is fixed, so task files in one folder share a single "amg.in" and the last one
    // written wins.
    return QFileInfo(taskPath).dir().filePath(QStringLiteral("amg.in"));
}

bool WriteTaskFile(CFernixDoc& doc, const QString& path, QString* error)
{
    // When the task file fails, "amg.in" is not touched. When only the second save fails, the
    // result is false although the new task file is already in place.
    if (!fx::SafeSave(path, [&](QFileDevice& file) { WriteTaskBody(file, doc); }, error))
        return false;
    // There is no null check here: missing settings make WriteTaskBody call Fail, so the first
    // save is expected to have ended the function already.
    const CSolverSettings* s = doc.GetSolverSettings();
    const bool transient = doc.IsTransient();
    return fx::SafeSave(AmgFilePath(path), [&](QFileDevice& file) { WriteAmgFile(file, *s, transient); }, error);
}
