#include "parametric/ui/CompArrayDlg.h"

#include "document/FernixDoc.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "parametric/CompArrayObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QComboBox>

namespace {

constexpr std::array<CCompArrayDlg::TEntry, CCompArrayDlg::kEntryCount> kEntries = {{
    {0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {12, 4}, {13, 0}, {15, 1}, {16, 0}, {18, 0},
    {20, 1}, {21, 1}, {23, 1}, {3, 2}, {0, 3}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 11}, {17, 9},
}};

} // namespace

CCompArrayDlg::TEntry CCompArrayDlg::GetEntryKindAndShape(int entry)
{
    return entry >= 0 && entry < kEntryCount ? kEntries[entry] : TEntry{-1, -1};
}

QString CCompArrayDlg::GetEntryText(int entry)
{
    const TEntry e = GetEntryKindAndShape(entry);
    return entry >= 14 && entry <= 20 ? GetShapeName(e.shape) : GetKindName(e.kind);
}

CCompArrayDlg::CCompArrayDlg(CCompArrayObj* array, CFernixDoc* doc, QWidget* parent)
    : CArrayDlgBase(kTemplateId, array, doc, parent)
{
    MapNotify(kType, CBN_SELCHANGE, [this] {
        m_entry = GetDlgItemAs<QComboBox>(kType)->currentData().toInt();
        OnTypeChanged();
    });
    MapCommand(kProperties, [this] { OnProperties(); });
}

CCompArrayDlg::~CCompArrayDlg() = default;

void CCompArrayDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Components Array"));
    b.Label(IDC_STATIC, QStringLiteral("&Component Type"));
    b.BeginRow();
    b.DropList(kType);
    b.Button(kProperties, QStringLiteral("Properties..."));
    b.EndRow();
    BuildLatticeControls(b, " Component &Size (%s)", "Number of &Components");
    BuildButtons(b);
}

bool CCompArrayDlg::OnInitDialog()
{
    m_sizeZText = GetWindowText(GetDlgItem(kSizeZLabel));
    const CCompArrayLayout* layout = WorkingLayoutAs<CCompArrayLayout>();
    const CModelProps* own = layout ? layout->props.Get() : nullptr;
    const int32_t kind = own ? own->GetKindIndex() : -1;
    auto* combo = GetDlgItemAs<QComboBox>(kType);
    m_entry = -1;
    for (int entry = 0; entry < kEntryCount; ++entry) {
        combo->addItem(GetEntryText(entry), entry);
        const TEntry e = kEntries[entry];
        if (m_entry < 0 && layout && e.kind == kind && e.shape == layout->shape) {
            // The dialog's own copy: the array changes only when Apply installs a clone of it.
            m_entryProps[entry] = CloneLayoutProps(own);
            m_entry = entry;
        } else {
            m_entryProps[entry] = fx::RefPtr<CModelProps>(CreateModelProps(e.kind));
            if (m_entryProps[entry] && GetDocument())
                m_entryProps[entry]->ApplyAmbient(GetDocument());
        }
    }
    // A kind outside the list shows the first entry, but is kept until the user picks one.
    combo->setCurrentIndex(m_entry >= 0 ? m_entry : 0);
    if (layout) {
        m_size = layout->elementSize;
        LoadLattice(layout->lattice);
    }
    if (!CArrayDlgBase::OnInitDialog())
        return false;
    OnTypeChanged();
    return true;
}

const CModelProps* CCompArrayDlg::CurrentProps() const
{
    if (m_entry >= 0)
        return m_entryProps[m_entry].Get();
    const CCompArrayLayout* layout = WorkingLayoutAs<CCompArrayLayout>();
    return layout ? layout->props.Get() : nullptr;
}

bool CCompArrayDlg::IsPlanar() const
{
    const CModelProps* props = CurrentProps();
    return props && IsKindPlanar(props->GetKindIndex());
}

bool CCompArrayDlg::IsPlanarWithoutThickness() const
{
    return IsPlanar() && !CurrentProps()->HasThickness();
}

void CCompArrayDlg::OnTypeChanged()
{
    const CModelProps* props = CurrentProps();
    EnableDlgItem(this, kProperties, props && props->HasEditableProps());
    SetWindowText(GetDlgItem(kSizeZLabel), IsPlanar() ? LoadString(IDS_THICKNESS_LABEL) : m_sizeZText);
    const bool thickness = !IsPlanarWithoutThickness();
    EnableDlgItem(this, kSizeZLabel, thickness);
    EnableDlgItem(this, kSizeZ, thickness);
    OnLatticeEdited();
}

void CCompArrayDlg::OnProperties()
{
    if (m_entry < 0 || !UpdateData(true))
        return;
    // The entry's properties are the dialog's: nothing reaches the array before Apply.
    m_entryProps[m_entry]->EditModal(nullptr, GetDocument(), this);
    LoadFromModel();
    UpdateData(false);
}

TPoint3d CCompArrayDlg::CopyExtent() const
{
    return {m_size.x, m_size.y, IsPlanar() ? 0.0 : m_size.z};
}

bool CCompArrayDlg::SizesAccepted() const
{
    const CModelProps* props = CurrentProps();
    if (props && props->GetKindIndex() == kKindCUT)
        return m_size.x >= 0 && m_size.y >= 0 && m_size.z >= 0;
    return m_size.x > 0 && m_size.y > 0 && (m_size.z > 0 || IsPlanarWithoutThickness());
}

bool CCompArrayDlg::Validate()
{
    const CModelProps* props = CurrentProps();
    if (props && props->GetKindIndex() == kKindCUT) {
        for (int axis = 0; axis < 3; ++axis)
            if (!(m_size[axis] >= 0))
                return RefuseField(kSizeIds[axis], IDP_SPECIFY_NUMBER_NOT_NEGATIVE);
    } else {
        for (int axis = 0; axis < 3; ++axis)
            if (!(m_size[axis] > 0) && !(axis == 2 && IsPlanarWithoutThickness()))
                return RefuseField(kSizeIds[axis], IDP_ENTER_NUMBER_POSITIVE);
    }
    // A planar element has no extent along z: its rows are kept apart by the pitch alone.
    return ValidateLattice({true, true, !IsPlanar()});
}

void CCompArrayDlg::ApplyToModel()
{
    auto* layout = WorkingLayoutAs<CCompArrayLayout>();
    if (!layout)
        return;
    if (m_entry >= 0) {
        layout->props = CloneLayoutProps(m_entryProps[m_entry].Get());
        layout->shape = kEntries[m_entry].shape;
    }
    layout->elementSize = m_size;
    StoreLattice(layout->lattice);
    RebuildObject();
}
