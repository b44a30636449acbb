/*
 * Searches the document's object trees by name, type and power, lists the hits by path and can
 * mark them as selected. Find reads the fields into one file-wide settings object, walks the trees
 * from SearchedRoots through SearchNode, and records the object id and path of each node that
 * passes Matches. ApplySelection then sets or clears the multi-select flag on those hits, and
 * OnRowChosen makes the node of a chosen row current. Hits are kept as ids and looked up again at
 * each use. The settings outlive the dialog, so the next opening starts with the last filter.
 */
#include "document/ui/FindObjectDlg.h"

#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/RuntimeClass.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

namespace {

// The filter of the last search, for the next opening.
struct TFindSettings
{
    // The mode and entry fields hold combo row indexes, not item data, so they stay meaningful
    // only while the rows keep their order.
    int nameMode = CFindObjectDlg::kExactName;
    QString name;
    int caseSensitive = 0;
    int typeMode = 0;
    int typeEntry = 0;
    int powerMode = CFindObjectDlg::kIgnorePower;
    double threshold = 0.0;
    int selectFound = 0;
};

// One instance shared by every dialog in the process. DoDataExchange writes straight into it, and
// the matching code reads it during a search.
TFindSettings g_settings;

// Packs the shape above the low 16 bits and the kind into them, so one combo value identifies the
// pair: kind 3 with shape 2 gives 2 * 65536 + 3 = 131075. Pairs stay distinct as long as the kind
// lies in 0 to 65535.
int32_t TypeData(int32_t kind, int32_t shape)
{
    return shape * 65536 + kind;
}

// The type list: the kinds, then the solid-block shapes, the probe, grid zones and CAD objects.
std::vector<std::pair<QString, int32_t>> TypeEntries()
{
    std::vector<std::pair<QString, int32_t>> entries;
    // Each kind is listed with one shape, and MatchesType compares both, so the kKindPLT row finds
    // rectangles only; baffles of the same kind have their own row below. These 18 pairs fill rows
    // 0 to 17, the baffle is row 18, the block shapes rows 19 to 24, the probe row 25, and the
    // last two are rows 26 and 27.
    const std::pair<int32_t, int32_t> kinds[] = {
        {kKindSBL, kShapeBox}, {kKindPVR, kShapeBox},  {kKindHS3, kShapeBox},         {kKindPLT, kShapeRect},
        {kKindPPR, kShapeRect}, {kKindFAN, kShapeRect}, {kKindCUT, kShapeBoxOrEmpty}, {kKindGAU, kShapeRect},
        {kKindSMO, kShapeBox}, {kKindFSR, kShapeRect}, {kKindCTR, kShapeRect},       {kKindTEC, kShapeBox},
        {kKindRES, kShapeBox}, {kKindRGN, kShapeBox},  {kKindEWP, kShapeRect},       {kKindEVT, kShapeRect},
        {kKindEFN, kShapeRect}, {kKindEOP, kShapeRect},
    };
    for (const auto& [kind, shape] : kinds)
        entries.emplace_back(GetKindName(kind), TypeData(kind, shape));
    entries.emplace_back(GetShapeName(kShapeBaffle), TypeData(kKindPLT, kShapeBaffle));
    for (int32_t shape : {kShapeCylinder, kShapePrism, kShapeTetrahedron, kShapePyramid, kShapeCap, kShapeIBlock})
        entries.emplace_back(GetShapeName(shape), TypeData(kKindSBL, shape));
    entries.emplace_back(GetKindName(kKindMPO), TypeData(kKindMPO, kShapePoint));
    entries.emplace_back(LoadString(IDS_GRID_ZONE_CAPTION), CFindObjectDlg::kTypeGridZone);
    entries.emplace_back(LoadString(IDS_CAD_IMPORT_OBJECT), CFindObjectDlg::kTypeCadImport);
    return entries;
}

} // namespace

