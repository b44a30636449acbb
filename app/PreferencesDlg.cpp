/*
 * Runs the modal Options sheet, whose four pages edit copies of the settings record and of the
 * project's snap values. LoadFromSettings takes the stored values into a page's members,
 * DoDataExchange moves them to the controls and back, and ApplyChanges writes the members to the
 * record. The colour page has no such exchange and changes its copy directly. ApplyPages puts the
 * project's part of the writes into one undo scope, while OnReset writes, restores the defaults
 * and reloads the shown pages. The page last active is kept in a variable of this file for the
 * next sheet.
 */
#include "app/PreferencesDlg.h"

#include "app/AppDialogHooks.h"
#include "document/DocEditScope.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "document/ProjectSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/BoxGeometry.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/ColorDlg.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QFrame>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

namespace {

int g_preferencesPage = 0;
// Must equal the number of AddPage calls in the sheet's constructor, which checks the remembered
// index against it.
constexpr int kPageCount = 4;
constexpr uint32_t kHintLargeModel = 0x40;
// Runs parallel to kCaptions: entry i of one belongs to entry i of the other, and AddButtons is
// told the length, 4.
const int kButtons[] = {IDC_HELP, CPreferencesDlg::kReset, IDC_CANCEL, IDC_OK};
const char* const kCaptions[] = {"Help", "Reset", "Cancel", "OK"};

// An integer field's range: 441 or 445 with the limit, the focus on the field.
void RequireRange(CDataExchange& dx, CDialogBase* page, int id, int32_t value, int32_t low, int32_t high)
{
    if (CheckValueInRange(value, low, high, nullptr, CUnitsTable::qDimensionless, page, id))
        return;
    dx.PrepareEditCtrl(id);
    dx.Fail();
}

// ---- The colours of the tree ------------------------------------------------------------------

struct TColorItem
{
    bool monitor;
    uint32_t nameId;
};

// In colour index order; the grid bounds came last and go under "Views".
constexpr TColorItem kColorItems[CPrefColorsPage::kColorCount] = {
    {false, 608}, {false, 613}, {false, 614}, {false, 610}, {false, 617}, {false, 611},
    {false, 612}, {false, 607}, {false, 615}, {false, 618}, {false, 619}, {false, 616},
    {false, 609}, {true, 603},  {true, 604},  {true, 605},  {false, 958}, {false, 959},
};

// Maps a colour index of the page to its place in the two colour records, which are read as plain
// arrays of uint32_t. Indices 0 to 12 are view colours 0 to 12, 13 to 15 are monitor colours 0 to
// 2, and 16 and 17 go on with the view colours: 16 - 3 = 13 and 17 - 3 = 14. The order must stay
// that of kColorItems.
uint32_t* ColorSlot(CAppProfile& profile, int index)
{
    auto* view = reinterpret_cast<uint32_t*>(&profile.viewColors);
    auto* monitor = reinterpret_cast<uint32_t*>(&profile.monitorColors);
    // The cast to an array holds only while each record is nothing but kCount 32-bit values; a
    // member of another size stops the build here.
    static_assert(sizeof(TViewColors) == TViewColors::kCount * sizeof(uint32_t));
    static_assert(sizeof(TMonitorColors) == TMonitorColors::kCount * sizeof(uint32_t));
    if (index < 13)
        return view + index;
    if (index < 16)
        return monitor + (index - 13);
    return view + (index - 3);
}

// Red is in the lowest byte and the top byte is ignored: 0x00FF8000 gives red 0, green 128, blue
// 255.
QColor ToQColor(uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

// ---- Page base ----------------------------------------------------------------------------------

CPrefUtilPage::CPrefUtilPage(uint32_t templateId, const QString& title, CAppProfile& profile, CFernixDoc* doc)
    : CPropertyPage(templateId, title), m_profile(profile), m_pDoc(doc)
{
}

bool CPrefUtilPage::OnInitDialog()
{
    // The members must be filled before the base call, which loads the controls from them; the
    // other way round the page would open with the members' initial zeros.
    LoadFromSettings();
    return CPropertyPage::OnInitDialog();
}

// ---- General ------------------------------------------------------------------------------------

CPrefGeneralPage::CPrefGeneralPage(CAppProfile& profile, CFernixDoc* doc)
    : CPrefUtilPage(kTemplateId, QStringLiteral("General"), profile, doc)
{
    MapCommand(kAutosave, [this] { EnablePeriod(); });
}

void CPrefGeneralPage::BuildTemplate(CDlgBuilder& b)
{
    b.CheckBox(kSplash, QStringLiteral("&Show Splash Screen"));
    b.CheckBox(kReopenLast, QStringLiteral("&Open last used project at startup"));
    b.CheckBox(kBackup, QStringLiteral("Create .Backup.hqd Files"));
    b.CheckBox(kSolverCopy, QStringLiteral("Create .Solver.hqd on GO"));
    b.CheckBox(kAutosave, QStringLiteral("Enable Autosave"));
    b.BeginGrid(2);
    b.Label(kPeriodLabel, QStringLiteral("S&ave Period (sec)"));
    b.Edit(kPeriod);
    b.Label(IDC_STATIC, QStringLiteral("&Undo Depth"));
    b.Edit(kUndoDepth);
    b.Label(IDC_STATIC, QStringLiteral("Undo &Depth for Libraries"));
    b.Edit(kLibraryUndoDepth);
    b.EndGrid();
    b.CheckBox(kReferencePoint, QStringLiteral("Show &Reference Point"));
    b.CheckBox(kLargeModel, QStringLiteral("&Large Model Rendering"));
    b.Stretch();
}

void CPrefGeneralPage::LoadFromSettings()
{
    const TMiscOptions& m = m_profile.misc;
    m_bSplash = m.splashScreen ? 1 : 0;
    m_bReopen = m.reopenLastProject ? 1 : 0;
    m_bBackup = m.backupFiles ? 1 : 0;
    // The record stores this option negated, so the box is ticked when the flag is 0; ApplyChanges
    // turns it round again.
    m_bSolverCopy = m.noSolverCopyOnGo ? 0 : 1;
    m_bAutosave = m.autosave ? 1 : 0;
    m_nPeriod = m.autosavePeriod;
    m_nUndoDepth = m.undoDepth;
    m_nLibraryUndoDepth = m.libraryUndoDepth;
    m_bReferencePoint = m.showReferencePoint ? 1 : 0;
    m_bLargeModel = m.largeModelRendering ? 1 : 0;
}

bool CPrefGeneralPage::OnInitDialog()
{
    const bool ok = CPrefUtilPage::OnInitDialog();
    // Comes after the base call because EnablePeriod reads the check box, which has its stored
    // state only then.
    EnablePeriod();
    return ok;
}

void CPrefGeneralPage::EnablePeriod()
{
    // Asks the control and not m_bAutosave, as the member does not follow a click until the next
    // data exchange.
    const bool on = IsDlgButtonChecked(this, kAutosave);
    EnableDlgItem(this, kPeriodLabel, on);
    EnableDlgItem(this, kPeriod, on);
}

void CPrefGeneralPage::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kSplash, m_bSplash);
    DDX_Check(dx, kReopenLast, m_bReopen);
    DDX_Check(dx, kBackup, m_bBackup);
    DDX_Check(dx, kSolverCopy, m_bSolverCopy);
    // Must be exchanged before the period: the range test below reads m_bAutosave, which holds the
    // box's state only after this line.
    DDX_Check(dx, kAutosave, m_bAutosave);
    DDX_Int(dx, kPeriod, m_nPeriod);
    // Beyond a day the timer's milliseconds wrap and the save comes early; a greyed period is kept.
    if (dx.m_bSaveAndValidate && m_bAutosave)
        RequireRange(dx, this, kPeriod, m_nPeriod, 1, kMaxAutosavePeriod);
    DDX_Int(dx, kUndoDepth, m_nUndoDepth);
    // Every snapshot of a deep history is kept in memory.
    if (dx.m_bSaveAndValidate)
        RequireRange(dx, this, kUndoDepth, m_nUndoDepth, 0, kMaxUndoDepth);
    DDX_Int(dx, kLibraryUndoDepth, m_nLibraryUndoDepth);
    if (dx.m_bSaveAndValidate)
        RequireRange(dx, this, kLibraryUndoDepth, m_nLibraryUndoDepth, 0, kMaxUndoDepth);
    DDX_Check(dx, kReferencePoint, m_bReferencePoint);
    DDX_Check(dx, kLargeModel, m_bLargeModel);
}

