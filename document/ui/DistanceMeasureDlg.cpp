/*
 * Shows and edits the measurement kept in the document's CRefPoints: a start point, the shift from
 * it to a picked vertex, and the length of that shift. SetPick and OnDocUpdate react to picks and
 * document changes, ShowFromModel fills the fields, and ApplyFields carries typed values back.
 * During typing, OnLengthTyped and OnShiftTyped keep shift and length in step through m_direction,
 * while m_writing keeps the dialog's own writes from being taken for typing. The window is a
 * document listener from its construction until it is hidden.
 */
#include "document/ui/DistanceMeasureDlg.h"

#include "document/DocHints.h"
#include "document/DocToolWindows.h"
#include "document/FernixDoc.h"
#include "document/RefPoints.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"

#include <QtWidgets/QCheckBox>

#include <cfloat>
#include <cmath>

namespace {

constexpr uint32_t kMeasureHintRefPoint = 0x100;
constexpr uint32_t kMeasureHintUnits = 0x2;
// Tested in the high hint word, so it does not clash with kMeasureHintUnits, which has the same
// value in the low word.
constexpr uint32_t kMeasureHighNodeDestroyed = 0x2;
// Values up to this size, of either sign, are shown as 0: 5e-8 becomes 0 and 2e-7 stays.
// EnableShiftFields uses the same tolerance to decide whether the base point lies on a side's
// plane.
constexpr double kMeasureShownAsZero = 1e-7;
constexpr int kMeasureBaseFields[3] = {CDistanceMeasureDlg::kBaseX, CDistanceMeasureDlg::kBaseY, CDistanceMeasureDlg::kBaseZ};
constexpr int kMeasureShiftFields[3] = {CDistanceMeasureDlg::kShiftX, CDistanceMeasureDlg::kShiftY,
                                 CDistanceMeasureDlg::kShiftZ};
// Marks that no direction is known. The parts of a real direction lie between -1 and 1, so they
// can't be mistaken for it.
constexpr std::array<double, 3> kMeasureNoDirection = {DBL_MAX, DBL_MAX, DBL_MAX};

double ShownValue(double value)
{
    return std::fabs(value) <= kMeasureShownAsZero ? 0.0 : value;
}

} // namespace