CFindObjectDlg::CFindObjectDlg(CFernixDoc& doc, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_doc(doc), m_pUnits(GetAppFacade().GetUnitsTable())
{
    setWindowTitle(QStringLiteral("Find Object"));
    MapCommand(kFind, [this] { Find(); });
    MapCommand(kSelectFound, [this] { OnSelectFoundClicked(); });
    for (int combo : {kNameMode, kTypeMode, kPowerMode})
        MapNotify(combo, CBN_SELCHANGE, [this] { EnableFields(); });
}

void CFindObjectDlg::ResetSettings()
{
    // Assigning a fresh object brings back the member defaults: exact name, no type or power
    // filter, and nothing selected.
    g_settings = TFindSettings();
}

void CFindObjectDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    QComboBox* nameMode = b.DropList(kNameMode);
    // The row order of the mode combos is part of the logic: the chosen index is compared directly
    // with the mode constants in EnableFields, Matches and MatchesPower. A new row has to go in
    // step with them.
    nameMode->addItems({QStringLiteral("Ignore Name"), QStringLiteral("Match Exact Name"),
                        QStringLiteral("Match Partial Name"), QStringLiteral("Match Partial Name + Path")});
    b.Edit(kNameText);
    b.CheckBox(kCaseSensitive, QStringLiteral("&Case Sensitive"));
    QComboBox* typeMode = b.DropList(kTypeMode);
    typeMode->addItems({QStringLiteral("Ignore Component Type"), QStringLiteral("Match Component Type")});
    QComboBox* types = b.DropList(kTypeList);
    for (const auto& [text, data] : TypeEntries())
        types->addItem(text, data);
    // Fills the third cell of the type row, so that the power combo starts a new row of the
    // three-column grid.
    b.Skip();
    QComboBox* powerMode = b.DropList(kPowerMode);
    powerMode->addItems({QStringLiteral("Ignore Power"), QStringLiteral("Match Non-zero Power"),
                         QStringLiteral("Match Zero Power"), QStringLiteral("Match Power Greater Than"),
                         QStringLiteral("Match Power Less Than")});
    b.Edit(kThreshold);
    b.Label(kPowerLabel, QStringLiteral("(%s)"));
    b.EndGrid();
    b.BeginRow();
    b.CheckBox(kSelectFound, QStringLiteral("&Select Found Items"));
    b.Stretch();
    b.Label(IDC_STATIC, QStringLiteral("Found:"));
    b.Label(kFoundCount, QStringLiteral("0"));
    b.EndRow();
    QTreeWidget* results = b.ListView(kResults, {QStringLiteral("Object")});
    results->header()->setStretchLastSection(true);
    connect(results, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnRowChosen(item); });
    b.BeginRow();
    b.Stretch();
    b.Button(kFind, QStringLiteral("&Find"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Close"));
    b.HiddenHelpButton();
    b.EndRow();
}

bool CFindObjectDlg::OnInitDialog()
{
    m_powerLabel.Attach(this, kPowerLabel, CUnitsTable::qPower, m_pUnits, this);
    m_powerLabel.UpdateUnitText();
    if (!CDialogBase::OnInitDialog())
        return false;
    // Reads the current rows of the combos, so it follows the base class initialisation.
    EnableFields();
    FocusControl(kNameText, true);
    return true;
}

void CFindObjectDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_CBIndex(dx, kNameMode, g_settings.nameMode);
    DDX_Text(dx, kNameText, g_settings.name);
    DDX_Check(dx, kCaseSensitive, g_settings.caseSensitive);
    DDX_CBIndex(dx, kTypeMode, g_settings.typeMode);
    DDX_CBIndex(dx, kTypeList, g_settings.typeEntry);
    DDX_CBIndex(dx, kPowerMode, g_settings.powerMode);
    DDX_UnitValue(dx, kThreshold, g_settings.threshold, m_pUnits, CUnitsTable::qPower);
    DDX_Check(dx, kSelectFound, g_settings.selectFound);
}

// Greys out the fields the chosen modes don't use. The threshold matters only to the two
// comparisons, not to the zero and non-zero tests. DoDataExchange still transfers a greyed field,
// so its content is kept for later.
void CFindObjectDlg::EnableFields()
{
    const auto index = [this](int id) { return GetDlgItemAs<QComboBox>(id)->currentIndex(); };
    const bool byName = index(kNameMode) != kIgnoreName;
    GetDlgItem(kNameText)->setEnabled(byName);
    GetDlgItem(kCaseSensitive)->setEnabled(byName);
    GetDlgItem(kTypeList)->setEnabled(index(kTypeMode) != 0);
    const int power = index(kPowerMode);
    GetDlgItem(kThreshold)->setEnabled(power == kPowerGreater || power == kPowerLess);
}

