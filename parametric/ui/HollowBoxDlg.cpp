/*
 * Edits a hollow box through values the dialog owns. OnInitDialog gives each offered wall kind its
 * own property object and copies the sides, thickness and size out of the working layout.
 * DoDataExchange moves these values between members and controls, and Validate checks the members.
 * ApplyToModel then writes them to the layout and rebuilds the object, so a saving exchange has to
 * come before both. The chosen kind is tracked as an index into kWallKinds, which is not its row
 * in the sorted combo.
 */
#include "parametric/ui/HollowBoxDlg.h"

#include "document/FernixDoc.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ObjKinds.h"
#include "parametric/HollowBoxObj.h"
#include "platform/StringIds.h"

#include <QtWidgets/QComboBox>

#include <algorithm>

namespace {

// The index here is also the bit number in the layout's side mask, so reordering the entries would
// change the meaning of stored boxes.
constexpr std::array<int, 6> kSideChecks = {CHollowBoxDlg::kXMin, CHollowBoxDlg::kXMax, CHollowBoxDlg::kYMin,
                                            CHollowBoxDlg::kYMax, CHollowBoxDlg::kZMin, CHollowBoxDlg::kZMax};

} // namespace

CHollowBoxDlg::CHollowBoxDlg(CHollowBoxObj* box, CFernixDoc* doc, QWidget* parent)
    : CParametricPropDlgBase(kTemplateId, box, doc, parent)
{
    MapNotify(kWallType, CBN_SELCHANGE, [this] { OnWallTypeChanged(); });
    MapCommand(kProperties, [this] { OnProperties(); });
}

CHollowBoxDlg::~CHollowBoxDlg() = default;

void CHollowBoxDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Hollow Box"));
    b.Label(IDC_STATIC, QStringLiteral("&Name:"));
    b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("&Wall Type"));
    b.BeginRow();
    b.DropList(kWallType);
    b.Button(kProperties, QStringLiteral("Pr&operties..."));
    b.EndRow();
    b.Label(kSizeLabel, QStringLiteral(" &Size (%s)"));
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("d&x :"));
    b.Edit(kSizeX);
    b.Label(IDC_STATIC, QStringLiteral("d&y :"));
    b.Edit(kSizeY);
    b.Label(IDC_STATIC, QStringLiteral("d&z :"));
    b.Edit(kSizeZ);
    b.Label(kThicknessLabel, QStringLiteral("&Wall Thickness:"));
    b.Edit(kThickness);
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QStringLiteral("&Sides"));
    b.BeginGrid(2);
    b.CheckBox(kXMin, QStringLiteral("X min"));
    b.CheckBox(kXMax, QStringLiteral("X max"));
    b.CheckBox(kYMin, QStringLiteral("Y min"));
    b.CheckBox(kYMax, QStringLiteral("Y max"));
    b.CheckBox(kZMin, QStringLiteral("Z min"));
    b.CheckBox(kZMax, QStringLiteral("Z max"));
    b.EndGrid();
    b.EndGroup();
    BuildButtons(b);
}

bool CHollowBoxDlg::OnInitDialog()
{
    m_sizeLabel.Attach(this, kSizeLabel, CUnitsTable::qLength, m_pUnitsTable, this);
    const CHollowBoxLayout* layout = WorkingLayoutAs<CHollowBoxLayout>();
    const CModelProps* walls = layout ? layout->props.Get() : nullptr;
    const int32_t currentKind = walls ? walls->GetKindIndex() : -1;
    auto* combo = GetDlgItemAs<QComboBox>(kWallType);
    // Stays -1 when there is no layout or the walls' kind is not offered; the combo then shows no
    // choice and Apply leaves the walls' properties alone.
    m_position = -1;
    for (int position = 0; position < static_cast<int>(kWallKinds.size()); ++position) {
        const int32_t kind = kWallKinds[position];
        if (kind == currentKind) {
            // The dialog's own copy: the walls change only when Apply installs it.
            m_listProps[position] = CloneLayoutProps(walls);
            m_position = position;
        } else {
            // The other kinds start from fresh properties, made up front so that edits to one kind
            // survive switching to another and back. Only these take the ambient from the
            // document; the clone of the current walls keeps its own values.
            m_listProps[position] = fx::RefPtr<CModelProps>(CreateModelProps(kind));
            if (m_listProps[position] && GetDocument())
                m_listProps[position]->ApplyAmbient(GetDocument());
        }
        // The box is sorted: the item finds its place by its name.
        const QString name = GetKindName(kind);
        int row = 0;
        while (row < combo->count() && QString::localeAwareCompare(combo->itemText(row), name) < 0)
            ++row;
        // The position travels as item data because sorting separates it from the row: if kind 12,
        // at position 6, sorts first, row 0 carries 6.
        combo->insertItem(row, name, position);
    }
    if (layout) {
        // Bit n of the mask is the check box at index n: a mask of 5 has bits 0 and 2 set and
        // checks X min and Y min.
        for (int side = 0; side < 6; ++side)
            m_sides[side] = (layout->sides >> side) & 1;
        m_thickness = layout->thickness;
        m_size = layout->size;
    }
    if (!CParametricPropDlgBase::OnInitDialog())
        return false;
    // Reads the combo's current row, not m_position, so it comes after the base initialisation.
    OnWallTypeChanged();
    return true;
}

