/*
 * Implements three solver pages that each write a kind of output file: listing, plot and restart.
 * They share a base that handles the save box, the path field and the Browse button. Each page
 * copies the settings into members in OnInitDialog, exchanges them with the controls in
 * DoDataExchange and stores them in ApplyChanges. Click handlers read the controls directly,
 * because the members are only as fresh as the last exchange. The exception is the listing page's
 * plane lists, which the handlers edit in m_planes and the list box merely displays.
 */
#include "solver/ui/SSOutputPages.h"

#include "dialogs/UpDownArrows.h"
#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ListControls.h"
#include "platform/StringTable.h"
#include "solver/ui/SSSteadyPage.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

#include <algorithm>

namespace {

// Does nothing when the page has no such control or the control is not a button.
void SetChecked(QWidget* page, int id, bool checked)
{
    if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(page, id)))
        box->setChecked(checked);
}

} // namespace

// ---- The file rows ---------------------------------------------------------------------------------

CSSFilePageBase::CSSFilePageBase(uint32_t templateId, const QString& title, CFernixDoc& doc, uint32_t filterId)
    : CSSPageBase(templateId, title, doc), m_filterId(filterId)
{
    MapCommand(kBrowse, [this] { OnBrowse(); });
}

void CSSFilePageBase::BuildFileRows(CDlgBuilder& b, const QString& saveText)
{
    b.CheckBox(kSave, saveText);
    b.BeginRow();
    b.Edit(kPath);
    b.Button(kBrowse, QStringLiteral("&Browse..."));
    b.EndRow();
}

void CSSFilePageBase::ExchangeFile(CDataExchange& dx)
{
    DDX_Check(dx, kSave, m_bSave);
    DDX_Text(dx, kPath, m_strPath);
}

// Keeps the path twice: m_strPath follows the edit field through ExchangeFile, while
// m_strShownPath stays as the path first shown. Pages call this before the dialog is set up.
void CSSFilePageBase::SetShownPath(const QString& path)
{
    m_strPath = path;
    m_strShownPath = path;
}

bool CSSFilePageBase::IsSaveChecked() const
{
    return IsDlgButtonChecked(this, kSave);
}

// Changes the edit field only; m_strPath picks the choice up at the next exchange. An empty answer
// leaves the typed path alone.
void CSSFilePageBase::OnBrowse()
{
    const QString chosen = GetAppFacade().PromptSaveFileName(LoadString(m_filterId), GetDlgItemText(kPath));
    if (!chosen.isEmpty())
        SetDlgItemText(kPath, chosen);
}

// ---- Listing ------------------------------------------------------------------------------------------

namespace {

// The order X, Y, Z is also the index into m_cells, m_planes and m_selected, and the radio group's
// index is used as that axis number directly.
constexpr int kAxisIds[3] = {CSSListingPage::kAxisX, CSSListingPage::kAxisY, CSSListingPage::kAxisZ};
// %1 takes the cell count of the axis. BuildTemplate fills in 0, and OnInitDialog sets the real
// count once it is known.
const char* const kAxisFormats[3] = {"&X - %1 Planes", "&Y - %1 Planes", "&Z - %1 Planes"};
// Controls that depend on the save box alone. The list ends with -1.
constexpr int kListingFileIds[] = {CSSFilePageBase::kPath, CSSFilePageBase::kBrowse, CSSListingPage::kUnitsSI,
                                   CSSListingPage::kUnitsBritish, CSSListingPage::kVolume, CSSListingPage::kPlanes,
                                   10564, 10588, 10608, 10559, 10609, 10610, 10611, 10602, 10557, 10615, -1};
// Controls that need both the save box and the Planes type. Add, Remove and Remove All are left
// out because they also depend on how many planes are listed; EnableControls sets them one by one.
constexpr int kPlaneIds[] = {CSSListingPage::kAxisX, CSSListingPage::kAxisY, CSSListingPage::kAxisZ,
                             CSSListingPage::kPlane, CSSListingPage::kPlaneSpin, CSSListingPage::kSelected,
                             CSSListingPage::kAddAll, -1};

} // namespace