void CPrefGeneralPage::ApplyChanges()
{
    TMiscOptions& m = m_profile.misc;
    // Taken before the record is overwritten, since afterwards both sides would be equal. Both are
    // compared as true or false, so a stored 2 against a member of 1 is no change.
    const bool largeModelChanged = (m.largeModelRendering != 0) != (m_bLargeModel != 0);
    m.splashScreen = m_bSplash;
    m.reopenLastProject = m_bReopen;
    m.backupFiles = m_bBackup;
    m.noSolverCopyOnGo = m_bSolverCopy ? 0 : 1;
    m.autosave = m_bAutosave;
    m.autosavePeriod = m_nPeriod;
    m.undoDepth = m_nUndoDepth;
    m.libraryUndoDepth = m_nLibraryUndoDepth;
    m.showReferencePoint = m_bReferencePoint;
    m.largeModelRendering = m_bLargeModel;
    if (!largeModelChanged)
        return;
    // The model data is invalidated before the update goes out, so that a receiver finds it
    // already marked. The update is sent even without a document.
    if (m_pDoc)
        m_pDoc->GetCurrentModelData().Invalidate();
    GetAppFacade().NotifyUpdate(nullptr, kHintLargeModel, 0, nullptr);
}

// ---- Colors -------------------------------------------------------------------------------------

