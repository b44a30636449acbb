/*
 * Runs the dialog that edits an enclosure's size and the boundary kind of its six sides.
 * OnInitDialog copies the model's state into members, DoDataExchange moves those members to and
 * from the controls, and ApplyToModel writes them back. Sides are numbered 0 to 5 throughout: side
 * / 2 is the axis and side % 2 the end, and the same number indexes control ids, items and edited
 * copies. Between exchanges the combos themselves are read: a changed side first adjusts its
 * partner, then the Properties buttons are recomputed.
 */
#include "parametric/ui/EnclosurePropertiesDlg.h"

#include "document/FernixDoc.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/ui/ParametricPropDlgBase.h"
#include "platform/StringIds.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <algorithm>

namespace {

// The order has to match kComboIds and kPropertiesIds. Entry 3, for instance, is axis 3 / 2 = 1
// and end 3 % 2 = 1, so Y max.
const char* const kSideNames[6] = {"X min", "X max", "Y min", "Y max", "Z min", "Z max"};
// An item's position is also its index into kSideKinds, and kCyclicItem holds the position of
// "Cyclic", so the three change together. Item 1, "Open", stands for kind 10.
const char* const kItemNames[6] = {"Wall", "Open", "Fan", "Vent", "Symmetry", "Cyclic"};

} // namespace

// A null package leaves the enclosure null too, so the methods test m_pEnclosure before reaching
// for a side.
CEnclosurePropertiesDlg::CEnclosurePropertiesDlg(CPackageObj* package, CFernixDoc* doc, QWidget* parent)
    : CPropDlgBase(kTemplateId, doc, parent), m_pPackage(package),
      m_pEnclosure(package ? package->GetEnclosure() : nullptr)
{
    MapCommand(kUseSubmodel, [this] { OnUseSubmodel(); });
    for (int side = 0; side < 6; ++side) {
        MapNotify(kComboIds[side], CBN_SELCHANGE, [this, side] { OnSideChanged(side); });
        MapCommand(kPropertiesIds[side], [this, side] { OnSideProperties(side); });
    }
}

CEnclosurePropertiesDlg::~CEnclosurePropertiesDlg() = default;

void CEnclosurePropertiesDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Enclosure Properties"));
    // The %s stays in the title until OnInitDialog replaces it with the length unit.
    b.BeginGroup(kSizeLabel, QStringLiteral(" Size (%s)"));
    b.BeginGrid(3);
    const std::array<std::pair<int, int>, 3> sizes = {{{kSizeX, kMoveX}, {kSizeY, kMoveY}, {kSizeZ, kMoveZ}}};
    const char* names[3] = {"d&X :", "d&Y :", "d&Z :"};
    for (int axis = 0; axis < 3; ++axis) {
        b.Label(IDC_STATIC, QString::fromUtf8(names[axis]));
        b.Edit(sizes[axis].first);
        b.CheckBox(sizes[axis].second, QStringLiteral("&Move objects"));
    }
    b.EndGrid();
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral("Sides"));
    b.BeginGrid(3);
    for (int side = 0; side < 6; ++side) {
        b.Label(IDC_STATIC, QString::fromUtf8(kSideNames[side]));
        QComboBox* combo = b.DropList(kComboIds[side]);
        for (const char* item : kItemNames)
            combo->addItem(QString::fromUtf8(item));
        b.Button(kPropertiesIds[side], QStringLiteral("Properties..."));
    }
    b.EndGrid();
    b.EndGroup();
    b.CheckBox(kUseSubmodel, QStringLiteral("&Use Submodel Data"));
    b.StandardButtons(false);
    b.HiddenHelpButton();
}