CSSListingPage::CSSListingPage(CFernixDoc& doc) : CSSFilePageBase(kTemplateId, QStringLiteral("Listing File"), doc, 558)
{
    MapCommand(kSave, [this] { EnableControls(); });
    MapCommand(kVolume, [this] { EnableControls(); });
    MapCommand(kPlanes, [this] { EnableControls(); });
    for (const int id : kAxisIds)
        MapCommand(id, [this] { OnAxisChosen(); });
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kAddAll, [this] { OnAddAll(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    // Remembers the selected row per axis, so that switching from X to Y and back can restore it.
    MapNotify(kSelected, LBN_SELCHANGE, [this] { m_selected[m_nAxis] = SelectedPosition(); });
}

void CSSListingPage::BuildTemplate(CDlgBuilder& b)
{
    BuildFileRows(b, QStringLiteral("&Save Listing File "));
    b.BeginRow();
    b.BeginGroup(IDC_STATIC, QStringLiteral("&Cell Variables"));
    const char* const cellTexts[7] = {"P", "T", "Vt", "k", "Vx", "Vy", "Vz"};
    for (int i = 0; i < 7; ++i)
        b.CheckBox(kCellIds[i], QString::fromLatin1(cellTexts[i]));
    b.EndGroup();
    b.BeginColumn();
    b.BeginGroup(IDC_STATIC, QStringLiteral("&Face Variables"));
    const char* const faceTexts[3] = {"T", "h", "y+"};
    for (int i = 0; i < 3; ++i)
        b.CheckBox(kFaceIds[i], QString::fromLatin1(faceTexts[i]));
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Output Units"));
    b.Radio(kUnitsSI, QStringLiteral("S&I"), ERadio::kFirstInGroup);
    b.Radio(kUnitsBritish, QStringLiteral("&British"));
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Listing Type"));
    b.Radio(kVolume, QStringLiteral("&Volume"), ERadio::kFirstInGroup);
    b.Radio(kPlanes, QStringLiteral("&Planes"));
    b.EndGroup();
    b.EndColumn();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Plane Direction"));
    for (int axis = 0; axis < 3; ++axis)
        b.Radio(kAxisIds[axis], QString::fromLatin1(kAxisFormats[axis]).arg(0),
                axis == 0 ? ERadio::kFirstInGroup : ERadio::kInGroup);
    b.BeginRow();
    b.Label(IDC_STATIC, QStringLiteral("Pla&ne:"));
    b.Edit(kPlane);
    b.Add(kPlaneSpin, new CUpDownArrows(Qt::Vertical));
    b.EndRow();
    b.BeginRow();
    b.Button(kAdd, QStringLiteral("&Add"));
    b.Button(kAddAll, QStringLiteral("Add All"));
    b.EndRow();
    b.BeginRow();
    b.Button(kRemove, QStringLiteral("&Remove"));
    b.Button(kRemoveAll, QStringLiteral("Remove All"));
    b.EndRow();
    b.Label(IDC_STATIC, QStringLiteral("&Selected:"));
    b.ListBox(kSelected);
    b.EndGroup();
    b.EndRow();
}

// Fills m_cells with the cell count of each axis, which bounds the plane numbers. When no grid has
// been counted yet, the grid is built first and the counts are collected again.
void CSSListingPage::CountCells()
{
    IGridPipeline& pipeline = GetDocument().GetGridPipeline();
    TGridCellCounts counts;
    pipeline.CollectCellCounts(counts);
    if (counts.gridCount == 0) {
        pipeline.RebuildAll();
        pipeline.GetSolverGrid(true);
        pipeline.CollectCellCounts(counts);
    }
    // Takes the first entry of each axis. A missing or negative count becomes 0, and with 0 cells
    // no plane can be added.
    for (int axis = 0; axis < 3; ++axis)
        m_cells[axis] = counts.cells[axis].empty() ? 0 : std::max(0, counts.cells[axis].front());
}

bool CSSListingPage::OnInitDialog()
{
    const CSolverSettings& s = Settings();
    m_nUnits = s.m_nListingUnits;
    m_nType = s.m_nListingType;
    m_bSave = s.m_bSaveListing;
    SetShownPath(s.GetListingFilePath());
    std::copy(std::begin(s.m_listCell), std::end(s.m_listCell), m_cell);
    std::copy(std::begin(s.m_listFace), std::end(s.m_listFace), m_face);
    // Has to come before the pruning below, which takes the counts as its limits.
    CountCells();
    // The page prunes its own copy: the stored lists change only on OK.
    CSolverSettings pruned;
    for (int axis = 0; axis < 3; ++axis)
        pruned.m_listPlanes[axis] = s.m_listPlanes[axis];
    pruned.ValidateListingPlanes(m_cells[0], m_cells[1], m_cells[2]);
    for (int axis = 0; axis < 3; ++axis) {
        m_planes[axis] = pruned.m_listPlanes[axis];
        m_selected[axis] = 0;
    }
    if (!CSSFilePageBase::OnInitDialog())
        return false;
    for (int axis = 0; axis < 3; ++axis)
        SetDlgItemText(kAxisIds[axis], QString::fromLatin1(kAxisFormats[axis]).arg(m_cells[axis]));
    if (auto* spin = GetDlgItemAs<CUpDownArrows>(kPlaneSpin))
        spin->SetStepHandler([this](int step) { OnPlaneSpin(step); });
    // The page opens on the X axis with plane 1, whatever axis was in use before.
    SetRadioGroupIndex(this, kAxisX, 0);
    SetDlgItemText(kPlane, QStringLiteral("1"));
    ShowAxis(0);
    return true;
}

// The plane lists take no part in the exchange; the button handlers have already changed m_planes.
void CSSListingPage::DoDataExchange(CDataExchange& dx)
{
    ExchangeFile(dx);
    for (int i = 0; i < 7; ++i)
        DDX_Check(dx, kCellIds[i], m_cell[i]);
    for (int i = 0; i < 3; ++i)
        DDX_Check(dx, kFaceIds[i], m_face[i]);
    // Each radio group is named by its first button, so kUnitsSI and kVolume must stay the ones
    // marked kFirstInGroup in BuildTemplate.
    DDX_Radio(dx, kUnitsSI, m_nUnits);
    DDX_Radio(dx, kVolume, m_nType);
}

void CSSListingPage::ApplyChanges()
{
    CSolverSettings& s = Settings();
    s.m_nListingUnits = m_nUnits;
    s.m_nListingType = m_nType;
    s.m_bSaveListing = m_bSave;
    // An unedited path is not written back, so merely closing the page with OK does not turn the
    // shown path into a stored one.
    if (IsPathEdited())
        s.SetListingFilePath(m_strPath);
    std::copy(std::begin(m_cell), std::end(m_cell), s.m_listCell);
    std::copy(std::begin(m_face), std::end(m_face), s.m_listFace);
    for (int axis = 0; axis < 3; ++axis)
        s.m_listPlanes[axis] = m_planes[axis];
}

// m_nAxis must be set first: both calls below use it to pick the list and the cell count.
void CSSListingPage::ShowAxis(int axis)
{
    m_nAxis = axis;
    FillPlaneList();
    EnableControls();
}

void CSSListingPage::FillPlaneList()
{
    auto* list = GetDlgItemAs<QListWidget>(kSelected);
    if (!list)
        return;
    const TIntArray& planes = m_planes[m_nAxis];
    list->clear();
    for (const int32_t plane : planes)
        list->addItem(QString::number(plane));
    // The clamp covers a remembered row that is -1 or past the end. An empty list is skipped,
    // since its upper bound would be -1, below the lower bound 0, which std::clamp does not allow.
    if (!planes.IsEmpty())
        list->setCurrentRow(std::clamp(m_selected[m_nAxis], 0, planes.GetCount() - 1));
}

int CSSListingPage::SelectedPosition() const
{
    const auto* list = GetDlgItemAs<QListWidget>(kSelected);
    return list ? list->currentRow() : -1;
}

// Works in three layers: the save box enables the file controls, the Planes type adds the plane
// controls, and the length of the current list decides the buttons. It must run after every change
// to the save box, the type, the axis or the list.
void CSSListingPage::EnableControls()
{
    const bool save = IsSaveChecked();
    EnableDlgItems(this, kListingFileIds, save);
    const bool planes = save && IsDlgButtonChecked(this, kPlanes);
    EnableDlgItems(this, kPlaneIds, planes);
    const int32_t count = m_planes[m_nAxis].GetCount();
    // The handlers keep plane numbers distinct and within the grid, so a list as long as the cell
    // count is full. With 10 cells, Add goes off at the tenth plane.
    EnableDlgItem(this, kAdd, planes && count < m_cells[m_nAxis]);
    EnableDlgItem(this, kRemove, planes && count > 0);
    EnableDlgItem(this, kRemoveAll, planes && count > 0);
}

void CSSListingPage::OnAxisChosen()
{
    const int index = GetRadioGroupIndex(this, kAxisX);
    if (index >= 0 && index < 3)
        ShowAxis(index);
}

// Text that is not a number counts as 1 before the step is applied, so stepping up by 1 from "abc"
// shows 2 on an axis with at least two cells.
void CSSListingPage::OnPlaneSpin(int step)
{
    bool ok = false;
    int plane = GetDlgItemText(kPlane).trimmed().toInt(&ok);
    if (!ok)
        plane = 1;
    // At least 1, because std::clamp needs an upper bound no lower than the lower one even when
    // the axis has no cells.
    const int cells = std::max(1, static_cast<int>(m_cells[m_nAxis]));
    SetDlgItemText(kPlane, QString::number(std::clamp(plane + step, 1, cells)));
}

// Adds the typed plane to the current axis, keeping its list ascending and free of duplicates.
void CSSListingPage::OnAdd()
{
    bool ok = false;
    const uint32_t typed = GetDlgItemText(kPlane).trimmed().toUInt(&ok);
    // Blank, negative or non-numeric text does not convert and becomes 0, which the lower bound
    // check then rejects.
    const double plane = ok ? static_cast<double>(typed) : 0.0;
    const int32_t cells = m_cells[m_nAxis];
    if (!ValidateGreaterOrEqual(plane, 1.0, nullptr, -1, this, kPlane) ||
        !ValidateLessOrEqual(plane, cells, nullptr, -1, this, kPlane))
        return;
    // The upper check has limited the number to the cell count, so it fits in int32_t.
    const auto number = static_cast<int32_t>(typed);
    TIntArray& planes = m_planes[m_nAxis];
    int32_t at = 0;
    // Finds the first entry not below the number. Adding 3 to {2, 4} stops at position 1 and gives
    // {2, 3, 4}.
    while (at < planes.GetCount() && planes[at] < number)
        ++at;
    // A plane already listed is left as it is, and neither the selection nor the field moves.
    if (at < planes.GetCount() && planes[at] == number)
        return;
    planes.InsertAt(at, number);
    m_selected[m_nAxis] = at;
    FillPlaneList();
    EnableControls();
    // The field moves on to the next number not yet listed, within the grid.
    int32_t next = number + 1;
    // Runs past neighbours that are already listed. After 3 went into {2, 4}, next starts at 4,
    // finds it listed and becomes 5, which is shown only if the axis has at least 5 cells.
    for (int32_t i = at + 1; i < planes.GetCount() && planes[i] == next; ++i)
        ++next;
    if (next <= cells)
        SetDlgItemText(kPlane, QString::number(next));
}

void CSSListingPage::OnAddAll()
{
    TIntArray& planes = m_planes[m_nAxis];
    // Starting from an empty list keeps planes added earlier from appearing twice; the loop then
    // adds 1 up to the cell count in order.
    planes.RemoveAll();
    for (int32_t plane = 1; plane <= m_cells[m_nAxis]; ++plane)
        planes.Add(plane);
    m_selected[m_nAxis] = 0;
    FillPlaneList();
    EnableControls();
}

void CSSListingPage::OnRemove()
{
    TIntArray& planes = m_planes[m_nAxis];
    const int position = SelectedPosition();
    // The position is -1 when no row is selected, or when the list box does not exist.
    if (position < 0 || position >= planes.GetCount())
        return;
    planes.RemoveAt(position);
    // The row that moves up takes the selection, or the new last row if the last one went:
    // removing row 2 of three stores 1. An emptied list stores -1, which FillPlaneList tolerates.
    m_selected[m_nAxis] = std::min(position, planes.GetCount() - 1);
    FillPlaneList();
    EnableControls();
}

// Clears the current axis only; the other two keep their planes.
void CSSListingPage::OnRemoveAll()
{
    m_planes[m_nAxis].RemoveAll();
    m_selected[m_nAxis] = 0;
    FillPlaneList();
    EnableControls();
}

// ---- Plot -----------------------------------------------------------------------------------------------

namespace {

// The settings' plot flag of each box, in the page's order.
constexpr int kPlotFlags[8] = {CSolverSettings::kPlotP, CSolverSettings::kPlotT,  CSolverSettings::kPlotV,
                               CSolverSettings::kPlotQ, CSolverSettings::kPlotH,  CSolverSettings::kPlotYPlus,
                               CSolverSettings::kPlotVt, CSolverSettings::kPlotK};
// Position of h in kPlotFlags and in the texts of BuildTemplate. Reordering the boxes means
// changing this too, as it decides when the reference temperature is usable.
constexpr int kHBox = 4;
constexpr int kTemperature = CUnitsTable::qTemperature;

} // namespace

// steady may be null; only the document then tells whether the run is transient.
CSSPlotPage::CSSPlotPage(CFernixDoc& doc, CSSSteadyPage* steady)
    : CSSFilePageBase(kTemplateId, QStringLiteral("Plot File"), doc, 562), m_pSteady(steady)
{
    MapCommand(kSave, [this] { OnSaveClicked(); });
    for (const int id : kVariableIds)
        MapCommand(id, [this] { OnVariableClicked(); });
}

void CSSPlotPage::BuildTemplate(CDlgBuilder& b)
{
    BuildFileRows(b, QStringLiteral("&Save Plot File "));
    b.BeginGroup(IDC_STATIC, QStringLiteral("Variables"));
    const char* const texts[8] = {"P - Pressure", "T - Temperature", "V - Fluid Velocity", "q - Heat Flux",
                                  "h - Heat Transfer Coefficient", "y+", "Vt - Turbulent Viscosity Ratio",
                                  "k - Turbulence Kinetic Energy"};
    for (int i = 0; i < 8; ++i)
        b.CheckBox(kVariableIds[i], QString::fromLatin1(texts[i]));
    b.EndGroup();
    b.BeginRow();
    b.Label(kRefTemperatureLabel, QStringLiteral("T reference  for h (%s)"));
    b.Edit(kRefTemperature);
    b.EndRow();
    b.CheckBox(kRefine, QStringLiteral("Refine Triangular Grid of Imported Objects"));
    b.CheckBox(kSingleFile, QStringLiteral("Save all time steps in a single file"));
    b.Stretch();
}

bool CSSPlotPage::OnInitDialog()
{
    const CSolverSettings& s = Settings();
    m_bSave = s.m_bSavePlot;
    SetShownPath(s.GetPlotFilePath());
    // Goes through kPlotFlags because the settings index their flags by constant, while the page
    // counts boxes from 0 to 7. ApplyChanges uses the same mapping the other way.
    for (int i = 0; i < 8; ++i)
        m_variables[i] = s.m_plot[kPlotFlags[i]];
    m_bRefine = s.m_bRefineImported;
    m_bSingleFile = s.m_bSingleTransientFile;
    // A stored -1 means automatic, so the field shows the document's default instead.
    m_dRefTemperature =
        s.m_dHtcRefTemperature == -1.0 ? GetDocument().GetDefaultHtcRefTemperature() : s.m_dHtcRefTemperature;
    SetUnitText(kRefTemperatureLabel, QStringLiteral("T reference  for h (%s)"), kTemperature);
    if (!CSSFilePageBase::OnInitDialog())
        return false;
    // Remembered for ApplyChanges, which stores the temperature only if it differs. If -1 is
    // stored and the default shown is 300, leaving 300 in place keeps -1, while typing 310 stores
    // 310.
    m_dShownTemperature = m_dRefTemperature;
    // A transient choice on the open steady page counts even before it is stored in the document.
    const bool transient =
        GetDocument().IsTransient() || (m_pSteady && m_pSteady->HasWindow() && m_pSteady->IsTransientChosen());
    EnableDlgItem(this, kSingleFile, transient);
    EnableControls();
    return true;
}

void CSSPlotPage::DoDataExchange(CDataExchange& dx)
{
    ExchangeFile(dx);
    for (int i = 0; i < 8; ++i)
        DDX_Check(dx, kVariableIds[i], m_variables[i]);
    DDX_UnitValue(dx, kRefTemperature, m_dRefTemperature, m_pUnitsTable, kTemperature);
    DDX_Check(dx, kRefine, m_bRefine);
    DDX_Check(dx, kSingleFile, m_bSingleFile);
}

bool CSSPlotPage::OnKillActive()
{
    // The exchange has to succeed first, since the check looks at the member and not at the field.
    return UpdateData(true) && ValidateGreater(m_dRefTemperature, 0.0, m_pUnitsTable, kTemperature, this, kRefTemperature);
}

void CSSPlotPage::ApplyChanges()
{
    CSolverSettings& s = Settings();
    s.m_bSavePlot = m_bSave;
    if (IsPathEdited())
        s.SetPlotFilePath(m_strPath);
    for (int i = 0; i < 8; ++i)
        s.m_plot[kPlotFlags[i]] = m_variables[i];
    // A field left as shown reads back the value it was shown from: an automatic value left alone
    // stays automatic.
    if (m_dRefTemperature != m_dShownTemperature)
        s.m_dHtcRefTemperature = m_dRefTemperature;
    s.m_bRefineImported = m_bRefine;
    s.m_bSingleTransientFile = m_bSingleFile;
}

// Lets a change of run type reach this page while it is open; only the single file box depends on
// it.
void CSSPlotPage::SetTransient(bool transient)
{
    EnableDlgItem(this, kSingleFile, transient);
}

// Together with OnVariableClicked, keeps clicks from leaving a plot file without variables.
// Ticking Save with no variable chosen ticks the first one, P.
void CSSPlotPage::OnSaveClicked()
{
    if (IsSaveChecked() && std::none_of(std::begin(kVariableIds), std::end(kVariableIds),
                                        [this](int id) { return IsDlgButtonChecked(this, id); }))
        SetChecked(this, kVariableIds[0], true);
    EnableControls();
}

// The other half of the rule: clearing the last variable also clears Save. The variable boxes then
// go disabled, and ticking Save again brings back P.
void CSSPlotPage::OnVariableClicked()
{
    if (std::none_of(std::begin(kVariableIds), std::end(kVariableIds), [this](int id) { return IsDlgButtonChecked(this, id); }))
        SetChecked(this, kSave, false);
    EnableControls();
}

void CSSPlotPage::EnableControls()
{
    const bool save = IsSaveChecked();
    EnableDlgItem(this, kPath, save);
    EnableDlgItem(this, kBrowse, save);
    for (const int id : kVariableIds)
        EnableDlgItem(this, id, save);
    // The reference temperature matters only for h, so it needs both Save and the h box.
    const bool h = save && IsDlgButtonChecked(this, kVariableIds[kHBox]);
    EnableDlgItem(this, kRefTemperatureLabel, h);
    EnableDlgItem(this, kRefTemperature, h);
}

// ---- Restart ----------------------------------------------------------------------------------------

CSSRestartPage::CSSRestartPage(CFernixDoc& doc, int32_t runKind)
    : CSSFilePageBase(kTemplateId, QStringLiteral("Restart File"), doc, 565), m_nRunKind(runKind)
{
    MapCommand(kSave, [this] { EnableControls(); });
    // The value is shown before the field is enabled or disabled. Clearing Automatic changes no
    // number: the field keeps the last automatic value as a starting point for typing.
    MapCommand(kAutoFrequency, [this] {
        ShowAutomaticValues();
        EnableControls();
    });
    MapCommand(kAutoFilesToKeep, [this] {
        ShowAutomaticValues();
        EnableControls();
    });
}

void CSSRestartPage::BuildTemplate(CDlgBuilder& b)
{
    BuildFileRows(b, QStringLiteral("&Save Restart File"));
    b.BeginGrid(3);
    // Both labels share IDC_STATIC and cannot be told apart by id, so their pointers are kept.
    // EnableControls uses them without a test and must not run before this.
    m_pFrequencyLabel = b.Label(IDC_STATIC, QStringLiteral("File Save &Frequency"));
    b.Edit(kFrequency);
    b.CheckBox(kAutoFrequency, QStringLiteral("Automatic"));
    m_pFilesLabel = b.Label(IDC_STATIC, QStringLiteral("Last Files to Keep"));
    b.Edit(kFilesToKeep);
    b.CheckBox(kAutoFilesToKeep, QStringLiteral("Automatic"));
    b.EndGrid();
    b.Stretch();
}

bool CSSRestartPage::OnInitDialog()
{
    const CSolverSettings& s = Settings();
    m_bSave = s.m_bSaveFields;
    SetShownPath(s.GetFieldsOutputPath());
    m_nFrequency = s.m_nSaveFrequency;
    m_bAutoFrequency = s.m_bAutoSaveFrequency;
    m_nFilesToKeep = s.m_nFilesToKeep;
    m_bAutoFilesToKeep = s.m_bAutoFilesToKeep;
    if (!CSSFilePageBase::OnInitDialog())
        return false;
    // Replaces the stored numbers in the fields wherever Automatic is ticked, so a value computed
    // for another run kind is not shown.
    ShowAutomaticValues();
    EnableControls();
    return true;
}

void CSSRestartPage::DoDataExchange(CDataExchange& dx)
{
    ExchangeFile(dx);
    DDX_Int(dx, kFrequency, m_nFrequency);
    DDX_Check(dx, kAutoFrequency, m_bAutoFrequency);
    DDX_Int(dx, kFilesToKeep, m_nFilesToKeep);
    DDX_Check(dx, kAutoFilesToKeep, m_bAutoFilesToKeep);
}

bool CSSRestartPage::OnKillActive()
{
    return UpdateData(true) && ValidateGreater(m_nFrequency, 0.0, nullptr, -1, this, kFrequency);
}

void CSSRestartPage::ApplyChanges()
{
    CSolverSettings& s = Settings();
    s.m_bSaveFields = m_bSave;
    if (IsPathEdited())
        s.SetFieldsOutputPath(m_strPath);
    // The numbers from the fields go in first and are replaced below for each one that is
    // automatic.
    s.m_nSaveFrequency = m_nFrequency;
    s.m_nFilesToKeep = m_nFilesToKeep;
    s.m_bAutoSaveFrequency = m_bAutoFrequency;
    s.m_bAutoFilesToKeep = m_bAutoFilesToKeep;
    // The run kind was written first, by the Steady/Transient page.
    if (m_bAutoFrequency)
        s.m_nSaveFrequency = DefaultSaveFrequency(s.m_nRunKind);
    if (m_bAutoFilesToKeep)
        s.m_nFilesToKeep = DefaultFilesToKeep(s.m_nRunKind);
}

// Only notes the run kind while the page has no window; OnInitDialog shows the matching values
// later.
void CSSRestartPage::SetRunKind(int32_t runKind)
{
    m_nRunKind = runKind;
    if (HasWindow())
        ShowAutomaticValues();
}

// Asks the boxes rather than m_bAutoFrequency and m_bAutoFilesToKeep, which still hold the old
// state when a click arrives. Fields without Automatic keep what was typed.
void CSSRestartPage::ShowAutomaticValues()
{
    if (IsDlgButtonChecked(this, kAutoFrequency))
        SetDlgItemText(kFrequency, QString::number(DefaultSaveFrequency(m_nRunKind)));
    if (IsDlgButtonChecked(this, kAutoFilesToKeep))
        SetDlgItemText(kFilesToKeep, QString::number(DefaultFilesToKeep(m_nRunKind)));
}

void CSSRestartPage::EnableControls()
{
    const bool save = IsSaveChecked();
    EnableDlgItem(this, kPath, save);
    EnableDlgItem(this, kBrowse, save);
    EnableDlgItem(this, kAutoFrequency, save);
    EnableDlgItem(this, kAutoFilesToKeep, save);
    m_pFrequencyLabel->setEnabled(save);
    m_pFilesLabel->setEnabled(save);
    // A number can be typed only when the file is saved and its own Automatic box is clear.
    EnableDlgItem(this, kFrequency, save && !IsDlgButtonChecked(this, kAutoFrequency));
    EnableDlgItem(this, kFilesToKeep, save && !IsDlgButtonChecked(this, kAutoFilesToKeep));
}