CPrefColorsPage::CPrefColorsPage(CAppProfile& profile, CFernixDoc* doc)
    : CPrefUtilPage(kTemplateId, QStringLiteral("Colors"), profile, doc)
{
    MapCommand(kEdit, [this] { OnEdit(); });
    MapNotify(kTree, LVN_ITEMCHANGED, [this] { OnSelectionChanged(); });
    // The edit is posted and not called, so the modal colour dialog opens from OnDlgMessage after
    // the tree's double-click handler has returned.
    MapNotify(kTree, NM_DBLCLK, [this] { PostDlgMessage(0, kEdit); });
}

bool CPrefColorsPage::OnDlgMessage(uint32_t, intptr_t wParam, intptr_t)
{
    // The posted message is told by its wParam alone; other values are left unhandled.
    if (wParam != kEdit)
        return false;
    OnEdit();
    return true;
}

void CPrefColorsPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    QTreeWidget* tree = b.TreeView(kTree);
    b.BeginColumn();
    auto* sample = b.Add(kSample, new QFrame);
    sample->setFrameShape(QFrame::Box);
    sample->setMinimumSize(60, 40);
    // Without its own background fill the frame would not show the Window colour that PaintSample
    // puts into its palette.
    sample->setAutoFillBackground(true);
    b.Button(kEdit, QStringLiteral("&Edit..."));
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    tree->setIndentation(25);
    tree->setHeaderHidden(true);
}

QTreeWidget* CPrefColorsPage::GetTree() const
{
    return GetDlgItemAs<QTreeWidget>(kTree);
}

