/*
 * Runs a dialog that edits two lists of board components, the document's own and the open
 * library's, shown as two branches of one tree with a field panel beside it. A selected component
 * is copied into the fields, and Add or Update reads them back through one validating routine that
 * writes nothing until its checks pass. Edits act on the live lists at once, so closing the dialog
 * takes nothing back. Project components changed by Update are gathered in m_updated, and the
 * entry points at the end rebuild the boards placing them after the dialog closes. Tree items hold
 * bare component addresses, so list and tree must change together.
 */
#include "boards/ui/PcbCompLibDlg.h"

#include "boards/PcbCompsContainer.h"
#include "boards/PcbObj.h"
#include "boards/ui/LookSwatch.h"
#include "boards/ui/PcbSheetMessages.h"
#include "document/DocEditScope.h"
#include "document/FernixDoc.h"
#include "document/GlobalSettings.h"
#include "document/NameConflict.h"
#include "document/PcbLib.h"
#include "foundation/AppFacade.h"
#include "foundation/AppServices.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ModalRunner.h"
#include "foundation/ui/WindowHost.h"
#include "model/looks/VisualProps.h"
#include "model/materials/MaterialObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

// Sent to the document for a rebuilt board, as the board sheet's OK does.
constexpr uint32_t kHintBoardRebuilt = 0x3E00;

// Data role under which a tree item keeps the address of its component as an integer. The two root
// items never set it, so they read back as null, and that is how the code tells a root from a
// component.
constexpr int kRoleComponent = Qt::UserRole + 1;

// Off for a heat source: its resistances, conductivities and the material lookup.
const int kSolidOnlyIds[] = {
    CPcbCompLibDlg::kRJunctionCaseLabel, CPcbCompLibDlg::kRJunctionCase, CPcbCompLibDlg::kRCaseBoardLabel,
    CPcbCompLibDlg::kRCaseBoard,         CPcbCompLibDlg::kConductivityGroup, CPcbCompLibDlg::kIsotropic,
    CPcbCompLibDlg::kMaterials,          CPcbCompLibDlg::kKx,            kEndOfIds,
};

// Null in gives null out, and so does an object of another class, so callers need just one test
// for "no usable list".
CPcbCompsContainer* AsContainer(CObject* object)
{
    return dynamic_cast<CPcbCompsContainer*>(object);
}

// Walks the tree depth first and calls visit on a board before its children are read. A board that
// is also a group still has its children searched, so nested boards are found too.
void ForEachBoard(CNodeObj* node, const std::function<void(CPcbObj&)>& visit)
{
    if (!node)
        return;
    if (auto* board = dynamic_cast<CPcbObj*>(node))
        visit(*board);
    if (CGroupObj* group = node->AsGroupObj())
        for (CNodeObj* child : group->GetChildren())
            ForEachBoard(child, visit);
}

// Components are matched by address, not by name or content. A board without a layout places
// nothing, and empty placement slots are skipped.
bool PlacesAny(const CPcbObj& board, const std::set<CPcbComp_Box*>& components)
{
    const CPcbLayout* layout = board.GetPcbLayout();
    if (!layout)
        return false;
    for (const auto& placement : layout->components)
        if (placement && components.count(placement->GetComponent()))
            return true;
    return false;
}

} // namespace

// A null manager means the application's own library manager. The dialog registers as an update
// listener here so that it hears of a library being opened or closed while it is up; the
// destructor must undo this.
CPcbCompLibDlg::CPcbCompLibDlg(CPcbComp_Box* preselected, CFernixDoc& doc, bool selectMode, QWidget* parent,
                               IAppLibraryManager* manager)
    : CUtilDlgBase(IDD_PCB_COMPONENTS_LIBRARY, parent), m_doc(doc),
      m_manager(manager ? manager : GetAppFacade().GetPcbLibraryManager()), m_bSelectMode(selectMode),
      m_preselected(preselected)
{
    setWindowTitle(LoadString(IDD_PCB_COMPONENTS_LIBRARY));
    GetAppFacade().GetUpdateListeners().Add(this);
}

CPcbCompLibDlg::~CPcbCompLibDlg()
{
    // The listener list holds a bare pointer to this dialog, so it has to be taken out before the
    // object goes. The tree widget can outlive this body, hence its rules pointer to the dialog is
    // cleared as well.
    GetAppFacade().GetUpdateListeners().Remove(this);
    if (m_pTree)
        m_pTree->SetRules(nullptr);
}

// ---- Template -----------------------------------------------------------------------------------