bool CEnclosurePropertiesDlg::OnInitDialog()
{
    // The size group's title shows the length unit.
    if (QWidget* group = GetDlgItem(kSizeLabel))
        SetUnitText(kSizeLabel, GetWindowText(group), CUnitsTable::qLength);
    CFernixDoc* doc = GetDocument();
    m_useSubmodel = doc && doc->HasSubmodelBoundary() ? 1 : 0;
    if (m_pEnclosure) {
        m_size = m_pEnclosure->GetSize();
        for (int side = 0; side < 6; ++side) {
            const CESideObj* s = m_pEnclosure->GetSide(side / 2, side % 2);
            const int32_t kind = s ? s->GetBoundaryKind() : -1;
            // The position in kSideKinds becomes the combo item: kind 9 is found at position 2 and
            // shows as "Fan". A missing side has kind -1, which is not in the list, so it falls
            // back to item 0.
            const auto* found = std::find(kSideKinds.begin(), kSideKinds.end(), kind);
            // A kind outside the list shows as Wall, and stays as it is unless another is chosen.
            m_items[side] = found == kSideKinds.end() ? 0 : static_cast<int>(found - kSideKinds.begin());
        }
    }
    // ApplyToModel compares against this snapshot to tell which sides were really changed.
    m_openingItems = m_items;
    if (!CPropDlgBase::OnInitDialog())
        return false;
    // The steps from here on work on the controls, and UpdatePropertiesButtons reads the combos'
    // current items, so they follow the base class's opening of the dialog.
    EnableDlgItem(this, kUseSubmodel, doc && doc->HasSubmodelBoundary());
    EnableEditing(!m_useSubmodel);
    UpdatePropertiesButtons();
    return true;
}

void CEnclosurePropertiesDlg::LoadFromModel()
{
    RefreshUnitTexts();
}

void CEnclosurePropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, kUseSubmodel, m_useSubmodel);
    DDX_UnitValue(dx, kSizeX, m_size.x, m_pUnitsTable, CUnitsTable::qLength);
    DDX_UnitValue(dx, kSizeY, m_size.y, m_pUnitsTable, CUnitsTable::qLength);
    DDX_UnitValue(dx, kSizeZ, m_size.z, m_pUnitsTable, CUnitsTable::qLength);
    DDX_Check(dx, kMoveX, m_move[0]);
    DDX_Check(dx, kMoveY, m_move[1]);
    DDX_Check(dx, kMoveZ, m_move[2]);
    for (int side = 0; side < 6; ++side)
        DDX_CBIndex(dx, kComboIds[side], m_items[side]);
}

// Enabling turns on all six Properties buttons at first, which is too many.
// UpdatePropertiesButtons then has the last word and leaves on just those whose side has something
// to edit.
void CEnclosurePropertiesDlg::EnableEditing(bool enable)
{
    for (int id : {kSizeX, kMoveX, kSizeY, kMoveY, kSizeZ, kMoveZ})
        EnableDlgItem(this, id, enable);
    for (int side = 0; side < 6; ++side) {
        EnableDlgItem(this, kComboIds[side], enable);
        EnableDlgItem(this, kPropertiesIds[side], enable);
    }
    if (enable)
        UpdatePropertiesButtons();
}

void CEnclosurePropertiesDlg::OnUseSubmodel()
{
    // The box is read directly instead of through a full exchange, so a half-typed size cannot get
    // in the way of switching.
    const auto* box = GetDlgItemAs<QAbstractButton>(kUseSubmodel);
    m_useSubmodel = box && box->isChecked() ? 1 : 0;
    EnableEditing(!m_useSubmodel);
}

// Gives what the combo shows now, whereas m_items changes only with an exchange. The result is -1
// for a missing combo or an empty selection, and callers must test it before indexing kSideKinds.
int CEnclosurePropertiesDlg::SelectedItem(int side) const
{
    const auto* combo = GetDlgItemAs<QComboBox>(kComboIds[side]);
    return combo ? combo->currentIndex() : -1;
}

void CEnclosurePropertiesDlg::UpdatePropertiesButtons()
{
    for (int side = 0; side < 6; ++side) {
        const CESideObj* s = m_pEnclosure ? m_pEnclosure->GetSide(side / 2, side % 2) : nullptr;
        const int item = SelectedItem(side);
        // A button needs a side, a selected item, a property set stored for that item's kind and
        // something editable in it. The lookup uses the kind shown in the combo, which may differ
        // from the kind the model still has.
        const CModelProps* kept = s && item >= 0 ? s->FindStoredProps(kSideKinds[item]) : nullptr;
        EnableDlgItem(this, kPropertiesIds[side], !m_useSubmodel && kept && kept->HasEditableProps());
    }
}