// Also called by OnReset, when the selection stays as it is; the sample is therefore repainted
// here to show the new value of the selected colour. On the first call nothing is selected yet,
// m_nCurrent being -1.
void CPrefColorsPage::LoadFromSettings()
{
    for (int i = 0; i < kColorCount; ++i)
        m_colors[static_cast<size_t>(i)] = *ColorSlot(m_profile, i);
    PaintSample();
}

bool CPrefColorsPage::OnInitDialog()
{
    const bool ok = CPrefUtilPage::OnInitDialog();
    FillTree();
    // Called directly so that the Edit button and the sample match the filled tree even if no
    // selection notification came.
    OnSelectionChanged();
    return ok;
}

// Builds two bold group rows and puts each colour under one of them. The row's user data carries
// the colour index, which is all that links a row to m_colors; a group row carries -1, so
// selecting it counts as no colour.
void CPrefColorsPage::FillTree()
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return;
    tree->clear();
    QTreeWidgetItem* tops[2] = {new QTreeWidgetItem(tree, {LoadString(IDS_COLOR_GROUP_VIEWS)}), new QTreeWidgetItem(tree, {LoadString(IDS_COLOR_GROUP_MONITOR)})};
    for (QTreeWidgetItem* top : tops) {
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        top->setData(0, Qt::UserRole, -1);
    }
    for (int i = 0; i < kColorCount; ++i) {
        // The group comes from the table and not from the index range: 13 to 15 go to the monitor
        // group, while 16 and 17 go back to the views.
        auto* item = new QTreeWidgetItem(tops[kColorItems[i].monitor ? 1 : 0], {LoadString(kColorItems[i].nameId)});
        item->setData(0, Qt::UserRole, i);
    }
    tree->expandAll();
}

// Turns the current row into m_nCurrent. No row and a group row both give -1, which greys the Edit
// button and makes the sample neutral.
void CPrefColorsPage::OnSelectionChanged()
{
    const QTreeWidget* tree = GetTree();
    const QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    m_nCurrent = item ? item->data(0, Qt::UserRole).toInt() : -1;
    EnableDlgItem(this, kEdit, m_nCurrent >= 0);
    PaintSample();
}

void CPrefColorsPage::PaintSample()
{
    auto* sample = GetDlgItemAs<QFrame>(kSample);
    if (!sample)
        return;
    QPalette palette = sample->palette();
    // With no colour selected the sample takes the page's button colour, and m_colors is not
    // indexed with -1.
    palette.setColor(QPalette::Window, m_nCurrent >= 0 ? ToQColor(m_colors[static_cast<size_t>(m_nCurrent)])
                                                       : this->palette().color(QPalette::Button));
    sample->setPalette(palette);
    sample->update();
}

void CPrefColorsPage::OnEdit()
{
    // Needed although the button is greyed for a group row: a double click on such a row posts the
    // edit as well.
    if (m_nCurrent < 0)
        return;
    // The custom colours are the record's own: the dialog changes them in place.
    CColorDlg dialog(m_colors[static_cast<size_t>(m_nCurrent)], m_profile.customColors.data(), this);
    if (dialog.DoModal() != IDOK)
        return;
    // Only the page's copy changes; the record gets the colour in ApplyChanges, so Cancel drops
    // it.
    m_colors[static_cast<size_t>(m_nCurrent)] = dialog.GetColor();
    PaintSample();
}

void CPrefColorsPage::ApplyChanges()
{
    // All colours are written, edited or not; an untouched one gets back the value
    // LoadFromSettings read.
    for (int i = 0; i < kColorCount; ++i)
        *ColorSlot(m_profile, i) = m_colors[static_cast<size_t>(i)];
}

// ---- Warnings -----------------------------------------------------------------------------------

CPrefWarningsPage::CPrefWarningsPage(CAppProfile& profile, CFernixDoc* doc)
    : CPrefUtilPage(kTemplateId, QStringLiteral("Warnings"), profile, doc)
{
}