void CPcbCompLibDlg::BuildTemplate(CDlgBuilder& b)
{
    // Lays out the controls first and maps the handlers last. The %s in some captions is a
    // placeholder that OnInitDialog fills with the current unit, so the same caption text appears
    // in both places and must be kept alike.
    b.BeginRow();
    b.BeginColumn();
    b.Button(kFileMenu, QStringLiteral(" Library File >>"))->setAutoDefault(false);
    m_pTree = b.Add(kTree, new CLibraryTreeCtrl);
    m_pTree->setMinimumSize(240, 360);
    b.EndColumn();

    b.BeginColumn();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Component"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Component Name"));
    b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("&Type"));
    QComboBox* type = b.DropList(kType);
    // The position in this list is the type number stored in the component: Solid Block is 0 and
    // Cylinder is 3. Reordering the entries would change the meaning of stored types and of the
    // comparison with kHeatSource.
    type->addItems({QStringLiteral("Solid Block"), QStringLiteral("Plate"), QStringLiteral("Heat Source"),
                    QStringLiteral("Cylinder")});
    b.EndGrid();

    b.BeginGroup(kDimensionsGroup, QStringLiteral(" Dimension&s (%s) "));
    b.BeginGrid(4);
    b.Label(IDC_STATIC, QStringLiteral("X min"));
    b.Edit(kXMin);
    b.Label(IDC_STATIC, QStringLiteral("X max"));
    b.Edit(kXMax);
    b.Label(IDC_STATIC, QStringLiteral("Y min"));
    b.Edit(kYMin);
    b.Label(IDC_STATIC, QStringLiteral("Y max"));
    b.Edit(kYMax);
    b.Label(IDC_STATIC, QStringLiteral("Height"));
    b.Edit(kHeight);
    b.EndGrid();
    b.EndGroup();

    b.BeginGroup(kConductivityGroup, QStringLiteral("k , chip (%s)"));
    b.BeginRow();
    b.CheckBox(kIsotropic, QStringLiteral("Isotropic"));
    b.Stretch();
    b.Button(kMaterials, QStringLiteral("Materials..."))->setAutoDefault(false);
    b.EndRow();
    b.BeginGrid(6);
    b.Label(IDC_STATIC, QStringLiteral("x"));
    b.Edit(kKx);
    b.Label(IDC_STATIC, QStringLiteral("y"));
    b.Edit(kKy);
    b.Label(IDC_STATIC, QStringLiteral("z"));
    b.Edit(kKz);
    b.EndGrid();
    b.EndGroup();

    b.BeginGrid(2);
    b.CheckBox(kEnableEmissivity, QStringLiteral("Enable Emissivity"));
    b.Skip();
    b.Label(kEmissivityLabel, QStringLiteral("Emissivity"));
    b.Edit(kEmissivity);
    b.Label(kPowerLabel, QStringLiteral("Power (%s)"));
    b.Edit(kPower);
    b.Label(kRJunctionCaseLabel, QStringLiteral("R,  junction to case (K/W)"));
    b.Edit(kRJunctionCase);
    b.Label(kRCaseBoardLabel, QStringLiteral("R, case to board (K/W)"));
    b.Edit(kRCaseBoard);
    b.Label(kColorLabel, QStringLiteral("Color"));
    b.Button(kColor, QString())->setAutoDefault(false);
    b.EndGrid();
    b.EndGroup();

    b.BeginRow();
    b.Button(kAdd, QStringLiteral("A&dd"))->setAutoDefault(false);
    // Update is the default button. The other buttons give up Qt's auto-default behaviour so that
    // Enter still means Update when one of them has the focus.
    b.Button(kUpdate, QStringLiteral("&Update"), EButton::kDefault);
    b.Button(kRemove, QStringLiteral("Remove"))->setAutoDefault(false);
    b.Button(kRemoveAll, QStringLiteral("Remove All"))->setAutoDefault(false);
    b.EndRow();
    b.Stretch();
    b.BeginRow();
    b.Stretch();
    b.Button(kSelect, QStringLiteral("Select"))->setAutoDefault(false);
    b.Button(kClose, QStringLiteral("Close"))->setAutoDefault(false);
    b.EndRow();
    b.EndColumn();
    b.EndRow();

    MapCommand(kFileMenu, [this] { OnFileMenu(); });
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kUpdate, [this] { OnUpdate(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(kMaterials, [this] { OnMaterials(); });
    MapCommand(kColor, [this] { OnColor(); });
    MapCommand(kIsotropic, [this] { OnIsotropicClicked(); });
    MapCommand(kEnableEmissivity, [this] { ApplyEnablingRules(); });
    MapNotify(kType, CBN_SELCHANGE, [this] { OnTypeChanged(); });
    // Runs on each change of the x conductivity, typed or set by code, and keeps y and z equal to
    // it while Isotropic is ticked.
    MapNotify(kKx, EN_CHANGE, [this] { OnKxChanged(); });
}

bool CPcbCompLibDlg::OnInitDialog()
{
    CUtilDlgBase::OnInitDialog();
    // While this flag is set OnTreeSelectionChanged returns at once, so filling the tree cannot
    // overwrite the fields.
    m_bInitializing = true;
    SetUnitText(kDimensionsGroup, QStringLiteral(" Dimension&s (%s) "), CUnitsTable::qLength);
    SetUnitText(kConductivityGroup, QStringLiteral("k , chip (%s)"), CUnitsTable::qThermalConductivity);
    SetUnitText(kPowerLabel, QStringLiteral("Power (%s)"), CUnitsTable::qPower);
    ShowDlgItem(this, kSelect, m_bSelectMode);

    // The fields start from a default-constructed component, which gives them content even when
    // both lists are empty.
    CPcbComp_Box defaults;
    ShowComponent(defaults);

    m_pTree->SetRules(this);
    m_projectRoot = new QTreeWidgetItem({QStringLiteral("Project")});
    QFont bold = m_projectRoot->font(0);
    bold.setBold(true);
    m_projectRoot->setFont(0, bold);
    m_pTree->addTopLevelItem(m_projectRoot);
    FillBranch(*m_projectRoot, ProjectContainer());
    m_projectRoot->setExpanded(true);
    BuildLibraryBranch();

    QTreeWidgetItem* preselected = nullptr;
    // The preselection is looked for in the project branch alone. A null or unlisted component
    // leaves the result null, and the project root is chosen instead.
    for (int i = 0; m_preselected && i < m_projectRoot->childCount(); ++i)
        if (ComponentOf(m_projectRoot->child(i)) == m_preselected)
            preselected = m_projectRoot->child(i);
    // The tree opens with the focus and shows the item it marks as the chosen one: without the
    // preselection that is the project root, so Add has a place to go.
    SelectItem(preselected ? preselected : m_projectRoot);
    // Both signals are needed because the current item and the selection can change separately.
    // One click may raise both; the second call just fills the fields with the same values again.
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this] { OnTreeSelectionChanged(); });
    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, [this] { OnTreeSelectionChanged(); });
    // The tree keeps its presses for its drag, so the double click is taken from its viewport.
    m_pTree->viewport()->installEventFilter(this);
    m_bInitializing = false;
    m_pTree->setFocus();
    return true;
}

