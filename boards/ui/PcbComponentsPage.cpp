/*
 * Edits the component placements of one board through a list and a group of fields. Row i of the
 * list shows m_layout.components[i], so a placement is inserted or removed at the same index in
 * both. Selecting a row copies its placement into the fields; Add, Clone and Update read them back
 * through ReadFields, which finishes its checks before it writes to a placement. Between those
 * steps the gap values and the look live in members, because a gap field may be blank and the
 * colour button shows just a swatch. The component combo holds pointers into the project's
 * container and is filled again after the library dialog has run.
 */
#include "boards/ui/PcbComponentsPage.h"

#include "boards/PcbCompsContainer.h"
#include "boards/PcbLayout.h"
#include "boards/PcbPlacementClones.h"
#include "boards/ui/LookSwatch.h"
#include "boards/ui/PcbCloneDlg.h"
#include "boards/ui/PcbCompLibDlg.h"
#include "boards/ui/PcbSheetControls.h"
#include "boards/ui/PcbSheetMessages.h"
#include "dialogs/SolidConductivityChoice.h"
#include "document/FernixDoc.h"
#include "document/NameConflict.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ListControls.h"
#include "model/looks/VisualProps.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace {

constexpr uint32_t kColumnTitles[] = {4334, 4333, 4331, 4332}; // Ref.Des., Power (unit), Component, Gap Type
constexpr int kColumnWidth = 100;
// Index of the column whose title contains %s; it has to follow the order of kColumnTitles, which
// RowTexts follows too.
constexpr int kColumnPower = 1;

// The template puts these four texts up as they are; OnInitDialog passes them to SetUnitText
// again, with the quantity whose unit belongs in place of %s.
const QString kPositionText = QStringLiteral("Position (%s)");
const QString kPowerText = QStringLiteral("&Power (%s)");
const QString kHeightText = QStringLiteral("Height (%s)");
const QString kGapKText = QStringLiteral("k, gap (%s)");

// The position of a text is the stored gap type: the combo saves its item index and RowTexts looks
// the text up by that number. The order therefore has to match the constants of CPcbCompInterface,
// and a new type goes at the end unless stored values are to change meaning.
const QStringList& GapTypeTexts()
{
    static const QStringList texts = {QStringLiteral("None"), QStringLiteral("Air"), QStringLiteral("Solid Block"),
                                      QStringLiteral("Plate")};
    return texts;
}

// Air counts here as well, so it is asked for a height although HasConductivity leaves it without
// a k.
bool HasHeight(int32_t gapType)
{
    return gapType != CPcbCompInterface::kNone;
}

bool HasConductivity(int32_t gapType)
{
    return gapType == CPcbCompInterface::kSolidBlock || gapType == CPcbCompInterface::kPlate;
}

// EnableDlgItems gets no count, so the list must end with kEndOfIds. The labels are listed too and
// turn grey along with their fields.
const int kHeightIds[] = {CPcbComponentsPage::kGapHeight, CPcbComponentsPage::kGapHeightLabel, kEndOfIds};
const int kConductivityIds[] = {CPcbComponentsPage::kGapK, CPcbComponentsPage::kGapKLabel,
                                CPcbComponentsPage::kMaterials, kEndOfIds};

// A combo's item index, or no selection for a value it has no item for.
void ShowComboIndex(QComboBox* combo, int32_t value)
{
    if (!combo)
        return;
    // A change signal from here could run OnGapTypeChanged as if the user had chosen, and that
    // would read gap fields still showing the previous placement.
    const QSignalBlocker quiet(combo);
    // With the four rotations, value 3 selects 270°, while 4 or -1 leaves the combo blank.
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

// The stored value of a combo: its item index, 0 without a selection.
int32_t ComboValue(const QComboBox* combo)
{
    // A blank combo reads as its first item, so a value that ShowComboIndex could not show is
    // stored as 0 by the next Update.
    return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : 0;
}

} // namespace