void CPrefWarningsPage::BuildTemplate(CDlgBuilder& b)
{
    b.CheckBox(kConfirmMoveSize, QStringLiteral("&Confirm Move/Size"));
    b.CheckBox(kConfirmDelete, QStringLiteral("Confirm &Delete"));
    b.CheckBox(kConfirmDisable, QStringLiteral("Confirm D&isable"));
    b.Stretch();
}

// Any nonzero stored value becomes 1, the ticked state.
void CPrefWarningsPage::LoadFromSettings()
{
    m_bMoveSize = m_profile.misc.confirmMoveSize ? 1 : 0;
    m_bDelete = m_profile.misc.confirmDelete ? 1 : 0;
    m_bDisable = m_profile.misc.confirmDisable ? 1 : 0;
}

void CPrefWarningsPage::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kConfirmMoveSize, m_bMoveSize);
    DDX_Check(dx, kConfirmDelete, m_bDelete);
    DDX_Check(dx, kConfirmDisable, m_bDisable);
}

void CPrefWarningsPage::ApplyChanges()
{
    m_profile.misc.confirmMoveSize = m_bMoveSize;
    m_profile.misc.confirmDelete = m_bDelete;
    m_profile.misc.confirmDisable = m_bDisable;
}

// ---- Snapping -----------------------------------------------------------------------------------

CPrefSnapPage::CPrefSnapPage(CAppProfile& profile, CFernixDoc* doc)
    : CPrefUtilPage(kTemplateId, QStringLiteral("Snapping"), profile, doc)
{
    for (const int id : {kShowSnapGrid, kSnapToGrid, kSameStep, kShowAnchorLines, kSnapToAnchorLines})
        MapCommand(id, [this] { EnableRows(); });
    // The three edit handlers write into one another's fields or their neighbours, which can raise
    // further change notifications; each therefore acts only while its own field has the focus.
    MapNotify(kStepX, EN_CHANGE, [this] { OnStepXEdited(); });
    MapNotify(kRadius, EN_CHANGE, [this] { OnRadiusEdited(); });
    MapNotify(kPercent, EN_CHANGE, [this] { OnPercentEdited(); });
}

void CPrefSnapPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Snap Grid"));
    b.CheckBox(kShowSnapGrid, QStringLiteral("&Show Snap Grid"));
    b.CheckBox(kSnapToGrid, QStringLiteral("Snap to &Grid"));
    b.CheckBox(kSameStep, QStringLiteral("Use the same step in all directions"));
    b.BeginGrid(2);
    b.Label(kStepXLabel, QStringLiteral("&X step (%s)"));
    b.Edit(kStepX);
    b.Label(kStepYLabel, QStringLiteral("&Y step (%s)"));
    b.Edit(kStepY);
    b.Label(kStepZLabel, QStringLiteral("&Z step (%s)"));
    b.Edit(kStepZ);
    b.EndGrid();
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Anchor Lines"));
    b.CheckBox(kShowAnchorLines, QStringLiteral("Show &Anchor Lines"));
    b.CheckBox(kSnapToAnchorLines, QStringLiteral("Snap to Anchor &Lines"));
    b.BeginGrid(2);
    b.Label(kRadiusLabel, QStringLiteral("Snapping &Radius (%s)"));
    b.Edit(kRadius);
    b.Label(kPercentLabel, LoadString(IDS_PERCENT_OF_ROOM_SIZE));
    b.Edit(kPercent);
    b.EndGrid();
    b.EndGroup();
    b.Stretch();
}