void CFindObjectDlg::Find()
{
    // The exchange writes field by field into g_settings, so a refused field could leave the
    // earlier ones already changed. Restoring the copy keeps the filter whole, and the old result
    // list stays in place.
    TFindSettings kept = g_settings;
    if (!UpdateData(true)) {
        g_settings = kept;
        return;
    }
    auto* results = GetDlgItemAs<QTreeWidget>(kResults);
    {
        // With the signals blocked, emptying the list can't reach OnRowChosen and move the
        // document's current node.
        const QSignalBlocker quiet(results);
        results->clear();
    }
    m_found.clear();
    // Upper-cased once here; Matches does the same to each name or path, so "fan" finds "Fan1"
    // when case is ignored.
    m_pattern = g_settings.caseSensitive ? g_settings.name : g_settings.name.toUpper();
    const QComboBox* types = GetDlgItemAs<QComboBox>(kTypeList);
    // A combo without a current row reports -1, which is raised to the first entry.
    m_typeData = types->itemData(std::max(0, g_settings.typeEntry)).toInt();
    for (CGroupObj* root : SearchedRoots())
        SearchNode(root, QString());
    {
        const QSignalBlocker quiet(results);
        for (const TFound& found : m_found) {
            auto* item = new QTreeWidgetItem(results, {found.path});
            item->setData(0, Qt::UserRole, found.nodeId);
        }
    }
    SetDlgItemText(kFoundCount, QString::number(m_found.size()));
    ApplySelection();
}

// Walks depth first, listing a parent before its children. The path is built on the way down,
// starting with the root's own name, as in "Root/Rack/Fan1"; parentPath is empty for a root and
// otherwise ends with a slash.
void CFindObjectDlg::SearchNode(CNodeObj* node, const QString& parentPath)
{
    const QString path = parentPath + node->GetName();
    // Generated parts are never listed, but their children are searched.
    if (!node->HasFlags(kNodeGeneratedMask) && Matches(node, path))
        m_found.push_back({node->GetObjId(), path});
    if (CGroupObj* group = node->AsGroupObj())
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            SearchNode(group->GetChildAt(i), path + QLatin1Char('/'));
}

// The name, type and power tests must all pass, and an ignored one counts as passed. An empty
// pattern passes both partial modes, but in exact mode it matches only a node with an empty name.
bool CFindObjectDlg::Matches(CNodeObj* node, const QString& path) const
{
    const bool exact = g_settings.caseSensitive != 0;
    const QString name = exact ? node->GetName() : node->GetName().toUpper();
    switch (g_settings.nameMode) {
    case kExactName:
        if (name != m_pattern)
            return false;
        break;
    case kPartialName:
        if (!name.contains(m_pattern))
            return false;
        break;
    case kPartialPath:
        // Since the path includes the ancestors, the pattern "Rack" also finds everything below a
        // group named Rack, and "Rack/Fan" finds a child by its parent.
        if (!(exact ? path : path.toUpper()).contains(m_pattern))
            return false;
        break;
    default:
        break;
    }
    if (g_settings.typeMode == 1 && !MatchesType(node))
        return false;
    return g_settings.powerMode == kIgnorePower || MatchesPower(node);
}

bool CFindObjectDlg::MatchesType(CNodeObj* node) const
{
    if (const CCompObj* comp = node->AsCompObj())
        if (TypeData(comp->GetKindIndex(), comp->GetShapeIndex()) == m_typeData)
            return true;
    // The last two type entries aren't kind and shape pairs, so they get tests of their own. A
    // grid zone is a group with an object grid, the package root excepted.
    if (m_typeData == kTypeGridZone) {
        const CGroupObj* group = node->AsGroupObj();
        return group && group != m_doc.GetPackageRoot() && group->GetObjectGrid();
    }
    if (m_typeData == kTypeCadImport) {
        const CRuntimeClass* importClass = CRuntimeClass::FromName("CImportObj");
        // An unregistered class name gives null, and then nothing matches.
        return importClass && node->IsKindOf(importClass);
    }
    return false;
}

