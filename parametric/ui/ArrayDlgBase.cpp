/*
 * Keeps the linked fields of an array dialog in step: sizes, counts and pitches determine the
 * outer dimensions, and outer dimensions typed by the user determine the pitches. Each edit reads
 * the fields into the members, derives the other side and writes it back under m_guard, which
 * stops that write from starting another round. Values are held in SI units and converted at the
 * fields. ValidateLattice judges the members, so the fields must have been exchanged into them
 * first.
 */
#include "parametric/ui/ArrayDlgBase.h"

#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <cmath>

namespace {

constexpr int kArrayLengthQ = CUnitsTable::qLength;

// A sign of 0 counts as positive, so a zero pitch still gives a positive outer dimension.
double WithSignOf(double magnitude, double sign)
{
    return sign < 0 ? -magnitude : magnitude;
}

} // namespace

CArrayDlgBase::CArrayDlgBase(uint32_t templateId, CParametricObj* object, CFernixDoc* doc, QWidget* parent)
    : CParametricPropDlgBase(templateId, object, doc, parent)
{
    // The two handlers split the fields by direction: these nine drive the outer dimensions, and
    // the outer fields drive the pitches.
    for (int id : {kSizeX, kSizeY, kSizeZ, kCountX, kCountY, kCountZ, kPitchX, kPitchY, kPitchZ})
        MapNotify(id, EN_CHANGE, [this] { OnLatticeEdited(); });
    for (int id : kOuterIds)
        MapNotify(id, EN_CHANGE, [this] { OnOuterEdited(); });
}

void CArrayDlgBase::BuildLatticeControls(CDlgBuilder& b, const char* sizeTitle, const char* countsTitle)
{
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    b.Edit(kName);
    const auto row = [&](int groupId, const char* title, const std::array<int, 3>& ids, bool readOnly) {
        b.BeginGroup(groupId, QString::fromUtf8(title));
        b.BeginGrid(2);
        const char* names[3] = {"dx :", "dy :", "dz :"};
        for (int axis = 0; axis < 3; ++axis) {
            // The z label of the size group has its own id, so it can be addressed apart from the
            // other labels.
            b.Label(groupId == kSizeLabel && axis == 2 ? kSizeZLabel : IDC_STATIC, QString::fromUtf8(names[axis]));
            b.Edit(ids[axis], readOnly ? EEdit::kReadOnly : EEdit::kNormal);
        }
        b.EndGrid();
        b.EndGroup();
    };
    // The size fields are read-only when the dialog does not read sizes from them.
    row(kSizeLabel, sizeTitle, kSizeIds, !ReadsSizes());
    b.BeginGroup(IDC_STATIC, QString::fromUtf8(countsTitle));
    b.BeginGrid(2);
    const char* axes[3] = {"x :", "y :", "z :"};
    for (int axis = 0; axis < 3; ++axis) {
        b.Label(IDC_STATIC, QString::fromUtf8(axes[axis]));
        b.Edit(kCountIds[axis]);
    }
    b.EndGrid();
    b.EndGroup();
    row(kOuterLabel, " Outer &Dimensions (%s)", kOuterIds, false);
    row(kPitchLabel, " &Pitch (%s)", kPitchIds, false);
}

bool CArrayDlgBase::OnInitDialog()
{
    // The three titles of the size, outer dimension and pitch groups show the length unit.
    for (int id : {kSizeLabel, kPitchLabel, kOuterLabel})
        if (QWidget* group = GetDlgItem(id))
            SetUnitText(id, GetWindowText(group), kArrayLengthQ);
    // The outer dimensions are not part of the lattice, so they are derived from the counts and
    // pitches before the fields are first shown.
    UpdateOuterDimensions();
    m_guard = true; // the values shown are not typed
    const bool made = CParametricPropDlgBase::OnInitDialog();
    m_guard = false;
    return made;
}

void CArrayDlgBase::LoadFromModel()
{
    RefreshUnitTexts();
}