// The check boxes come from the settings record, but the steps and the radius belong to the
// project. Without a document, or without settings in it, the values of a default-constructed
// CProjectSettings are shown.
void CPrefSnapPage::LoadFromSettings()
{
    const TMiscOptions& m = m_profile.misc;
    m_bShowSnapGrid = m.showSnapGrid ? 1 : 0;
    m_bSnapToGrid = m.snapToGrid ? 1 : 0;
    m_bShowAnchorLines = m.showAnchorLines ? 1 : 0;
    m_bSnapToAnchorLines = m.snapToAnchorLines ? 1 : 0;
    const CProjectSettings* project = m_pDoc ? m_pDoc->GetProjectSettings() : nullptr;
    const CProjectSettings defaults;
    const CProjectSettings& s = project ? *project : defaults;
    std::copy(std::begin(s.m_dSnapStep), std::end(s.m_dSnapStep), m_dStep);
    // The project stores the radius as a fraction of the largest model dimension. With a stored
    // 0.05 and a dimension of 10 m, the page shows 5 percent and 0.5 m.
    m_dPercent = s.m_dSnapRadius * 100.0;
    // This length is the divisor in OnRadiusEdited, so the model size passes through
    // UsableModelExtent first; 1.0 stands in when there is no document.
    m_dLargest = UsableModelExtent(m_pDoc ? m_pDoc->GetMaxModelSize() : 1.0);
    m_dRadius = s.m_dSnapRadius * m_dLargest;
    // The box has no stored flag: it is ticked when the three steps are exactly equal.
    m_bSameStep = m_dStep[0] == m_dStep[1] && m_dStep[1] == m_dStep[2] ? 1 : 0;
}

bool CPrefSnapPage::OnInitDialog()
{
    // These are the labels whose text has a %s for the length unit. The percent label is not among
    // them, as its value has no unit.
    const std::pair<int, int> labels[] = {{kStepXLabel, 0}, {kStepYLabel, 1}, {kStepZLabel, 2}, {kRadiusLabel, 3}};
    for (const auto& [id, i] : labels)
        m_labels[i].Attach(this, id, CUnitsTable::qLength, m_pUnitsTable, nullptr);
    const bool ok = CPrefUtilPage::OnInitDialog();
    RefreshUnitTexts();
    // Reads the check boxes, so it has to follow the base call that sets them.
    EnableRows();
    return ok;
}

void CPrefSnapPage::EnableRows()
{
    const bool toGrid = IsDlgButtonChecked(this, kSnapToGrid);
    // Either box is enough to open the X step: a grid that is only shown needs a step too.
    const bool grid = toGrid || IsDlgButtonChecked(this, kShowSnapGrid);
    for (const int id : {kStepXLabel, kStepX, kSameStep})
        EnableDlgItem(this, id, grid);
    const bool own = toGrid && !IsDlgButtonChecked(this, kSameStep);
    for (const int id : {kStepYLabel, kStepY, kStepZLabel, kStepZ})
        EnableDlgItem(this, id, own);
    const bool anchors = IsDlgButtonChecked(this, kSnapToAnchorLines) || IsDlgButtonChecked(this, kShowAnchorLines);
    for (const int id : {kRadiusLabel, kRadius, kPercentLabel, kPercent})
        EnableDlgItem(this, id, anchors);
}

void CPrefSnapPage::OnStepXEdited()
{
    // Copies only what the user types into X. A change made by the program, or one while the steps
    // may differ, leaves Y and Z alone.
    if (!IsFocusOnDlgItem(this, kStepX) || !IsDlgButtonChecked(this, kSameStep))
        return;
    double step = 0;
    // Half-typed entries are not passed on: on the way to "0.5" the field reads as zero, which
    // fails the test. Written as !(step > 0), it also turns away a NaN.
    if (!GetDlgItemUnitValue(this, kStepX, &step, m_pUnitsTable, CUnitsTable::qLength) || !(step > 0))
        return;
    // The text is copied, not the parsed number, so Y and Z show exactly what was typed.
    SetDlgItemText(kStepY, GetDlgItemText(kStepX));
    SetDlgItemText(kStepZ, GetDlgItemText(kStepX));
}