bool CFindObjectDlg::MatchesPower(CNodeObj* node) const
{
    const CCompObj* comp = node->AsCompObj();
    const CModelProps* props = comp ? comp->GetProps() : nullptr;
    fx::RefPtr<IDependentPropConst> power;
    // A node without a power property fails every power mode, the zero one included: having no
    // power isn't the same as having zero power.
    if (!props || !props->GetPowerPropConst(power) || !power)
        return false;
    // A transient run meets the whole curve; a steady one only the constant.
    const bool constantOnly = !m_doc.IsTransient();
    const double low = power->GetMinValue(constantOnly);
    const double high = power->GetMaxValue(constantOnly);
    switch (g_settings.powerMode) {
    case kNonZeroPower:
        return low != 0.0 || high != 0.0;
    case kZeroPower:
        return low == 0.0 && high == 0.0;
    case kPowerGreater:
        // The lowest value must exceed the threshold, and below it the highest must stay under. A
        // curve from 0 to 5 is thus non-zero, not greater than 2, but less than 10. Both
        // comparisons are strict, so a constant 5 meets neither with a threshold of 5.
        return low > g_settings.threshold;
    case kPowerLess:
        return high < g_settings.threshold;
    default:
        return true;
    }
}

std::vector<CGroupObj*> CFindObjectDlg::SearchedRoots() const
{
    std::vector<CGroupObj*> roots;
    // A project without an open object library has no library root to search.
    for (CGroupObj* root : {m_doc.GetPackageRoot(), m_doc.GetComponentsRoot(), m_doc.GetLibraryRoot()})
        if (root)
            roots.push_back(root);
    return roots;
}

// Returns null when the id is no longer in any searched tree; the caller then does nothing.
CNodeObj* CFindObjectDlg::FindListedNode(int32_t id) const
{
    for (CGroupObj* root : SearchedRoots())
        if (CNodeObj* node = FindNodeByObjId(root, id))
            return node;
    return nullptr;
}

void CFindObjectDlg::ApplySelection()
{
    const bool select = g_settings.selectFound != 0;
    // On the very first Find with the box unset the selection stays as it was.
    if (select || !m_firstTime) {
        // One index over all the roots serves every hit, instead of a tree walk for each id.
        CNodeObjIdIndex listed;
        for (CGroupObj* root : SearchedRoots())
            listed.Add(root);
        for (const TFound& found : m_found) {
            CNodeObj* node = listed.Find(found.nodeId);
            // Skips hits that are gone or already in the wanted state, so the selection anchor is
            // updated only for real changes.
            if (!node || select == node->HasFlags(kNodeMultiSelected))
                continue;
            const uint32_t bit = kNodeMultiSelected;
            node->ModifyFlags(select ? bit : 0u, select ? 0u : bit);
            m_doc.UpdateSelectionAnchor(select ? node : nullptr);
        }
    }
    m_doc.NotifyUpdate(nullptr, kHintOtherObjects);
}

void CFindObjectDlg::OnSelectFoundClicked()
{
    // From the first click on, a cleared box also takes the flag off the hits, where before it
    // left them alone.
    m_firstTime = false;
    int state = 0;
    // Exchanges this one box only, so a half-typed filter is neither checked nor stored, and the
    // hits of the last search are used.
    CDataExchange dx(this, true);
    DDX_Check(dx, kSelectFound, state);
    g_settings.selectFound = state;
    ApplySelection();
}

void CFindObjectDlg::OnRowChosen(QTreeWidgetItem* item)
{
    // The current item is null when the list has no current row.
    if (!item)
        return;
    if (CNodeObj* node = FindListedNode(item->data(0, Qt::UserRole).toInt()))
        m_doc.SetCurrentNode(node, true, true, true);
}

int CFindObjectDlg::OnUnitChanging()
{
    return 0;
}

void CFindObjectDlg::OnUnitChanged()
{
    m_powerLabel.UpdateUnitText();
    // The stored threshold isn't changed by a unit switch; only its display is written again in
    // the new unit.
    SetDlgItemUnitValue(this, kThreshold, g_settings.threshold, m_pUnits, CUnitsTable::qPower);
}

// Runs modally, so the dialog and its hits end with this call while the filter settings remain.
void RunFindObjectDlg(CFernixDoc& doc, QWidget* parent)
{
    CFindObjectDlg dialog(doc, parent);
    dialog.DoModal();
}