bool CPcbCompLibDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on a component acts as the Select button, but just in select mode, with the
    // left button and with no drag under way. Returning true keeps the event from the tree once
    // OnSelect has run. The mouse position is already in viewport coordinates, as itemAt expects.
    if (m_pTree && watched == m_pTree->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* item = m_pTree->itemAt(mouse->position().toPoint());
        if (m_bSelectMode && mouse->button() == Qt::LeftButton && ComponentOf(item) && !m_pTree->IsDragging()) {
            SelectItem(item);
            OnSelect();
            return true;
        }
    }
    return CUtilDlgBase::eventFilter(watched, event);
}

// ---- The tree -------------------------------------------------------------------------------------

CPcbComp_Box* CPcbCompLibDlg::ComponentOf(const QTreeWidgetItem* item)
{
    // An item without the role yields an empty variant, which converts to 0 and so to null. The
    // pointer carries no reference: it is good only as long as the component stays in its list.
    return item ? reinterpret_cast<CPcbComp_Box*>(item->data(0, kRoleComponent).value<quintptr>()) : nullptr;
}

CPcbCompsContainer* CPcbCompLibDlg::ProjectContainer() const
{
    return AsContainer(m_doc.GetPcbCompsContainer());
}

CPcbCompsContainer* CPcbCompLibDlg::LibraryContainer() const
{
    // Asked of the manager afresh on each call instead of being cached, since the library can be
    // replaced while the dialog is open. Null means there is no manager, no library, or one of
    // another kind.
    const auto* library = m_manager ? dynamic_cast<const CPcbLib*>(m_manager->GetLibrary()) : nullptr;
    return library ? AsContainer(library->GetContents()) : nullptr;
}

QTreeWidgetItem* CPcbCompLibDlg::RootOf(const QTreeWidgetItem* item)
{
    // Climbs to the top-level item. A root returns itself and null returns null, so callers can
    // pass the selection straight in.
    while (item && item->parent())
        item = item->parent();
    return const_cast<QTreeWidgetItem*>(item);
}

CPcbCompsContainer* CPcbCompLibDlg::ContainerOf(const QTreeWidgetItem* root) const
{
    // This test has to come first: with no library open m_libraryRoot is null too, and a null root
    // would compare equal to it.
    if (!root)
        return nullptr;
    if (root == m_projectRoot)
        return ProjectContainer();
    return root == m_libraryRoot ? LibraryContainer() : nullptr;
}

// Stores the address without taking a reference, so whoever takes the component out of its list
// must delete the item as well. The caller owns the new item until it is put in the tree.
QTreeWidgetItem* CPcbCompLibDlg::MakeItem(CPcbComp_Box& component) const
{
    auto* item = new QTreeWidgetItem({component.name});
    item->setData(0, kRoleComponent, QVariant::fromValue(reinterpret_cast<quintptr>(&component)));
    return item;
}

void CPcbCompLibDlg::FillBranch(QTreeWidgetItem& root, const CPcbCompsContainer* container)
{
    // A null container leaves the branch empty, and empty slots in the list get no item. Tree rows
    // follow the order of the list.
    for (int32_t i = 0; container && i < container->GetCount(); ++i)
        if (CPcbComp_Box* component = container->GetAt(i))
            root.addChild(MakeItem(*component));
}

QString CPcbCompLibDlg::LibraryRootText()
{
    return QStringLiteral("Library-[%1]").arg(GetAppFacade().GetAppProfile().pcbComponentsLibrary);
}

void CPcbCompLibDlg::BuildLibraryBranch()
{
    // Deleting a tree item also removes it and its children from the tree. The member is set to
    // null before the deletion, so a signal raised meanwhile cannot reach the dying root through
    // it. With no library open the branch simply stays away.
    delete std::exchange(m_libraryRoot, nullptr);
    CPcbCompsContainer* library = LibraryContainer();
    if (!library)
        return;
    m_libraryRoot = new QTreeWidgetItem({LibraryRootText()});
    m_pTree->addTopLevelItem(m_libraryRoot);
    FillBranch(*m_libraryRoot, library);
    m_libraryRoot->setExpanded(true);
}

void CPcbCompLibDlg::SelectItem(QTreeWidgetItem* item)
{
    m_pTree->setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

// The two branches keep separate records. A project change marks the document and sets
// m_projectChanged, which later decides whether an edit step is committed; a library change marks
// only the library itself.
void CPcbCompLibDlg::MarkChanged(const QTreeWidgetItem* root)
{
    if (root == m_projectRoot) {
        m_projectChanged = true;
        m_doc.SetModifiedFlag();
    } else if (root == m_libraryRoot) {
        if (auto* library = m_manager ? dynamic_cast<CPcbLib*>(m_manager->GetLibrary()) : nullptr)
            library->SetModified(true);
    }
}

void CPcbCompLibDlg::InsertItemAfter(QTreeWidgetItem& root, QTreeWidgetItem* anchor, QTreeWidgetItem* item)
{
    // Goes right behind the anchor, or to the end when the anchor is null or lies in another
    // branch. In a branch of five items an anchor at row 2 gives row 3, and no anchor gives row 5.
    // Callers hand the matching component to the container's Insert, so that both orders agree.
    const int at = anchor && anchor->parent() == &root ? root.indexOfChild(anchor) + 1 : root.childCount();
    root.insertChild(at, item);
    root.setExpanded(true);
}

void CPcbCompLibDlg::OnTreeSelectionChanged()
{
    if (m_bInitializing)
        return;
    // Selecting a root, or nothing, leaves the fields as they are. Values typed or shown before
    // can therefore be added to the other branch by selecting its root and pressing Add.
    if (const CPcbComp_Box* component = ComponentOf(m_pTree->GetSelectedItem()))
        ShowComponent(*component);
}

void CPcbCompLibDlg::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    // The library replaced (opened, made or closed): its branch is built again. Its closing
    // notice is followed by this one.
    if (!(hintLow & kHintLibraryChanged) || !m_pTree)
        return;
    // A drag in progress may hold an item of the library branch, which the next call deletes, so
    // it has to end first.
    m_pTree->CancelDrag();
    BuildLibraryBranch();
}