// Keeps the percentage in step with a typed radius: 0.5 m in a 10 m model gives 5. There is no
// upper limit here; 12 m gives 120, which DoDataExchange refuses when the page is saved.
void CPrefSnapPage::OnRadiusEdited()
{
    if (!IsFocusOnDlgItem(this, kRadius))
        return;
    double radius = 0;
    if (GetDlgItemUnitValue(this, kRadius, &radius, m_pUnitsTable, CUnitsTable::qLength) && radius >= 0)
        SetDlgItemNumber(this, kPercent, radius * 100.0 / m_dLargest);
}

void CPrefSnapPage::OnPercentEdited()
{
    if (!IsFocusOnDlgItem(this, kPercent))
        return;
    double percent = 0;
    // The reverse of OnRadiusEdited: 5 percent of 10 m sets the radius to 0.5 m. An unreadable
    // value or one outside 0 to 100 leaves the radius as it was.
    if (GetDlgItemNumber(this, kPercent, &percent) && percent >= 0 && percent <= 100)
        SetDlgItemUnitValue(this, kRadius, percent * 0.01 * m_dLargest, m_pUnitsTable, CUnitsTable::qLength);
}

void CPrefSnapPage::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    DDX_Check(dx, kShowSnapGrid, m_bShowSnapGrid);
    DDX_Check(dx, kSnapToGrid, m_bSnapToGrid);
    DDX_Check(dx, kSameStep, m_bSameStep);
    DDX_Check(dx, kShowAnchorLines, m_bShowAnchorLines);
    DDX_Check(dx, kSnapToAnchorLines, m_bSnapToAnchorLines);
    DDX_Number(dx, kPercent, m_dPercent);
    // The radius passes through the exchange for display; what ApplyChanges stores is the
    // percentage, which the edit handlers keep matched to it.
    DDX_UnitValue(dx, kRadius, m_dRadius, u, CUnitsTable::qLength);
    const int steps[3] = {kStepX, kStepY, kStepZ};
    for (int axis = 0; axis < 3; ++axis)
        DDX_UnitValue(dx, steps[axis], m_dStep[axis], u, CUnitsTable::qLength);
    // The checks below concern typed values only; when the controls are being filled there is
    // nothing to refuse.
    if (!dx.m_bSaveAndValidate)
        return;
    // Each step must be above zero; zero itself is refused.
    for (int axis = 0; axis < 3; ++axis)
        if (!ValidateGreater(m_dStep[axis], 0.0, u, CUnitsTable::qLength, this, steps[axis])) {
            dx.PrepareEditCtrl(steps[axis]);
            dx.Fail();
        }
    if (!CheckValueInRange(m_dPercent, 0.0, 100.0, nullptr, CUnitsTable::qDimensionless, this, kRadius)) {
        dx.PrepareEditCtrl(kRadius);
        dx.Fail();
    }
}

void CPrefSnapPage::ApplyChanges()
{
    TMiscOptions& m = m_profile.misc;
    m.showSnapGrid = m_bShowSnapGrid;
    m.snapToGrid = m_bSnapToGrid;
    m.showAnchorLines = m_bShowAnchorLines;
    m.snapToAnchorLines = m_bSnapToAnchorLines;
    // Without a project the steps and the radius are dropped, and only the four flags above are
    // kept.
    if (CProjectSettings* project = m_pDoc ? m_pDoc->GetProjectSettings() : nullptr) {
        std::copy(std::begin(m_dStep), std::end(m_dStep), project->m_dSnapStep);
        // Back from percent to the stored fraction: 5 becomes 0.05.
        project->m_dSnapRadius = m_dPercent * 0.01;
    }
}

// ---- Sheet --------------------------------------------------------------------------------------

int CPreferencesDlg::GetRememberedPage()
{
    return g_preferencesPage;
}