// The layout is held by reference and edited in place, so it has to outlive the page.
CPcbComponentsPage::CPcbComponentsPage(CPcbLayout& workingLayout, CFernixDoc* doc)
    : CPropertyPage(IDD_PCB_COMPONENTS_PLACEMENT, LoadString(IDD_PCB_COMPONENTS_PLACEMENT)), m_layout(workingLayout), m_pDoc(doc)
{
    // Created here because later code uses m_look without testing it for null.
    m_look.Store(new CVisualPropsFaced(GetNewLookColor()));
}

CPcbComponentsPage::~CPcbComponentsPage() = default;

// ---- Template -----------------------------------------------------------------------------------

void CPcbComponentsPage::BuildTemplate(CDlgBuilder& b)
{
    // The columns get empty titles for now; InsertListColumns sets the real ones. Their number
    // comes from kColumnTitles.
    m_pList = b.ListView(kList, QStringList(std::size(kColumnTitles), QString()));
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->setMinimumHeight(140);

    b.BeginRow();
    b.BeginColumn();
    b.BeginGrid(3);
    b.Label(IDC_STATIC, QStringLiteral("Ref.Des."));
    b.Edit(kRefDes);
    b.Skip();
    b.Label(IDC_STATIC, QStringLiteral("Component"));
    b.DropList(kComponent);
    // A Qt push button with autoDefault becomes the default button while it has the focus. Turning
    // that off here and on the buttons below leaves Update as the page's default.
    b.Button(kLibrary, QStringLiteral("Library..."))->setAutoDefault(false);
    b.EndGrid();

    b.BeginGroup(kPositionGroup, kPositionText);
    b.BeginGrid(4);
    b.Label(IDC_STATIC, QStringLiteral("x"));
    b.Edit(kX);
    b.Label(IDC_STATIC, QStringLiteral("y"));
    b.Edit(kY);
    b.EndGrid();
    b.EndGroup();

    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Rotation (\u00B0CCW)"));
    // The item index is what gets stored, in quarter turns counterclockwise: 90° is 1 and 270° is
    // 3. The Side combo works the same way, with Top as 0 and Bottom as 1.
    b.DropList(kRotation)->addItems({QStringLiteral("0\u00B0"), QStringLiteral("90\u00B0"),
                                     QStringLiteral("180\u00B0"), QStringLiteral("270\u00B0")});
    b.Label(IDC_STATIC, QStringLiteral("Side"));
    b.DropList(kSide)->addItems({QStringLiteral("Top"), QStringLiteral("Bottom")});
    b.EndGrid();
    b.EndColumn();

    b.BeginColumn();
    b.BeginGrid(3);
    b.Label(kPowerLabel, kPowerText);
    b.Edit(kPower);
    b.CheckBox(kOverride, QStringLiteral("Override"));
    b.Label(IDC_STATIC, QStringLiteral("Gap Type"));
    b.DropList(kGapType)->addItems(GapTypeTexts());
    b.Skip();
    b.Label(kGapHeightLabel, kHeightText);
    b.Edit(kGapHeight);
    b.Skip();
    b.Label(kGapKLabel, kGapKText);
    b.Edit(kGapK);
    b.Button(kMaterials, QStringLiteral("Materials..."))->setAutoDefault(false);
    b.Label(kColorLabel, QStringLiteral("Color"));
    b.Button(kColor, QString())->setAutoDefault(false);
    b.Skip();
    b.EndGrid();
    b.EndColumn();
    b.EndRow();

    b.BeginRow();
    b.Button(kAdd, QStringLiteral("A&dd"))->setAutoDefault(false);
    b.Button(kClone, QStringLiteral("Clone"))->setAutoDefault(false);
    b.Button(kUpdate, QStringLiteral("&Update"), EButton::kDefault);
    b.Button(kRemoveAll, QStringLiteral("Remove All"))->setAutoDefault(false);
    b.Button(kRemove, QStringLiteral("Remove"))->setAutoDefault(false);
    b.Stretch();
    b.EndRow();

    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kClone, [this] { OnClone(); });
    MapCommand(kUpdate, [this] { OnUpdate(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
    MapCommand(kLibrary, [this] { OnLibrary(); });
    MapCommand(kMaterials, [this] { OnMaterials(); });
    MapCommand(kColor, [this] { OnColor(); });
    MapCommand(kOverride, [this] { OnOverrideClicked(); });
    MapNotify(kList, LVN_ITEMCHANGED, [this] { OnListSelection(); });
    MapNotify(kComponent, CBN_SELCHANGE, [this] { OnComponentChanged(); });
    MapNotify(kGapType, CBN_SELCHANGE, [this] { OnGapTypeChanged(); });
    MapNotify(kPower, EN_CHANGE, [this] { OnPowerEdited(); });
}

bool CPcbComponentsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetUnitText(kPositionGroup, kPositionText, CUnitsTable::qLength);
    SetUnitText(kPowerLabel, kPowerText, CUnitsTable::qPower);
    SetUnitText(kGapHeightLabel, kHeightText, CUnitsTable::qLength);
    SetUnitText(kGapKLabel, kGapKText, CUnitsTable::qThermalConductivity);
    InsertListColumns();
    // The layout already holds these placements, so they need just their rows; InsertPlacements
    // would add them to the layout again.
    InsertRows(0, static_cast<int>(m_layout.components.size()));
    // Insert adds, Delete removes, a double click opens the library.
    RouteListKeys(*this, *m_pList, kAdd, kRemove, kLibrary);
    // Has to come before the new placement is set up below, which takes the component this call
    // selects.
    FillComponentCombo();
    EnableDlgItem(this, kLibrary, m_pDoc != nullptr);

    // The page opens on a new placement of the first component. Its power is the component's
    // unless the user overrides it: a placement shown before any component exists must not
    // carry a 0 W override to the component added later.
    CPcbCompInstance fresh;
    fresh.Reset(SelectedComponent());
    fresh.overridePower = 0;
    ShowPlacement(fresh);
    return true;
}

// ---- Components ---------------------------------------------------------------------------------

CPcbCompsContainer* CPcbComponentsPage::ProjectContainer() const
{
    // Null without a document, or when the document's container is of another class.
    // FillComponentCombo then leaves the combo empty.
    return m_pDoc ? dynamic_cast<CPcbCompsContainer*>(m_pDoc->GetPcbCompsContainer()) : nullptr;
}

// Each item carries its component's address as data, so components are told apart by pointer and
// not by name. The addresses hold just as long as the container keeps the components, hence the
// refill after the library dialog.
void CPcbComponentsPage::FillComponentCombo()
{
    auto* combo = GetDlgItemAs<QComboBox>(kComponent);
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    const CPcbCompsContainer* container = ProjectContainer();
    for (int32_t i = 0; container && i < container->GetCount(); ++i)
        if (CPcbComp_Box* component = container->GetAt(i))
            AddComboItem(combo, component->name, reinterpret_cast<intptr_t>(component));
    // Set explicitly so that the result is the same on every call: the first component, or no
    // selection in an empty combo. A caller that wants another one selects it afterwards.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

CPcbComp_Box* CPcbComponentsPage::SelectedComponent() const
{
    // Reverses the cast made in FillComponentCombo. Callers take null to mean that no component is
    // chosen.
    return reinterpret_cast<CPcbComp_Box*>(GetComboSelData(GetDlgItemAs<QComboBox>(kComponent)));
}

// ---- The list -----------------------------------------------------------------------------------

void CPcbComponentsPage::InsertListColumns()
{
    QStringList titles;
    for (uint32_t id : kColumnTitles)
        titles << LoadString(id);
    // The values are shown in the current power unit, so the title names it.
    titles[kColumnPower].replace(QStringLiteral("%s"), GetUnitsTable()->GetCurrentUnitName(CUnitsTable::qPower));
    m_pList->setHeaderLabels(titles);
    for (int column = 0; column < m_pList->columnCount(); ++column)
        m_pList->header()->resizeSection(column, kColumnWidth);
}

// The texts follow the order of kColumnTitles. A placement without a gap gets type -1, which fails
// the range test below, so its cell stays empty; a type past the end of the texts is treated
// alike.
QStringList CPcbComponentsPage::RowTexts(const CPcbCompInstance& placement) const
{
    const CPcbCompInterface* gap = placement.GetGap();
    const int32_t gapType = gap ? gap->gapType : -1;
    const CPcbComp_Box* component = placement.GetComponent();
    return {placement.refDes,
            ListUnitText(placement.GetPower(), GetUnitsTable(), CUnitsTable::qPower),
            component ? component->name : QString(),
            gapType >= 0 && gapType < GapTypeTexts().size() ? GapTypeTexts()[gapType] : QString()};
}

void CPcbComponentsPage::InsertPlacements(int at, TPcbPlacements placements)
{
    TPcbPlacements& list = m_layout.components;
    if (at < 0 || at > static_cast<int>(list.size()))
        at = static_cast<int>(list.size());
    const int count = static_cast<int>(placements.size());
    // The placements are moved, not copied. Three inserted at index 2 become 2, 3 and 4, and the
    // former 2 becomes 5. This has to precede InsertRows, which reads the texts from the layout.
    list.insert(list.begin() + at, std::make_move_iterator(placements.begin()),
                std::make_move_iterator(placements.end()));
    InsertRows(at, count);
}

// The layout must already hold placements first to first + count - 1; the indices are not checked
// here.
void CPcbComponentsPage::InsertRows(int first, int count)
{
    QList<QTreeWidgetItem*> rows;
    rows.reserve(count);
    for (int i = first; i < first + count; ++i)
        rows << new QTreeWidgetItem(RowTexts(*m_layout.components[i]));
    // From here on the tree owns the items.
    m_pList->insertTopLevelItems(first, rows);
}

// The row must exist in both the layout and the list. The item stays and just its texts change, so
// the selection is not disturbed.
void CPcbComponentsPage::WriteRow(int row)
{
    const QStringList texts = RowTexts(*m_layout.components[row]);
    QTreeWidgetItem* item = m_pList->topLevelItem(row);
    for (int column = 0; column < texts.size(); ++column)
        item->setText(column, texts[column]);
}

int CPcbComponentsPage::SelectedRow() const
{
    return GetListViewSelRow(m_pList);
}

// Shows the placement itself instead of waiting for the list's notification, so the fields are
// right even when the selected index stays the same, as after removing a row in mid-list. With -1
// the fields keep what they showed.
void CPcbComponentsPage::SelectRow(int row)
{
    SelectListViewRow(m_pList, row);
    if (row >= 0 && row < static_cast<int>(m_layout.components.size()))
        ShowPlacement(*m_layout.components[row]);
}

void CPcbComponentsPage::OnListSelection()
{
    // With no row selected the fields stay as they are and can still be used for Add.
    const int row = SelectedRow();
    if (row >= 0 && row < static_cast<int>(m_layout.components.size()))
        ShowPlacement(*m_layout.components[row]);
}

// ---- The fields ---------------------------------------------------------------------------------

void CPcbComponentsPage::ShowPlacement(const CPcbCompInstance& p)
{
    const CUnitsTable* units = GetUnitsTable();
    SetDlgItemText(kRefDes, p.refDes);
    auto* combo = GetDlgItemAs<QComboBox>(kComponent);
    // A negative result means that no item carries this component; the combo is then blanked so
    // that it does not go on naming another one.
    if (SelectComboItemByData(combo, reinterpret_cast<intptr_t>(p.GetComponent())) < 0 && combo) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(-1);
    }
    SetDlgItemUnitValue(this, kX, p.position.x, units, CUnitsTable::qLength);
    SetDlgItemUnitValue(this, kY, p.position.y, units, CUnitsTable::qLength);
    ShowComboIndex(GetDlgItemAs<QComboBox>(kRotation), p.rotation);
    ShowComboIndex(GetDlgItemAs<QComboBox>(kSide), p.side);
    // Going through WritePower keeps this from ticking Override; the box is then set from the
    // placement itself.
    WritePower(p.GetPower());
    if (auto* check = GetDlgItemAs<QCheckBox>(kOverride))
        check->setChecked(p.overridePower != 0);
    const CPcbCompInterface* gap = p.GetGap();
    ShowComboIndex(GetDlgItemAs<QComboBox>(kGapType), gap ? gap->gapType : 0);
    // Read back from the combo rather than taken from the gap, so that a type without an item, say
    // 7, becomes 0 and the gap fields match what Update would store.
    m_gapType = ComboValue(GetDlgItemAs<QComboBox>(kGapType));
    // Without a gap the previous height and k remain, ready to be offered when a type that uses
    // them is chosen.
    if (gap) {
        m_gapHeight = gap->height;
        m_gapK = gap->kGap;
    }
    ShowGapFields();
    CopyLook(p.GetVisualProps());
}

// Writing the field can raise EN_CHANGE before the call returns, so the flag is set around it for
// OnPowerEdited to see. Code that writes the power field should go through here.
void CPcbComponentsPage::WritePower(double power)
{
    m_bWritingPower = true;
    SetDlgItemUnitValue(this, kPower, power, GetUnitsTable(), CUnitsTable::qPower);
    m_bWritingPower = false;
}

// Works from the members, so m_gapType, m_gapHeight and m_gapK have to be current before the call.
// For Air the height is shown and k is blanked and disabled, while m_gapK keeps its number.
void CPcbComponentsPage::ShowGapFields()
{
    const CUnitsTable* units = GetUnitsTable();
    const bool height = HasHeight(m_gapType);
    const bool conductivity = HasConductivity(m_gapType);
    // A field the type has no use for shows nothing; its label and button keep their texts.
    EnableDlgItems(this, kHeightIds, height);
    EnableDlgItems(this, kConductivityIds, conductivity);
    if (height)
        SetDlgItemUnitValue(this, kGapHeight, m_gapHeight, units, CUnitsTable::qLength);
    else
        SetDlgItemText(kGapHeight, QString());
    if (conductivity)
        SetDlgItemUnitValue(this, kGapK, m_gapK, units, CUnitsTable::qThermalConductivity);
    else
        SetDlgItemText(kGapK, QString());
}

// Reads just the fields that m_gapType uses, because the others are blank and would say nothing
// about the kept value.
void CPcbComponentsPage::KeepTypedGapValues()
{
    const CUnitsTable* units = GetUnitsTable();
    if (HasHeight(m_gapType))
        GetDlgItemUnitValue(this, kGapHeight, &m_gapHeight, units, CUnitsTable::qLength);
    if (HasConductivity(m_gapType))
        GetDlgItemUnitValue(this, kGapK, &m_gapK, units, CUnitsTable::qThermalConductivity);
}

// The values go into the page's own look object, so a colour edited here does not reach back into
// the component or placement it came from. A null look leaves the present colour.
void CPcbComponentsPage::CopyLook(const CVisualProps* look)
{
    if (look)
        m_look->CopyFrom(*look);
    ShowLookColor();
}

void CPcbComponentsPage::ShowLookColor()
{
    if (auto* button = GetDlgItemAs<QPushButton>(kColor))
        button->setIcon(LookSwatchIcon(m_look->GetColor()));
}

void CPcbComponentsPage::OnComponentChanged()
{
    const CPcbComp_Box* component = SelectedComponent();
    if (!component)
        return;
    CopyLook(component->GetVisualProps());
    const auto* check = GetDlgItemAs<QCheckBox>(kOverride);
    // An overridden power stays: with Override ticked at 5 W, changing to a 2 W component leaves 5
    // in the field.
    if (check && !check->isChecked())
        WritePower(component->power);
}

void CPcbComponentsPage::OnGapTypeChanged()
{
    // Must run while m_gapType still names the former type, the one whose fields are on screen.
    // Going from Plate to Air saves height and k and then blanks k; going back to Plate shows the
    // saved k again.
    KeepTypedGapValues();
    m_gapType = ComboValue(GetDlgItemAs<QComboBox>(kGapType));
    ShowGapFields();
}

void CPcbComponentsPage::OnPowerEdited()
{
    if (m_bWritingPower)
        return;
    // Ticking the box from code does not lose the typed number, since OnOverrideClicked writes the
    // power just when the box is clear.
    if (auto* check = GetDlgItemAs<QCheckBox>(kOverride); check && !check->isChecked())
        check->setChecked(true);
}

// Clearing the box brings the component's own power back into the field; ticking it keeps the
// number shown as the starting value.
void CPcbComponentsPage::OnOverrideClicked()
{
    const auto* check = GetDlgItemAs<QCheckBox>(kOverride);
    const CPcbComp_Box* component = SelectedComponent();
    if (check && !check->isChecked() && component)
        WritePower(component->power);
}

// Returns false in every case, so that a check in ReadFields can refuse and leave in one
// statement.
bool CPcbComponentsPage::RefuseField(int id, uint32_t messageId)
{
    AfxMessageBox(messageId, MB_OK | MB_ICONEXCLAMATION);
    FocusControl(id, true);
    return false;
}

// Works in two steps: the fields are first read into locals, with an early return at the first
// refusal, and the placement is written after the last check. OnUpdate passes a placement of the
// live layout, so a new check belongs in the first step; after a write it could leave that
// placement half changed.
bool CPcbComponentsPage::ReadFields(CPcbCompInstance& placement, const CPcbCompInstance* self)
{
    const CUnitsTable* units = GetUnitsTable();
    const CPcbCompInstNameChecker checker(&m_layout.components, self);
    QString refDes = GetDlgItemText(kRefDes);
    if (!checker.IsNameValid(refDes))
        return RefuseField(kRefDes, IDP_PCB_VALID_REFDES);
    // The same variable is input and result, so the name stored below is the one the conflict was
    // settled with. Cancelling is the user's own answer and gets no further message.
    if (ResolveNameConflict(checker, refDes, refDes) == kNameCancelled)
        return false;
    CPcbComp_Box* component = SelectedComponent();
    if (!component)
        return RefuseField(kComponent, IDP_PCB_SELECT_COMPONENT_NAME);

    // Collected in a local, so that a refused y does not leave a new x behind.
    TPoint2d position;
    if (!GetDlgItemUnitValue(this, kX, &position.x, units, CUnitsTable::qLength))
        return RefuseField(kX, IDP_PCB_ENTER_NUMBER);
    if (!GetDlgItemUnitValue(this, kY, &position.y, units, CUnitsTable::qLength))
        return RefuseField(kY, IDP_PCB_ENTER_NUMBER);
    const int32_t rotation = ComboValue(GetDlgItemAs<QComboBox>(kRotation));
    const int32_t side = ComboValue(GetDlgItemAs<QComboBox>(kSide));
    const auto* check = GetDlgItemAs<QCheckBox>(kOverride);
    const int32_t overridePower = check && check->isChecked() ? 1 : 0;
    // The field has to hold a number even when Override is clear, and that number is stored along
    // with the flag.
    double power = 0.0;
    if (!GetDlgItemUnitValue(this, kPower, &power, units, CUnitsTable::qPower))
        return RefuseField(kPower, IDP_PCB_ENTER_NUMBER);

    const int32_t gapType = ComboValue(GetDlgItemAs<QComboBox>(kGapType));
    // Judged by the type in the combo, so a blank height is no obstacle for None. Written as
    // !(height > 0), the test refuses zero, negative numbers and NaN alike.
    if (HasHeight(gapType)) {
        double height = 0.0;
        if (!GetDlgItemUnitValue(this, kGapHeight, &height, units, CUnitsTable::qLength) || !(height > 0))
            return RefuseField(kGapHeight, IDP_PCB_HEIGHT);
        // Kept even if the conductivity is refused next: the member follows what was typed, while
        // the placement is still untouched.
        m_gapHeight = height;
    }
    if (HasConductivity(gapType)) {
        double k = 0.0;
        if (!GetDlgItemUnitValue(this, kGapK, &k, units, CUnitsTable::qThermalConductivity) || !(k > 0))
            return RefuseField(kGapK, IDP_PCB_CONDUCTIVITY);
        m_gapK = k;
    }

    // Nothing below can refuse, so the placement receives the complete set of values.
    placement.refDes = refDes;
    placement.SetComponent(component);
    placement.position = position;
    placement.rotation = rotation;
    placement.side = side;
    placement.power = power;
    placement.overridePower = overridePower;
    if (!placement.GetGap())
        placement.SetGap(std::make_unique<CPcbCompInterface>());
    CPcbCompInterface& gap = *placement.GetGap();
    gap.gapType = gapType;
    // Both numbers are stored whatever the type, so an Air gap also carries the last k. Selecting
    // the row again and changing it to Plate offers that k.
    gap.height = m_gapHeight;
    gap.kGap = m_gapK;
    // A clone gives the placement a look of its own; handing over m_look itself would let a later
    // colour edit on the page change placements already stored.
    placement.SetVisualProps(m_look->Clone().Get());
    return true;
}

// Reset puts the placement into its starting state before the fields are laid over it. The
// component may be null at that point; ReadFields then refuses and the unfinished placement is
// dropped.
std::unique_ptr<CPcbCompInstance> CPcbComponentsPage::ReadNewPlacement()
{
    auto placement = std::make_unique<CPcbCompInstance>();
    placement->Reset(SelectedComponent());
    if (!ReadFields(*placement, nullptr))
        return nullptr;
    return placement;
}

// ---- Commands -----------------------------------------------------------------------------------

void CPcbComponentsPage::OnAdd()
{
    std::unique_ptr<CPcbCompInstance> placement = ReadNewPlacement();
    if (!placement)
        return;
    const int selected = SelectedRow();
    // With row 1 of five selected the new placement goes to index 2; with none selected it goes to
    // index 5, the end.
    const int at = selected >= 0 ? selected + 1 : static_cast<int>(m_layout.components.size());
    TPcbPlacements added;
    added.push_back(std::move(placement));
    InsertPlacements(at, std::move(added));
    // Selecting the new row makes the next Add go in after it, so repeated Adds keep the order in
    // which they were made.
    SelectRow(at);
    MarkModified();
}

void CPcbComponentsPage::OnClone()
{
    // Read before the grid is asked for, so a bad field is reported first. The pattern itself is
    // not inserted; it just serves the clones and is freed on return.
    const std::unique_ptr<CPcbCompInstance> pattern = ReadNewPlacement();
    if (!pattern)
        return;
    CPcbCloneDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    const int selected = SelectedRow();
    // In an empty list this is 0, so the selection made afterwards, at - 1, is -1 and picks no
    // row.
    const int at = selected >= 0 ? selected + 1 : static_cast<int>(m_layout.components.size());
    InsertPlacements(at, MakePlacementClones(m_layout.components, *pattern, dialog.GetGrid()));
    // The row selected before, or the last one before the copies.
    SelectRow(selected >= 0 ? selected : at - 1);
    MarkModified();
}

void CPcbComponentsPage::OnUpdate()
{
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(m_layout.components.size())) {
        AfxMessageBox(IDP_PCB_SELECT_COMPONENT_TO_UPDATE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Changed in place, which keeps its index and its row. It is also passed as self, to let
    // ReadFields tell an update from a new placement.
    CPcbCompInstance& placement = *m_layout.components[row];
    if (!ReadFields(placement, &placement))
        return;
    // The row holds copies of the texts and would otherwise show the old values.
    WriteRow(row);
    MarkModified();
}

void CPcbComponentsPage::OnRemove()
{
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(m_layout.components.size()))
        return;
    if (AfxMessageBox(IDP_PCB_DELETE_COMPONENT, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The layout and the list both have to lose this index before SelectRow looks the next
    // placement up.
    m_layout.components.erase(m_layout.components.begin() + row);
    // takeTopLevelItem hands the item back to the caller, who has to delete it.
    delete m_pList->takeTopLevelItem(row);
    const int count = static_cast<int>(m_layout.components.size());
    // The placement that moved up into the gap is selected, or the new last one. Removing row 2 of
    // three selects row 1; removing a single placement gives -1, no row.
    SelectRow(row < count ? row : count - 1);
    MarkModified();
}

void CPcbComponentsPage::OnRemoveAll()
{
    if (AfxMessageBox(IDP_PCB_DELETE_ALL_COMPONENTS, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Cleared before the list, so that a selection notice sent while the rows go finds no index in
    // range. The fields keep their contents and can be added again.
    m_layout.components.clear();
    m_pList->clear();
    MarkModified();
}

void CPcbComponentsPage::OnLibrary()
{
    if (!m_pDoc)
        return;
    // Kept for selecting it again afterwards. The dialog can remove components, so after it this
    // pointer is just compared with the combo's data and not followed.
    CPcbComp_Box* previous = SelectedComponent();
    if (previous)
        CopyLook(previous->GetVisualProps());
    // The board this sheet edits is rebuilt by the sheet itself.
    CPcbComp_Box* chosen = SelectPcbComponent(*m_pDoc, previous, this, FindBoardOfLayout(*m_pDoc, m_layout));
    // Components are shared: one updated there shows its new name and power in every row placing it.
    for (int row = 0; row < static_cast<int>(m_layout.components.size()); ++row)
        WriteRow(row);
    // The dialog may have added, renamed or removed components. Filling selects the first one, so
    // the wanted component has to be looked up after this: the chosen one, or the previous one
    // after Close. If neither is there the combo goes blank and OnComponentChanged returns at
    // once.
    FillComponentCombo();
    auto* combo = GetDlgItemAs<QComboBox>(kComponent);
    if (SelectComboItemByData(combo, reinterpret_cast<intptr_t>(chosen ? chosen : previous)) < 0 && combo) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(-1);
    }
    // As a choice in the combo: the look, and the power unless overridden, follow the component.
    OnComponentChanged();
}

void CPcbComponentsPage::OnMaterials()
{
    const CUnitsTable* units = GetUnitsTable();
    // The choice starts from the k in the field, which therefore has to be a positive number
    // first.
    double k = 0.0;
    if (!GetDlgItemUnitValue(this, kGapK, &k, units, CUnitsTable::qThermalConductivity) || !(k > 0)) {
        RefuseField(kGapK, IDP_PCB_CONDUCTIVITY);
        return;
    }
    // The chosen value comes back in k and goes just into the field; m_gapK takes it over at the
    // next change of gap type or when the fields are read.
    if (SelectSolidConductivity(this, k))
        SetDlgItemUnitValue(this, kGapK, k, units, CUnitsTable::qThermalConductivity);
}

void CPcbComponentsPage::OnColor()
{
    // This edits the page's look alone; a placement gets it as a clone with the next Add, Clone or
    // Update.
    if (m_look->EditDialog(m_pDoc, this, nullptr))
        ShowLookColor();
}