// ---- Fields ------------------------------------------------------------------------------------------

bool CPcbCompLibDlg::IsRadiationOn() const
{
    const CGlobalSettings* settings = m_doc.GetGlobalSettings();
    return settings && settings->m_bRadiation != 0;
}

bool CPcbCompLibDlg::IsAdvancedRadiation() const
{
    const CGlobalSettings* settings = m_doc.GetGlobalSettings();
    return settings && settings->m_nRadiationModel == CGlobalSettings::kRadiationAdvanced;
}

// Falls back to 0, the first entry, when the list shows no choice.
int32_t CPcbCompLibDlg::SelectedType() const
{
    const auto* combo = GetDlgItemAs<QComboBox>(kType);
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : 0;
}

// Copies a component into the fields without changing it. The order matters for the
// conductivities: writing x can trigger the copy to y and z, so those are written after it, and
// the closing OnKxChanged makes all three agree for an isotropic component.
void CPcbCompLibDlg::ShowComponent(const CPcbComp_Box& c)
{
    const CUnitsTable* units = GetUnitsTable();
    SetDlgItemText(kName, c.name);
    if (auto* combo = GetDlgItemAs<QComboBox>(kType)) {
        // Setting the type from code must not run the handler meant for the user's choice. A
        // stored type outside the list, such as 7 with four entries, shows as no choice.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(c.type >= 0 && c.type < combo->count() ? c.type : -1);
    }
    SetDlgItemUnitValue(this, kXMin, c.box.xmin, units, CUnitsTable::qLength);
    SetDlgItemUnitValue(this, kXMax, c.box.xmax, units, CUnitsTable::qLength);
    SetDlgItemUnitValue(this, kYMin, c.box.ymin, units, CUnitsTable::qLength);
    SetDlgItemUnitValue(this, kYMax, c.box.ymax, units, CUnitsTable::qLength);
    // The sheet has one height field in place of two z limits: a box from 2 to 7 shows 5, and
    // ReadFields stores it again as 0 to 5.
    SetDlgItemUnitValue(this, kHeight, c.box.zmax - c.box.zmin, units, CUnitsTable::qLength);
    if (auto* isotropic = GetDlgItemAs<QCheckBox>(kIsotropic))
        isotropic->setChecked(c.isotropic != 0);
    SetDlgItemUnitValue(this, kKx, c.kChip.x, units, CUnitsTable::qThermalConductivity);
    SetDlgItemUnitValue(this, kKy, c.kChip.y, units, CUnitsTable::qThermalConductivity);
    SetDlgItemUnitValue(this, kKz, c.kChip.z, units, CUnitsTable::qThermalConductivity);
    SetDlgItemUnitValue(this, kPower, c.power, units, CUnitsTable::qPower);
    SetDlgItemNumber(this, kRJunctionCase, c.rJunctionCase);
    SetDlgItemNumber(this, kRCaseBoard, c.rCaseBoard);
    // The dialog works on its own clone of the look, so a colour change stays here until Add or
    // Update hands it over. A component without a look gets a new one for the dialog only.
    m_look = nullptr;
    if (const CVisualProps* look = c.GetVisualProps())
        m_look = look->Clone();
    else
        m_look.Store(new CVisualPropsFaced(GetAppFacade().GetColor(200)));
    ShowLookColor();
    SetDlgItemNumber(this, kEmissivity, c.emissivity);
    // Without the advanced radiation model the box is shown ticked whatever the component holds,
    // because there the emissivity applies without a choice.
    if (auto* check = GetDlgItemAs<QCheckBox>(kEnableEmissivity))
        check->setChecked(!IsAdvancedRadiation() || c.emissivityEnabled != 0);
    ApplyEnablingRules();
    OnKxChanged();
}

void CPcbCompLibDlg::ShowLookColor()
{
    if (auto* button = GetDlgItemAs<QPushButton>(kColor); button && m_look)
        button->setIcon(LookSwatchIcon(m_look->GetColor()));
}

// Sets the enabled state of the dependent fields from the type, the tick boxes and the document's
// radiation settings, so it must run after any of these changes. Disabling a field keeps its text,
// and ReadFields still reads it.
void CPcbCompLibDlg::ApplyEnablingRules()
{
    const bool solid = SelectedType() != CPcbComp_Box::kHeatSource;
    const auto* isotropic = GetDlgItemAs<QCheckBox>(kIsotropic);
    EnableDlgItems(this, kSolidOnlyIds, solid);
    // The y and z fields are not in kSolidOnlyIds because they need a second condition: with
    // Isotropic ticked they merely follow x.
    EnableDlgItem(this, kKy, solid && !(isotropic && isotropic->isChecked()));
    EnableDlgItem(this, kKz, solid && !(isotropic && isotropic->isChecked()));
    const auto* check = GetDlgItemAs<QCheckBox>(kEnableEmissivity);
    const bool radiation = IsRadiationOn();
    EnableDlgItem(this, kEnableEmissivity, radiation && IsAdvancedRadiation() && solid);
    // The emissivity value can be edited when radiation is on, the box is ticked and the type is
    // not a heat source. The box itself can be changed just under the advanced model, so under any
    // other model it stays as ShowComponent ticked it.
    const bool emissivity = radiation && check && check->isChecked() && solid;
    EnableDlgItem(this, kEmissivityLabel, emissivity);
    EnableDlgItem(this, kEmissivity, emissivity);
}

void CPcbCompLibDlg::OnIsotropicClicked()
{
    ApplyEnablingRules();
    OnKxChanged();
}