// The start page is the remembered one if its index is from 0 to 3, otherwise the first. The order
// of the AddPage calls gives the pages their indices, so a reordering changes which page a
// remembered index opens. The member pointers serve the typed getters.
CPreferencesDlg::CPreferencesDlg(CAppProfile& profile, CFernixDoc* doc, QWidget* parent)
    : CPropertySheetWithControls(LoadString(IDS_OPTIONS), parent,
                                 g_preferencesPage >= 0 && g_preferencesPage < kPageCount ? g_preferencesPage : 0),
      m_profile(profile), m_pDoc(doc)
{
    SetHelpSection(QStringLiteral("files-settings"));
    m_pGeneral = new CPrefGeneralPage(profile, doc);
    m_pColors = new CPrefColorsPage(profile, doc);
    m_pWarnings = new CPrefWarningsPage(profile, doc);
    m_pSnap = new CPrefSnapPage(profile, doc);
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{m_pGeneral, m_pColors, m_pWarnings, m_pSnap})
        AddPage(page);
    AddButtons(4, kButtons, kCaptions);
    MapCommand(kReset, [this] { OnReset(); });
}

CPreferencesDlg::~CPreferencesDlg() = default;

int CPreferencesDlg::DoModal()
{
    const int result = CPropertySheetWithControls::DoModal();
    // Read after the modal loop has ended, so it is the page that was active at closing, on Cancel
    // as on OK.
    g_preferencesPage = GetActiveIndex();
    return result;
}

namespace {

// The project settings the sheet writes, to tell whether it changed them.
std::array<double, 4> SnapValues(const CFernixDoc* doc)
{
    const CProjectSettings* s = doc ? doc->GetProjectSettings() : nullptr;
    if (!s)
        return {};
    return {s->m_dSnapStep[0], s->m_dSnapStep[1], s->m_dSnapStep[2], s->m_dSnapRadius};
}

} // namespace

// Compares the project's three steps and its radius before and after the pages write, and commits
// the undo step only when one of them differs; changes to application options alone leave no step
// in the project. The comparison is exact. It does not depend on the base call's result, so a
// change is committed even when that returns false.
bool CPreferencesDlg::ApplyPages()
{
    if (!m_pDoc)
        return CPropertySheetWithControls::ApplyPages();
    // An edit without a step of its own would be taken back by the Undo of the step before it.
    CDocEditScope change(*m_pDoc);
    const std::array<double, 4> before = SnapValues(m_pDoc);
    const bool ok = CPropertySheetWithControls::ApplyPages();
    if (SnapValues(m_pDoc) != before)
        change.Commit();
    return ok;
}

void CPreferencesDlg::OnReset()
{
    // The same list serves both loops. A page not in it needs no refresh, as it reads the stored
    // values when its own OnInitDialog runs.
    std::vector<CPropertyPage*> shown = ShownPages();
    // Has to come before the reset: written afterwards, the pages' members would overwrite the
    // defaults.
    for (CPropertyPage* page : shown)
        page->ApplyChanges();
    m_profile.ResetToDefaults();
    if (m_pDoc && m_pDoc->GetProjectSettings()) {
        // The project's defaults form an undo step of their own, committed at once and not by a
        // later OK. It is committed without a comparison, even if the values were the defaults
        // already.
        CDocEditScope change(*m_pDoc);
        m_pDoc->GetProjectSettings()->SetDefaults();
        change.Commit();
    }
    for (CPropertyPage* page : shown) {
        // ShownPages returns plain property pages, and LoadFromSettings exists only from
        // CPrefUtilPage on. It must run before UpdateData(false), which fills the controls from
        // the members.
        if (auto* pref = dynamic_cast<CPrefUtilPage*>(page))
            pref->LoadFromSettings();
        page->UpdateData(false);
    }
}

// The hook gives true only when the sheet was closed with OK; a reset followed by Cancel gives
// false although the defaults stay. The pages hold a reference to the application's own record,
// not to a copy of it.
void InstallPreferencesDialog(TAppDialogHooks& hooks)
{
    hooks.preferences = [](CFernixDoc* doc, QWidget* parent) {
        CPreferencesDlg sheet(GetAppFacade().GetAppProfile(), doc, parent);
        return sheet.DoModal() == IDOK;
    };
}