// Takes over counts and pitches only; sizes and outer dimensions are left as they are.
void CArrayDlgBase::LoadLattice(const TArrayLattice& lattice)
{
    for (int axis = 0; axis < 3; ++axis) {
        m_count[axis] = lattice.count[axis];
        m_pitch[axis] = lattice.pitch[axis];
    }
}

void CArrayDlgBase::StoreLattice(TArrayLattice& lattice) const
{
    for (int axis = 0; axis < 3; ++axis) {
        lattice.count[axis] = m_count[axis];
        lattice.pitch[axis] = m_pitch[axis];
    }
}

void CArrayDlgBase::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kName, m_name);
    // The earlier guard is put back rather than cleared, because an exchange may run while
    // OnInitDialog already holds it.
    const bool guard = m_guard;
    m_guard = true;
    for (int axis = 0; axis < 3; ++axis) {
        // The objects array's size is the source's: shown, never read back.
        if (ReadsSizes() || !dx.m_bSaveAndValidate)
            DDX_UnitValue(dx, kSizeIds[axis], m_size[axis], m_pUnitsTable, kArrayLengthQ);
        DDX_Int(dx, kCountIds[axis], m_count[axis]);
        DDX_UnitValue(dx, kOuterIds[axis], m_outer[axis], m_pUnitsTable, kArrayLengthQ);
        DDX_UnitValue(dx, kPitchIds[axis], m_pitch[axis], m_pUnitsTable, kArrayLengthQ);
    }
    m_guard = guard;
}

// Outer dimension = |pitch| * (count - 1) + extent of one copy, with the pitch's sign. Four copies
// at a pitch of -0.01 with an extent of 0.005 give -(0.03 + 0.005) = -0.035.
void CArrayDlgBase::UpdateOuterDimensions()
{
    const TPoint3d extent = CopyExtent();
    for (int axis = 0; axis < 3; ++axis)
        m_outer[axis] = WithSignOf(std::fabs(m_pitch[axis]) * (m_count[axis] - 1) + extent[axis], m_pitch[axis]);
}

// The inverse of UpdateOuterDimensions: an outer dimension of -0.035 over four copies of extent
// 0.005 gives a pitch of -(0.035 - 0.005) / 3 = -0.01. An axis with one copy has no gap to divide,
// so its pitch stays as it was.
void CArrayDlgBase::UpdatePitches()
{
    const TPoint3d extent = CopyExtent();
    for (int axis = 0; axis < 3; ++axis)
        if (m_count[axis] > 1)
            m_pitch[axis] = WithSignOf((std::fabs(m_outer[axis]) - extent[axis]) / (m_count[axis] - 1), m_outer[axis]);
}

// Reads the fields without any message and without touching the members. On false the outputs may
// be partly filled, so the caller must discard them. A null size skips the size fields.
bool CArrayDlgBase::ReadLinkedFields(TPoint3d* size, int32_t counts[3], double pitches[3]) const
{
    for (int axis = 0; axis < 3; ++axis) {
        bool ok = false;
        // Empty text or a number such as 2.5 fails here, which ends the whole read.
        const int count = GetWindowText(GetDlgItem(kCountIds[axis])).trimmed().toInt(&ok);
        if (!ok || !GetDlgItemUnitValue(this, kPitchIds[axis], &pitches[axis], m_pUnitsTable, kArrayLengthQ))
            return false;
        counts[axis] = count;
        if (size && !GetDlgItemUnitValue(this, kSizeIds[axis], &(*size)[axis], m_pUnitsTable, kArrayLengthQ))
            return false;
    }
    return true;
}

// Takes the fields into the members all together or not at all: on false, sizes, counts and
// pitches are as before.
bool CArrayDlgBase::TakeLinkedFields(bool checkSizes)
{
    // The fields are read quietly while the user types: a half-typed number refuses nothing.
    TPoint3d size = m_size;
    int32_t counts[3];
    double pitches[3];
    if (!ReadLinkedFields(ReadsSizes() ? &size : nullptr, counts, pitches))
        return false;
    // SizesAccepted takes no argument and judges the members, so the new sizes go in first and are
    // put back if it refuses them.
    const TPoint3d kept = m_size;
    m_size = size;
    if (checkSizes && !SizesAccepted()) {
        m_size = kept;
        return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        m_count[axis] = counts[axis];
        m_pitch[axis] = pitches[axis];
    }
    return true;
}