// m_listening is declared last in the class, so the window registers once its other members exist
// and unregisters before they are destroyed.
CDistanceMeasureDlg::CDistanceMeasureDlg(CFernixDoc& doc, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_doc(doc), m_pUnits(GetAppFacade().GetUnitsTable()), m_direction(kMeasureNoDirection), m_listening(&doc, this)
{
    setWindowTitle(QStringLiteral("Measure"));
    MapNotify(kLength, EN_CHANGE, [this] { OnLengthTyped(); });
    for (int id : kMeasureShiftFields)
        MapNotify(id, EN_CHANGE, [this] { OnShiftTyped(); });
}

// One rectangle shared by all instances for the life of the process. It is empty until the first
// Close, and OnInitDialog then leaves the geometry alone.
QRect& CDistanceMeasureDlg::RememberedRect()
{
    static QRect rect;
    return rect;
}

CRefPoints* CDistanceMeasureDlg::Points() const
{
    return m_doc.GetRefPoints();
}

void CDistanceMeasureDlg::BuildTemplate(CDlgBuilder& b)
{
    // The unit labels are labels of their own: a group box title cannot show the unit link.
    b.Label(kBaseLabel, QStringLiteral(" Base Point Coordinates (%s)"));
    b.BeginGroup(IDC_STATIC, QString());
    b.BeginGrid(6);
    const QString names[3] = {QStringLiteral("X:"), QStringLiteral("Y:"), QStringLiteral("Z:")};
    for (int axis = 0; axis < 3; ++axis) {
        b.Label(IDC_STATIC, names[axis]);
        b.Edit(kMeasureBaseFields[axis]);
    }
    b.EndGrid();
    b.CheckBox(kLock, QStringLiteral("L&ock"));
    b.EndGroup();
    b.Label(kObjectText, QStringLiteral("Object: %s"));
    b.Label(kDistanceLabel, QStringLiteral(" Distance to Vertex (%s)"));
    b.BeginGroup(IDC_STATIC, QString());
    b.BeginGrid(8);
    const QString shifts[3] = {QStringLiteral("dX:"), QStringLiteral("dY:"), QStringLiteral("dZ:")};
    for (int axis = 0; axis < 3; ++axis) {
        b.Label(IDC_STATIC, shifts[axis]);
        b.Edit(kMeasureShiftFields[axis]);
    }
    b.Label(IDC_STATIC, QStringLiteral("L:"));
    b.Edit(kLength);
    b.EndGrid();
    b.EndGroup();
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("&Apply"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("&Close"));
    b.HiddenHelpButton();
    b.EndRow();
}

bool CDistanceMeasureDlg::CreateModeless()
{
    return CreateWindowModeless();
}

// Hiding ends the registration for good: showing the same window again does not bring it back.
// Repeated hiding does no harm, since Stop forgets the document the first time.
void CDistanceMeasureDlg::setVisible(bool visible)
{
    if (!visible)
        m_listening.Stop();
    CDialogBase::setVisible(visible);
}

bool CDistanceMeasureDlg::OnInitDialog()
{
    if (const QRect& rect = RememberedRect(); !rect.isEmpty())
        setGeometry(rect);
    m_baseLabel.Attach(this, kBaseLabel, CUnitsTable::qLength, m_pUnits, this);
    m_distanceLabel.Attach(this, kDistanceLabel, CUnitsTable::qLength, m_pUnits, this);
    // The first fill goes the way of a replaced document: the measurement is reset, and the labels
    // and fields are set by the same code as for later updates. In grid mode this closes the
    // window.
    OnDocUpdate(nullptr, kHintDocReplaced, 0, nullptr);
    NotifyRefPoint();
    return true;
}

void CDistanceMeasureDlg::SetField(int id, double si)
{
    SetDlgItemUnitValue(this, id, ShownValue(si), m_pUnits, CUnitsTable::qLength);
}

// With reload the fields, the direction and the Lock box are taken from the measurement. Without
// it only L is worked out again, from the shift fields as they stand. m_writing is up throughout,
// so the change notices of these writes are ignored.
void CDistanceMeasureDlg::ShowFromModel(bool reload)
{
    CRefPoints* points = Points();
    if (!points)
        return;
    m_writing = true;
    if (reload) {
        for (int axis = 0; axis < 3; ++axis)
            SetField(kMeasureBaseFields[axis], points->m_measureStart[axis]);
        TPoint3d shift;
        double length = 0.0;
        points->GetMeasureVector(shift, length);
        for (int axis = 0; axis < 3; ++axis)
            SetField(kMeasureShiftFields[axis], shift[axis]);
        SetField(kLength, length);
        // The direction is the shift scaled to length 1: (3, 0, 4) with length 5 gives (0.6, 0,
        // 0.8). A zero length has none and must not be divided by.
        if (length == 0.0)
            m_direction = kMeasureNoDirection;
        else
            m_direction = {shift.x / length, shift.y / length, shift.z / length};
        GetDlgItemAs<QCheckBox>(kLock)->setChecked(points->m_bFixedStart != 0);
    } else {
        double shift[3];
        bool all = true;
        // The read stands left of the && so that every field is read, even after an earlier one
        // has failed.
        for (int axis = 0; axis < 3; ++axis)
            all = GetDlgItemUnitValue(this, kMeasureShiftFields[axis], &shift[axis], m_pUnits, CUnitsTable::qLength) && all;
        if (all)
            SetField(kLength, std::sqrt(shift[0] * shift[0] + shift[1] * shift[1] + shift[2] * shift[2]));
    }
    m_writing = false;
}

// Takes the base point first, then the distance, then the lock. A base point or distance that
// can't be read is skipped and the rest still applied, while a base point beyond the package ends
// the whole call.
void CDistanceMeasureDlg::ApplyFields(bool apply)
{
    CRefPoints* points = Points();
    if (!points)
        return;
    // Read first: moving the object below shows the measurement again, Lock box included.
    const bool lock = GetDlgItemAs<QCheckBox>(kLock)->isChecked();
    bool accepted = false;
    TPoint3d base;
    bool baseRead = true;
    for (int axis = 0; axis < 3; ++axis)
        baseRead = GetDlgItemUnitValue(this, kMeasureBaseFields[axis], &base[axis], m_pUnits, CUnitsTable::qLength) && baseRead;
    if (baseRead) {
        const CNodeObj* package = m_doc.GetPackageRoot();
        // Without a package the limits are DBL_MAX, so no base point is refused.
        const TPoint3d size = package ? package->GetSize() : TPoint3d{DBL_MAX, DBL_MAX, DBL_MAX};
        // A base point outside the package is not taken, and nothing else either.
        for (int axis = 0; axis < 3; ++axis)
            if (base[axis] > size[axis])
                return;
        if (apply) {
            points->SetMeasureStart(base);
            accepted = true;
        }
    }
    TPoint3d shift;
    bool shiftRead = true;
    for (int axis = 0; axis < 3; ++axis)
        shiftRead = GetDlgItemUnitValue(this, kMeasureShiftFields[axis], &shift[axis], m_pUnits, CUnitsTable::qLength) && shiftRead;
    if (shiftRead && apply) {
        // A disabled shift field holds the object where it is along that axis: a position-fixed
        // object or the container stays, an object on a room side keeps to its plane.
        TPoint3d current;
        double length = 0.0;
        // Asked for after the new base point has been set above, so the parts kept for disabled
        // axes go with that point and not with the old one.
        points->GetMeasureVector(current, length);
        bool moves = false;
        for (int axis = 0; axis < 3; ++axis) {
            if (GetDlgItem(kMeasureShiftFields[axis])->isEnabled())
                moves = true;
            else
                shift[axis] = current[axis];
        }
        // With an object attached and all three fields disabled, nothing may move and the distance
        // is left alone. Without an object the distance is just a number, so it is set in any
        // case.
        if (moves || !points->m_pAttachedObject)
            points->SetMeasureDistance(shift);
        accepted = true;
    }
    if (apply) {
        points->m_bFixedStart = lock ? 1 : 0;
        accepted = true;
    }
    if (accepted && apply)
        NotifyRefPoint();
}

// Spreads a typed length over the shift fields along the last known direction: 10 along (0.6, 0,
// 0.8) gives (6, 0, 8). With no direction each axis gets the length divided by the square root of
// 3, so 3 gives about 1.732 each. An unreadable or negative length changes nothing.
void CDistanceMeasureDlg::OnLengthTyped()
{
    if (m_writing)
        return;
    double length = 0.0;
    if (!GetDlgItemUnitValue(this, kLength, &length, m_pUnits, CUnitsTable::qLength) || length < 0.0)
        return;
    m_writing = true;
    double shift[3] = {0.0, 0.0, 0.0};
    if (length > 0.0)
        for (int axis = 0; axis < 3; ++axis)
            shift[axis] = m_direction[axis] == DBL_MAX ? length / std::sqrt(3.0) : m_direction[axis] * length;
    for (int axis = 0; axis < 3; ++axis)
        SetField(kMeasureShiftFields[axis], shift[axis]);
    m_writing = false;
    // A typed 0 clears the shift but keeps the old direction, so that the next length typed
    // follows it again.
    if (length > 0.0)
        m_direction = {shift[0] / length, shift[1] / length, shift[2] / length};
}

// The counterpart of OnLengthTyped: works out length and direction from the three shifts. While
// one field is unreadable, as in the middle of typing, L and the direction keep their last values.
void CDistanceMeasureDlg::OnShiftTyped()
{
    if (m_writing)
        return;
    double shift[3];
    for (int axis = 0; axis < 3; ++axis)
        if (!GetDlgItemUnitValue(this, kMeasureShiftFields[axis], &shift[axis], m_pUnits, CUnitsTable::qLength))
            return;
    const double length = std::sqrt(shift[0] * shift[0] + shift[1] * shift[1] + shift[2] * shift[2]);
    m_writing = true;
    SetField(kLength, length);
    m_writing = false;
    if (length == 0.0)
        m_direction = kMeasureNoDirection;
    else
        m_direction = {shift[0] / length, shift[1] / length, shift[2] / length};
}

// Decides which distances may be typed for the picked object; null enables all four fields. A
// position-fixed object or the current container gets none, and an object below a room side loses
// the axis that leads off the side.
void CDistanceMeasureDlg::EnableShiftFields(const CNodeObj* picked)
{
    bool enabled[4] = {true, true, true, true}; // dX, dY, dZ, L
    if (picked) {
        if (picked->HasFlags(kNodePositionFixed) || picked == m_doc.GetCurrentContainer()) {
            for (bool& e : enabled)
                e = false;
        } else if (const CNodeObj* side = FindAncestorOfClass(picked, RUNTIME_CLASS(CESideObj))) {
            NodeFrame frame;
            if (GetNodeFrameInAncestor(frame, side, m_doc.GetCurrentContainer())) {
                // The side's local Z is its normal. If it maps to (0, 1, 0) in the container, the
                // dominant axis is 1 and dY is disabled.
                const int normal = frame.map.MapToParent({0, 0, 1}).DominantAxis();
                enabled[normal] = false;
                // A length keeps the shift within the side's plane only from a base point on it.
                double base = 0.0;
                // With the side at 0.5 along its normal, a base point at 0.5 leaves L enabled and
                // one at 0.6 disables it, because scaling such a shift would also change its part
                // along the normal.
                enabled[3] = GetDlgItemUnitValue(this, kMeasureBaseFields[normal], &base, m_pUnits, CUnitsTable::qLength) &&
                             std::fabs(base - frame.translation[normal]) <= kMeasureShownAsZero;
            }
        }
    }
    for (int axis = 0; axis < 3; ++axis)
        GetDlgItem(kMeasureShiftFields[axis])->setEnabled(enabled[axis]);
    GetDlgItem(kLength)->setEnabled(enabled[3]);
}

void CDistanceMeasureDlg::ShowObjectText()
{
    const CRefPoints* points = Points();
    const CNodeObj* picked = points ? points->m_pAttachedObject : nullptr;
    SetDlgItemText(kObjectText, QStringLiteral("Object: %1").arg(picked ? picked->GetName() : QStringLiteral("Not Selected")));
}

// The order matters: EnableShiftFields reads the base point from the fields, so ShowFromModel has
// to fill them first. The object used is the one CRefPoints holds after attaching, not the node
// passed in.
void CDistanceMeasureDlg::SetPick(CNodeObj* node, int32_t vertex, bool keepStart)
{
    CRefPoints* points = Points();
    if (!points)
        return;
    points->AttachMeasureEnd(node, vertex, keepStart);
    ShowObjectText();
    ShowFromModel(true);
    EnableShiftFields(points->m_pAttachedObject);
    NotifyRefPoint();
}

// The hints cascade: a replaced document counts as a mode change, and a mode change counts as
// movement and a unit change. Each test stands after those that may add its bit, so the blocks
// can't be reordered.
void CDistanceMeasureDlg::OnDocUpdate(const void*, uint32_t hint, uint32_t high, CObject* object)
{
    CRefPoints* points = Points();
    if (hint & kHintDocReplaced)
        hint |= kHintModeChanged | kMeasureHintUnits;
    if (hint & kHintModeChanged) {
        // The grid mode has no objects to measure.
        if (m_doc.GetMode() == CFernixDoc::kModeGrid) {
            Close();
            return;
        }
        if (points)
            points->ResetMeasure();
        hint |= kHintMovedResized | kMeasureHintUnits;
    }
    // The object is going away, so its address is only compared here, and the measurement lets go
    // of it.
    if ((high & kMeasureHighNodeDestroyed) && points && object && object == points->m_pAttachedObject) {
        points->ResetMeasure();
        hint |= kMeasureHintUnits;
    }
    if (hint & kMeasureHintUnits) {
        m_baseLabel.UpdateUnitText();
        m_distanceLabel.UpdateUnitText();
        SetDlgItemText(kObjectText, QStringLiteral("Object: Not Selected"));
        if (points)
            GetDlgItemAs<QCheckBox>(kLock)->setChecked(points->m_bFixedStart != 0);
        ShowFromModel(false);
        EnableShiftFields(nullptr);
    }
    // After a move or resize the picked vertex may no longer be where it was measured, so the end
    // is dropped, with -1 as the vertex, and the start is kept.
    if (hint & kHintMovedResized)
        SetPick(nullptr, -1, true);
}

int CDistanceMeasureDlg::OnUnitChanging()
{
    return 0;
}

// The fields are filled anew from the measurement and not converted, so values typed but not yet
// applied are lost on a unit change.
void CDistanceMeasureDlg::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
    m_baseLabel.UpdateUnitText();
    m_distanceLabel.UpdateUnitText();
    ShowFromModel(true);
}

void CDistanceMeasureDlg::NotifyRefPoint()
{
    m_doc.GetUpdateListeners().NotifyAll(&IUpdateListener::OnDocUpdate, static_cast<const void*>(this), kMeasureHintRefPoint,
                                         uint32_t{0}, static_cast<CObject*>(nullptr));
}

// The window stays open. Showing the measurement again replaces entries that were not taken with
// the values that really hold.
void CDistanceMeasureDlg::OnOK()
{
    ApplyFields(true);
    ShowFromModel(true);
}

void CDistanceMeasureDlg::OnCancel()
{
    Close();
}

// The geometry is saved first, while the window still has it. A modeless window is closed through
// the document, a modal one simply ends.
void CDistanceMeasureDlg::Close()
{
    RememberedRect() = geometry();
    if (IsModelessWindow())
        m_doc.CloseMeasureDlg();
    else
        EndDialog(IDCANCEL);
}