void CPcbCompLibDlg::OnKxChanged()
{
    const auto* isotropic = GetDlgItemAs<QCheckBox>(kIsotropic);
    double k = 0.0;
    // Text that does not yet parse as a number, such as a lone minus sign, is not passed on; y and
    // z keep their last value until x is readable again.
    if (!isotropic || !isotropic->isChecked() || !GetDlgItemNumber(this, kKx, &k))
        return;
    // Copies the text, not the parsed number, so y and z show exactly what was typed: 2.50 stays
    // 2.50.
    const QString text = GetDlgItemText(kKx);
    SetDlgItemText(kKy, text);
    SetDlgItemText(kKz, text);
}

// The result is constantly false so that a caller can report, move the focus and leave in a single
// return statement.
bool CPcbCompLibDlg::RefuseField(int id, uint32_t messageId)
{
    AfxMessageBox(messageId, MB_OK | MB_ICONEXCLAMATION);
    FocusControl(id, true);
    return false;
}

// Validates all fields into locals and fills the component only after the last check. Update
// passes a live component of the list, so a refusal half way must leave it untouched. For Update,
// self is that same component, which keeps its own name from counting as a conflict; Add passes
// null.
bool CPcbCompLibDlg::ReadFields(CPcbComp_Box& component, const CPcbCompsContainer* container,
                                const CPcbComp_Box* self)
{
    const CUnitsTable* units = GetUnitsTable();
    const CPcbCompNameChecker checker(container, self);
    QString name = GetDlgItemText(kName);
    if (!checker.IsNameValid(name))
        return RefuseField(kName, IDP_PCB_VALID_NAME);
    // The name goes in and comes back through the same variable, since settling a conflict may
    // change it. Cancelling stops without a message.
    if (ResolveNameConflict(checker, name, name) == kNameCancelled)
        return false;

    double xMin = 0, xMax = 0, yMin = 0, yMax = 0, height = 0;
    if (!GetDlgItemUnitValue(this, kXMin, &xMin, units, CUnitsTable::qLength))
        return RefuseField(kXMin, IDP_PCB_ENTER_NUMBER);
    // Written as a negated comparison so that equal limits, and a value that is not a number, are
    // refused as well. From -5 to 5 passes, from 2 to 2 does not. The focus goes to the upper
    // limit in either case.
    if (!GetDlgItemUnitValue(this, kXMax, &xMax, units, CUnitsTable::qLength) || !(xMax > xMin))
        return RefuseField(kXMax, IDP_PCB_X_MAX);
    if (!GetDlgItemUnitValue(this, kYMin, &yMin, units, CUnitsTable::qLength))
        return RefuseField(kYMin, IDP_PCB_ENTER_NUMBER);
    if (!GetDlgItemUnitValue(this, kYMax, &yMax, units, CUnitsTable::qLength) || !(yMax > yMin))
        return RefuseField(kYMax, IDP_PCB_Y_MAX);
    if (!GetDlgItemUnitValue(this, kHeight, &height, units, CUnitsTable::qLength) || !(height > 0))
        return RefuseField(kHeight, IDP_PCB_HEIGHT);

    double k[3] = {};
    const int kIds[3] = {kKx, kKy, kKz};
    // Zero is accepted and negative values are refused. All three fields must be readable even for
    // an isotropic component, which later uses only the first.
    for (int i = 0; i < 3; ++i)
        if (!GetDlgItemUnitValue(this, kIds[i], &k[i], units, CUnitsTable::qThermalConductivity) || !(k[i] >= 0))
            return RefuseField(kIds[i], IDP_PCB_CONDUCTIVITY);

    double power = 0, rJunctionCase = 0, rCaseBoard = 0, emissivity = 0;
    if (!GetDlgItemUnitValue(this, kPower, &power, units, CUnitsTable::qPower))
        return RefuseField(kPower, IDP_PCB_ENTER_NUMBER);
    if (!GetDlgItemNumber(this, kRJunctionCase, &rJunctionCase))
        return RefuseField(kRJunctionCase, IDP_PCB_ENTER_NUMBER);
    if (!GetDlgItemNumber(this, kRCaseBoard, &rCaseBoard))
        return RefuseField(kRCaseBoard, IDP_PCB_ENTER_NUMBER);
    if (!GetDlgItemNumber(this, kEmissivity, &emissivity))
        return RefuseField(kEmissivity, IDP_PCB_ENTER_NUMBER);
    const auto* check = GetDlgItemAs<QCheckBox>(kEnableEmissivity);
    const bool emissivityChecked = check && check->isChecked();
    // The range 0 to 1 is enforced only where the value counts: with radiation on, and either the
    // box ticked or the model not the advanced one. Elsewhere any readable number passes.
    if (IsRadiationOn() && (emissivityChecked || !IsAdvancedRadiation()) &&
        !CheckValueBetween(emissivity, 0.0, 1.0, units, CUnitsTable::qDimensionless, this, kEmissivity))
        return false;

    const auto* isotropic = GetDlgItemAs<QCheckBox>(kIsotropic);
    component.name = name;
    component.type = SelectedType();
    // The lower z limit is fixed at 0, so the height becomes the upper one. The minima come first,
    // then the maxima.
    component.box = TBox3d{xMin, yMin, 0.0, xMax, yMax, height};
    // Isotropic takes x for all three directions regardless of the y and z text, so the stored
    // flag and values cannot disagree.
    if (isotropic && isotropic->isChecked()) {
        component.kChip = {k[0], k[0], k[0]};
        component.isotropic = 1;
    } else {
        component.kChip = {k[0], k[1], k[2]};
        component.isotropic = 0;
    }
    component.power = power;
    component.rJunctionCase = rJunctionCase;
    component.rCaseBoard = rCaseBoard;
    // Hands over a clone, not the dialog's own look. Sharing one object would let the next colour
    // edit change the stored component without an Update.
    if (m_look)
        component.SetVisualProps(m_look->Clone().Get());
    component.emissivity = emissivity;
    component.emissivityEnabled = emissivityChecked ? 1 : 0;
    return true;
}

// ---- Commands ----------------------------------------------------------------------------------------