// Setting a field's text raises the same change notice as typing, hence the guard; without it
// OnOuterEdited would recompute the pitch the user is typing.
void CArrayDlgBase::WriteOuterFields()
{
    m_guard = true;
    for (int axis = 0; axis < 3; ++axis)
        SetDlgItemUnitValue(this, kOuterIds[axis], m_outer[axis], m_pUnitsTable, kArrayLengthQ);
    m_guard = false;
}

void CArrayDlgBase::WritePitchFields()
{
    m_guard = true;
    for (int axis = 0; axis < 3; ++axis)
        SetDlgItemUnitValue(this, kPitchIds[axis], m_pitch[axis], m_pUnitsTable, kArrayLengthQ);
    m_guard = false;
}

void CArrayDlgBase::OnLatticeEdited()
{
    if (m_guard)
        return;
    // While an entry is incomplete or its sizes are refused, the outer fields keep their last
    // values.
    if (!TakeLinkedFields(true))
        return;
    UpdateOuterDimensions();
    WriteOuterFields();
}

void CArrayDlgBase::OnOuterEdited()
{
    if (m_guard)
        return;
    // Read into a local, so m_outer stays unchanged if any of the three fields, or a linked field
    // below, cannot be read.
    TPoint3d outer;
    for (int axis = 0; axis < 3; ++axis)
        if (!GetDlgItemUnitValue(this, kOuterIds[axis], &outer[axis], m_pUnitsTable, kArrayLengthQ))
            return;
    if (!TakeLinkedFields(false))
        return;
    // UpdatePitches must follow TakeLinkedFields: it needs the current counts and extent, and it
    // replaces the pitches just read wherever there is more than one copy.
    m_outer = outer;
    UpdatePitches();
    WritePitchFields();
}

// Checks counts first, then each axis with at least two copies, and stops at the first refusal
// with the focus on the field concerned. extentRule chooses per axis between a minimum outer
// dimension and merely a pitch other than zero.
bool CArrayDlgBase::ValidateLattice(const std::array<bool, 3>& extentRule)
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(m_count[axis] > 0))
            return RefuseField(kCountIds[axis], IDP_ENTER_NUMBER_POSITIVE);
    // The layout builds no copies beyond the tree's child count: refused here rather than kept
    // as an empty array.
    if (!TArrayLattice::CountsFit(m_count[0], m_count[1], m_count[2]))
        return RefuseField(kCountX, IDP_ARRAY_TOO_MANY_COPIES);
    const TPoint3d extent = CopyExtent();
    for (int axis = 0; axis < 3; ++axis) {
        if (m_count[axis] < 2)
            continue;
        uint32_t message = 0;
        double limit = 0;
        if (extentRule[axis]) {
            // Copies may touch but not overlap: four of extent 0.005 need at least 0.02, and
            // exactly 0.02 passes. The sign is ignored, since it only gives the direction.
            limit = m_count[axis] * extent[axis];
            if (std::fabs(m_outer[axis]) < limit)
                message = IDP_OUTER_DX_AT_LEAST + axis;
        } else if (m_pitch[axis] == 0) {
            // A zero pitch would put the copies on top of one another. As above, adding the axis
            // relies on the x, y and z messages having consecutive ids.
            message = IDP_OUTER_DX_ABOVE + axis;
        }
        if (message) {
            // The loaded text is a printf format that receives the limit in the user's length
            // unit; under the pitch rule the limit is still 0.
            const QString text = QString::asprintf(LoadString(message).toUtf8().constData(),
                                                   m_pUnitsTable->FromSI(kArrayLengthQ, limit));
            AfxMessageBox(text, MB_OK | MB_ICONERROR, message);
            FocusControl(kOuterIds[axis], true);
            return false;
        }
    }
    return true;
}