// Refreshes only the unit in the size caption; the values were taken from the layout in
// OnInitDialog and are not read again here.
void CHollowBoxDlg::LoadFromModel()
{
    m_sizeLabel.UpdateUnitText();
}

// Returns the item data, an index into kWallKinds and m_listProps, never the row.
int CHollowBoxDlg::GetSelectedPosition() const
{
    const auto* combo = GetDlgItemAs<QComboBox>(kWallType);
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
}

void CHollowBoxDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kName, m_name);
    if (auto* combo = GetDlgItemAs<QComboBox>(kWallType)) {
        if (dx.m_bSaveAndValidate)
            m_position = GetSelectedPosition();
        else
            combo->setCurrentIndex(combo->findData(m_position));
    }
    for (int side = 0; side < 6; ++side)
        DDX_Check(dx, kSideChecks[side], m_sides[side]);
    DDX_UnitValue(dx, kSizeX, m_size.x, m_pUnitsTable, CUnitsTable::qLength);
    DDX_UnitValue(dx, kSizeY, m_size.y, m_pUnitsTable, CUnitsTable::qLength);
    DDX_UnitValue(dx, kSizeZ, m_size.z, m_pUnitsTable, CUnitsTable::qLength);
    DDX_UnitValue(dx, kThickness, m_thickness, m_pUnitsTable, CUnitsTable::qLength);
}

// Asks the combo rather than m_position, so the answer is current as soon as the selection
// changes. With no kind chosen the thickness counts as used; only a planar kind without its own
// thickness switches it off.
bool CHollowBoxDlg::ThicknessUsed() const
{
    const int position = GetSelectedPosition();
    const CModelProps* props = position >= 0 ? m_listProps[position].Get() : nullptr;
    return !props || !IsKindPlanar(props->GetKindIndex()) || props->HasThickness();
}

void CHollowBoxDlg::OnWallTypeChanged()
{
    const int position = GetSelectedPosition();
    const CModelProps* props = position >= 0 ? m_listProps[position].Get() : nullptr;
    EnableDlgItem(this, kProperties, props && props->HasEditableProps());
    const bool thickness = ThicknessUsed();
    EnableDlgItem(this, kThicknessLabel, thickness);
    EnableDlgItem(this, kThickness, thickness);
}

void CHollowBoxDlg::OnProperties()
{
    const int position = GetSelectedPosition();
    if (position >= 0)
        EditPropsCopy(*this, m_listProps[position].Get(), GetDocument(), [this] { LoadFromModel(); });
}

bool CHollowBoxDlg::Validate()
{
    // A planar kind without a thickness of its own makes its plates without one.
    if (ThicknessUsed() && !(m_thickness > 0))
        return RefuseField(kThickness, IDP_ENTER_NUMBER_POSITIVE);
    const std::array<std::pair<double, int>, 3> sizes = {{{m_size.x, kSizeX}, {m_size.y, kSizeY}, {m_size.z, kSizeZ}}};
    // Written as a negated comparison so that NaN is refused along with zero and negatives. The
    // first bad axis in x, y, z order is the one reported.
    for (const auto& [value, id] : sizes)
        if (!(value > 0))
            return RefuseField(id, IDP_ENTER_NUMBER_POSITIVE);
    return true;
}

void CHollowBoxDlg::ApplyToModel()
{
    auto* layout = WorkingLayoutAs<CHollowBoxLayout>();
    if (!layout)
        return;
    // A kind outside the list keeps the walls' properties until the user picks one.
    if (m_position >= 0 && m_listProps[m_position])
        layout->props = CloneLayoutProps(m_listProps[m_position].Get());
    // Rebuilt from zero so that cleared boxes drop their bits: X min and Z max give 1 + 32 = 33,
    // all six give 63.
    int32_t mask = 0;
    for (int side = 0; side < 6; ++side)
        if (m_sides[side])
            mask |= 1 << side;
    layout->sides = mask;
    layout->size = m_size;
    layout->thickness = m_thickness;
    RebuildObject();
}