void CPcbCompLibDlg::OnAdd()
{
    // The selection decides both the branch and the place: a selected component gets the new one
    // behind it, a selected root gets it at the end. With nothing selected there is no container
    // and nothing happens.
    QTreeWidgetItem* selected = m_pTree->GetSelectedItem();
    QTreeWidgetItem* root = RootOf(selected);
    CPcbCompsContainer* container = ContainerOf(root);
    if (!container)
        return;
    const fx::RefPtr<CPcbComp_Box> component = fx::MakeRef<CPcbComp_Box>();
    if (!ReadFields(*component, container, nullptr))
        return; // the new component goes with its handle
    CPcbComp_Box* anchor = ComponentOf(selected);
    // The tree is touched only after the list has accepted the component, so a refused insertion
    // leaves no item without a list entry.
    if (!container->Insert(component.Get(), anchor, false))
        return;
    QTreeWidgetItem* item = MakeItem(*component);
    InsertItemAfter(*root, anchor ? selected : nullptr, item);
    MarkChanged(root);
    SelectItem(item);
}

void CPcbCompLibDlg::OnUpdate()
{
    QTreeWidgetItem* selected = m_pTree->GetSelectedItem();
    CPcbComp_Box* component = ComponentOf(selected);
    if (!component) {
        AfxMessageBox(IDP_PCB_SELECT_COMPONENT, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QTreeWidgetItem* root = RootOf(selected);
    // The component is changed in place, so whatever refers to it sees the new values without
    // being relinked. Boards built from the old ones are brought up to date later, from m_updated.
    if (!ReadFields(*component, ContainerOf(root), component))
        return;
    // Taken from the component and not from the field, because settling a name conflict may have
    // changed it.
    selected->setText(0, component->name);
    MarkChanged(root);
    if (root == m_projectRoot)
        m_updated.insert(component);
}

void CPcbCompLibDlg::OnRemove()
{
    QTreeWidgetItem* selected = m_pTree->GetSelectedItem();
    CPcbComp_Box* component = ComponentOf(selected);
    QTreeWidgetItem* root = RootOf(selected);
    CPcbCompsContainer* container = ContainerOf(root);
    if (!component || !container)
        return;
    if (AfxMessageBox(IDP_PCB_DELETE_COMPONENT, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Placements hold a reference each: a count of 2 or more means a board places it.
    if (component->GetRefCount() >= 2) {
        AfxMessageBox(IDP_PCB_COMPONENT_IN_USE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The row is noted before the item is deleted, to find its neighbour afterwards.
    const int row = root->indexOfChild(selected);
    // An address left in this set would outlive its component, and a later component could be
    // given the same address.
    m_updated.erase(component);
    container->Remove(component);
    // Remove takes the component out of the list without dropping the list's reference, which is
    // why Release follows. The item goes first, so no signal from its deletion can lead to a freed
    // component.
    delete selected;
    component->Release();
    MarkChanged(root);
    // Selects what moved up into the freed row, so that repeated deletes walk down the list.
    // Removing row 1 of 4 selects the former row 2; removing the last row selects the root.
    SelectItem(row < root->childCount() ? root->child(row) : root);
}

void CPcbCompLibDlg::OnRemoveAll()
{
    QTreeWidgetItem* root = RootOf(m_pTree->GetSelectedItem());
    CPcbCompsContainer* container = ContainerOf(root);
    if (!container)
        return;
    if (AfxMessageBox(IDP_PCB_DELETE_ALL_COMPONENTS, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    bool kept = false;
    bool removed = false;
    // Runs from the last row to the first, since deleting an item shifts the rows after it.
    // Components placed by a board are passed over and reported once at the end instead of one
    // message each.
    for (int row = root->childCount() - 1; row >= 0; --row) {
        QTreeWidgetItem* item = root->child(row);
        CPcbComp_Box* component = ComponentOf(item);
        if (!component)
            continue;
        if (component->GetRefCount() >= 2) {
            kept = true;
            continue;
        }
        // Same order as in OnRemove: forget the address, leave the list, delete the item, then
        // drop the list's reference.
        m_updated.erase(component);
        container->Remove(component);
        delete item;
        component->Release();
        removed = true;
    }
    if (removed)
        MarkChanged(root);
    if (kept)
        AfxMessageBox(IDP_PCB_COMPONENTS_IN_USE, MB_OK | MB_ICONEXCLAMATION);
    SelectItem(root);
}

void CPcbCompLibDlg::OnSelect()
{
    QTreeWidgetItem* selected = m_pTree->GetSelectedItem();
    CPcbComp_Box* component = ComponentOf(selected);
    if (!component) {
        AfxMessageBox(IDP_PCB_SELECT_COMPONENT, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A choice from the library is first copied into the project, after asking, so the caller
    // receives a project component. The copy's name is settled against the project list, and
    // declining or cancelling leaves the dialog open.
    if (RootOf(selected) != m_projectRoot) {
        CPcbCompsContainer* project = ProjectContainer();
        if (!project || AfxMessageBox(IDP_PCB_COPY_TO_PROJECT, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
            return;
        const CPcbCompNameChecker checker(project, nullptr);
        QString name;
        if (ResolveNameConflict(checker, component->name, name) == kNameCancelled)
            return;
        const fx::RefPtr<CPcbComp_Box> copy = component->Clone();
        copy->name = name;
        project->Insert(copy.Get(), nullptr, false);
        m_projectRoot->addChild(MakeItem(*copy));
        MarkChanged(m_projectRoot);
        component = copy.Get();
    }
    // Kept as a bare pointer; the project list is what keeps the component alive after the dialog
    // has closed.
    m_chosen = component;
    EndDialog(IDOK);
}

void CPcbCompLibDlg::OnMaterials()
{
    const CUnitsTable* units = GetUnitsTable();
    double k[3] = {};
    const int kIds[3] = {kKx, kKy, kKz};
    // The present conductivities must be valid before the picker opens, because they are passed to
    // it in a temporary material.
    for (int i = 0; i < 3; ++i)
        if (!GetDlgItemUnitValue(this, kIds[i], &k[i], units, CUnitsTable::qThermalConductivity) || !(k[i] >= 0)) {
            RefuseField(kIds[i], IDP_PCB_CONDUCTIVITY);
            return;
        }
    double emissivity = 0.9;
    GetDlgItemNumber(this, kEmissivity, &emissivity);
    // These temporary materials live on the stack and carry the values now in the fields into the
    // picker. The class list after them is ended by a null.
    CMaterialSolid probeSolid;
    probeSolid.Init(nullptr, k[0], k[1], k[2], 0.0, 0.0, kCategoryOthers);
    CMaterialSurface probeSurface;
    probeSurface.Init(nullptr, emissivity, 0.0);
    static const CRuntimeClass* const kSolids[] = {CMaterialSolid::GetThisClass(), nullptr};
    const CMaterialObj* surface = nullptr;
    const CMaterialObj* solid =
        GetWindowHost().SelectMaterials(this, &surface, true, kSolids, &probeSolid, &probeSurface, 0);
    if (solid) {
        double picked[3] = {k[0], k[1], k[2]};
        const int32_t kProps[3] = {kMatPropConductivityX, kMatPropConductivityY, kMatPropConductivityZ};
        bool all = true;
        // The lookup stands before && so that each direction is asked for even after one has
        // failed.
        for (int i = 0; i < 3; ++i)
            all = GetMaterialPropDouble(solid, kProps[i], picked[i]) && all;
        // A material lacking a conductivity leaves the fields alone.
        if (all) {
            // Isotropic is derived from the values and set before they are written: 0.3, 0.3, 0.3
            // ticks it, while 20, 20, 0.3 clears it. Clearing it first keeps the write to x from
            // being copied over y and z.
            if (auto* isotropic = GetDlgItemAs<QCheckBox>(kIsotropic))
                isotropic->setChecked(picked[0] == picked[1] && picked[1] == picked[2]);
            for (int i = 0; i < 3; ++i)
                SetDlgItemUnitValue(this, kIds[i], picked[i], units, CUnitsTable::qThermalConductivity);
            ApplyEnablingRules();
        }
    }
    // The surface is handled apart from the solid, so either may be picked without the other.
    if (double value = 0.0; surface && GetMaterialPropDouble(surface, kMatPropEmissivity, value))
        SetDlgItemNumber(this, kEmissivity, value);
}

void CPcbCompLibDlg::OnColor()
{
    // Edits only the dialog's clone. The swatch is redrawn when the edit reports success, and the
    // component changes with the next Add or Update.
    if (m_look && m_look->EditDialog(&m_doc, this, nullptr))
        ShowLookColor();
}

// ---- The library file menu -------------------------------------------------------------------------

bool CPcbCompLibDlg::IsFileCommandEnabled(uint32_t command) const
{
    TCommandState state;
    // A command counts as enabled only if the manager both handles it and reports it enabled. With
    // no manager the whole menu is disabled.
    return m_manager && m_manager->OnUpdateCommand(command, state) && state.enabled;
}

void CPcbCompLibDlg::OnFileCommand(uint32_t command)
{
    if (!IsFileCommandEnabled(command))
        return;
    // Opening, making or closing a library can come back through OnDocUpdate during this call and
    // replace or remove m_libraryRoot, so the member is read only afterwards.
    m_manager->OnCommand(command);
    // Save As names the library's file anew without a notice of its own.
    if (m_libraryRoot)
        m_libraryRoot->setText(0, LibraryRootText());
}

void CPcbCompLibDlg::OnFileMenu()
{
    // The menu's items, one a line; an empty line is a separator.
    static constexpr uint32_t kCommands[] = {ID_PCB_LIBRARY_NEW_LIBRARY, ID_PCB_LIBRARY_OPEN_LIBRARY, ID_PCB_LIBRARY_CLOSE_LIBRARY, 0,
                                             ID_PCB_LIBRARY_SAVE_LIBRARY, ID_PCB_LIBRARY_SAVE_LIBRARY_AS};
    QMenu menu(this);
    // The text lines and kCommands are matched by position, so both must keep the same order. The
    // loop stops at the shorter of the two, and a line standing against a 0 becomes a separator
    // whatever it says.
    const QStringList texts = LoadString(IDR_PCB_LIBRARY_FILE_MENU).split(u'\n');
    for (int i = 0; i < texts.size() && i < static_cast<int>(std::size(kCommands)); ++i) {
        if (kCommands[i] == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(texts[i]);
        action->setData(kCommands[i]);
        action->setEnabled(IsFileCommandEnabled(kCommands[i]));
    }
    QWidget* button = GetDlgItem(kFileMenu);
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    // Closing the menu without a choice gives null, and no command runs.
    if (QAction* chosen = GetModalRunner().RunMenu(menu, at))
        OnFileCommand(chosen->data().toUInt());
}

// ---- Drag and drop -------------------------------------------------------------------------------------

bool CPcbCompLibDlg::CanDragItem(const QTreeWidgetItem& item) const
{
    // The two roots carry no component and therefore cannot be dragged.
    return ComponentOf(&item) != nullptr;
}

ELibraryDropEffect CPcbCompLibDlg::GetDropEffect(const QTreeWidgetItem& dragged, const QTreeWidgetItem* target,
                                                 bool control) const
{
    // Any item of a known branch can be a target, including the root itself. Dropping an item on
    // itself is ruled out here, and OnDropItem relies on that: a move deletes the dragged item but
    // still needs the target.
    if (!target || target == &dragged || !ContainerOf(RootOf(target)))
        return ELibraryDropEffect::kNone;
    return control ? ELibraryDropEffect::kMove : ELibraryDropEffect::kCopy;
}

void CPcbCompLibDlg::OnDropItem(QTreeWidgetItem& dragged, QTreeWidgetItem* target, bool control)
{
    // A release over the dragged item, or over nothing, drops nothing.
    if (GetDropEffect(dragged, target, control) == ELibraryDropEffect::kNone)
        return;
    CPcbComp_Box* component = ComponentOf(&dragged);
    QTreeWidgetItem* sourceRoot = RootOf(&dragged);
    QTreeWidgetItem* targetRoot = RootOf(target);
    CPcbCompsContainer* source = ContainerOf(sourceRoot);
    CPcbCompsContainer* destination = ContainerOf(targetRoot);
    if (!component || !source || !destination)
        return;
    const bool withinOne = source == destination;
    // A placed component stays in the project, as Remove keeps it.
    if (control && !withinOne && sourceRoot == m_projectRoot && component->GetRefCount() >= 2) {
        AfxMessageBox(IDP_PCB_COMPONENT_IN_USE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // A move inside its own list keeps its name, so it is its own name's holder.
    const CPcbCompNameChecker checker(destination, control && withinOne ? component : nullptr);
    QString name;
    if (ResolveNameConflict(checker, component->name, name) == kNameCancelled)
        return;
    // Dropping on a root gives no anchor, in the list and in the tree alike, so the component goes
    // to the end. Dropping on a component puts it behind that one.
    CPcbComp_Box* anchor = ComponentOf(target);
    QTreeWidgetItem* anchorItem = target == targetRoot ? nullptr : target;
    CPcbComp_Box* inserted = component;
    if (control) {
        // The target list takes its reference before the source lets go of its own.
        const fx::RefPtr<CPcbComp_Box> keep(component);
        source->Remove(component);
        component->Release();
        destination->Insert(component, anchor, false);
        component->name = name;
        // Has to precede the insertion, which counts rows. Moving A onto C in A, B, C, D first
        // leaves B, C, D with C at row 1, so A goes in at row 2 and the order is B, C, A, D.
        delete &dragged;
        // A move within one branch is marked once, by the call below for the target. A component
        // that leaves the project is also dropped from m_updated, as no board placed it.
        if (!withinOne) {
            MarkChanged(sourceRoot);
            if (sourceRoot == m_projectRoot)
                m_updated.erase(component);
        }
    } else {
        // A copy leaves the original untouched. Within one branch the original still holds its
        // name, so the copy has had to settle that conflict above.
        const fx::RefPtr<CPcbComp_Box> copy(component->Clone());
        copy->name = name;
        destination->Insert(copy.Get(), anchor, false);
        inserted = copy.Get();
    }
    QTreeWidgetItem* item = MakeItem(*inserted);
    InsertItemAfter(*targetRoot, anchorItem, item);
    MarkChanged(targetRoot);
    SelectItem(item);
}

bool CPcbCompLibDlg::OnTreeKey(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Delete)
        return false;
    // Same path as the Remove button, with its question and its refusal for placed components.
    // Returning true reports the key as handled even if nothing was removed.
    OnRemove();
    return true;
}

// ---- Entry points ---------------------------------------------------------------------------------------

const CPcbObj* FindBoardOfLayout(CFernixDoc& doc, const CPcbLayout& layout)
{
    // Compares layouts by address, so a copy with equal content does not match. Both trees are
    // searched to the end, and null means that no board owns this layout.
    const CPcbObj* found = nullptr;
    for (CNodeObj* root : {static_cast<CNodeObj*>(doc.GetComponentsRoot()), static_cast<CNodeObj*>(doc.GetPackageRoot())})
        ForEachBoard(root, [&](CPcbObj& board) {
            if (board.GetPcbLayout() == &layout)
                found = &board;
        });
    return found;
}

void RebuildBoardsPlacing(CFernixDoc& doc, const std::set<CPcbComp_Box*>& components, const CPcbObj* leftOut)
{
    // With no updated components there is no need to walk the trees.
    if (components.empty())
        return;
    for (CNodeObj* root : {static_cast<CNodeObj*>(doc.GetComponentsRoot()), static_cast<CNodeObj*>(doc.GetPackageRoot())})
        ForEachBoard(root, [&](CPcbObj& board) {
            // The board passed as leftOut is skipped even if it places an updated component; null
            // leaves out none.
            if (&board == leftOut || !PlacesAny(board, components))
                return;
            board.Rebuild();
            if (board.HasFlags(kNodeCurrent))
                ModifyFlagsRecursive(&board, kNodeCurrent, 0);
            // Sent after the rebuild and the flag change, so that listeners find the board in its
            // final state.
            doc.NotifyUpdate(nullptr, kHintBoardRebuilt, 0, &board);
        });
}

void RunPcbCompLibDlg(CFernixDoc& doc, QWidget* parent)
{
    // Both trees: the boards that place an edited component may lie in either.
    CDocEditScope edit(doc, 1);
    // The result of DoModal is not used here, because edits are applied as they are made. What
    // counts is whether the project changed: edits to the library alone end the scope without a
    // commit.
    CPcbCompLibDlg dialog(nullptr, doc, false, parent);
    dialog.DoModal();
    if (!dialog.HasChangedProject())
        return; // no step for a dialog that changed nothing of the project
    // Rebuilt before the commit, so that the component edits and the boards that follow from them
    // belong to one step.
    RebuildBoardsPlacing(doc, dialog.GetUpdatedProjectComponents(), nullptr);
    edit.Commit();
}

CPcbComp_Box* SelectPcbComponent(CFernixDoc& doc, CPcbComp_Box* preselected, QWidget* parent,
                                 const CPcbObj* editedBoard)
{
    CPcbCompLibDlg dialog(preselected, doc, true, parent);
    const int result = dialog.DoModal();
    // Runs even when the dialog was cancelled, since an Update made before that has already
    // changed the project. The board given by the caller is left out of this rebuild.
    RebuildBoardsPlacing(doc, dialog.GetUpdatedProjectComponents(), editedBoard);
    // Null when nothing was chosen. No reference is added for the caller: the component belongs to
    // the project list.
    return result == IDOK ? dialog.GetChosen() : nullptr;
}