void CEnclosurePropertiesDlg::PairCyclicSides(int side, int partner)
{
    auto* combo = GetDlgItemAs<QComboBox>(kComboIds[partner]);
    if (!combo)
        return;
    // Changing the partner's combo can raise its own change notification. The guard makes
    // OnSideChanged ignore it, so the pairing does not run again from the other side.
    m_guard = true;
    const int item = SelectedItem(side);
    // With Y min (2) set to Cyclic, Y max (3) becomes Cyclic. If Y min then goes to Wall, Y max
    // still shows Cyclic and follows to Wall. A partner of another kind is left alone when neither
    // side is Cyclic.
    if (item == kCyclicItem)
        combo->setCurrentIndex(kCyclicItem);
    else if (combo->currentIndex() == kCyclicItem)
        combo->setCurrentIndex(item);
    m_guard = false;
}

void CEnclosurePropertiesDlg::OnSideChanged(int side)
{
    if (m_guard)
        return;
    // The partner is the other side of the same axis.
    PairCyclicSides(side, side ^ 1);
    UpdatePropertiesButtons();
}

CModelProps* CEnclosurePropertiesDlg::GetEditedProps(int side, int32_t kind) const
{
    const auto found = m_edited[side].find(kind);
    return found == m_edited[side].end() ? nullptr : found->second.Get();
}

void CEnclosurePropertiesDlg::OnSideProperties(int side)
{
    CESideObj* s = m_pEnclosure ? m_pEnclosure->GetSide(side / 2, side % 2) : nullptr;
    const int item = SelectedItem(side);
    if (!s || item < 0)
        return;
    const int32_t kind = kSideKinds[item];
    const CModelProps* kept = s->FindStoredProps(kind);
    if (!kept)
        return;
    // The copy is edited; OK copies it back, Cancel leaves the side as it was.
    fx::RefPtr<CModelProps>& copy = m_edited[side][kind];
    if (!copy)
        copy = CloneLayoutProps(kept);
    copy->EditModal(s->GetBoundaryComponent(), GetDocument(), this);
}

bool CEnclosurePropertiesDlg::Validate()
{
    if (m_useSubmodel)
        return true;
    // A room without volume is no room.
    const std::array<std::pair<double, int>, 3> sizes = {{{m_size.x, kSizeX}, {m_size.y, kSizeY}, {m_size.z, kSizeZ}}};
    // Written as a negated comparison so that a NaN is refused along with zero and negative sizes.
    // The first failing axis, in the order X, Y, Z, is the one reported.
    for (const auto& [value, id] : sizes)
        if (!(value > 0))
            return RefuseDlgField(*this, id, IDP_ENTER_NUMBER_POSITIVE);
    return true;
}

void CEnclosurePropertiesDlg::ApplyToModel()
{
    CFernixDoc* doc = GetDocument();
    if (m_useSubmodel || !doc || !m_pEnclosure)
        return;
    // One batch whose hints go out with the dialog's: the grid's listeners learn that the
    // package grid moved with the resize.
    doc->BeginUpdateBatch();
    // Reaching this point means the submodel box is unchecked, so boundary data still in the
    // document is dropped before the room takes the typed size.
    if (doc->HasSubmodelBoundary())
        doc->SetSubmodelBoundary(nullptr);
    doc->ResizePackage(m_size, m_move.data(), false);
    doc->EndUpdateBatch(true);
    for (int side = 0; side < 6; ++side) {
        CESideObj* s = m_pEnclosure->GetSide(side / 2, side % 2);
        if (!s)
            continue;
        // Every kind edited for the side is copied back, not just the one now selected. The stored
        // set is looked up again by kind, and a kind without one is skipped.
        for (const auto& [kind, copy] : m_edited[side])
            if (CModelProps* kept = s->FindStoredProps(kind))
                kept->CopyFrom(*copy);
        // Only a changed item sets the kind. This keeps a side whose kind is not in the list from
        // turning into a Wall merely because it was shown as one.
        if (m_items[side] != m_openingItems[side] && m_items[side] >= 0)
            s->SetBoundaryKind(kSideKinds[m_items[side]]);
    }
}
