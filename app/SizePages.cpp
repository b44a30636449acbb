/*
 * Shows an object's size in small panels and hands the edited values back. LoadSize fills the
 * members from the object, writes them to the fields and remembers the resulting texts, which
 * IsEdited later compares. DoDataExchange moves values between members and fields; GetSize and
 * GetThickness return the members, not the field texts. On sloped pages an edit of one pair of
 * fields recomputes the other pair at once, with m_guard keeping the page's own writes from
 * starting another round.
 */
#include "app/SizePages.h"

#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/PropHandles.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomFlat.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeObj.h"
#include "parametric/ParametricObj.h"

#include <QtGui/QKeyEvent>

#include <cmath>

namespace {

const int kBoxSized[] = {CSizePageBase::kDx, CSizePageBase::kDy, CSizePageBase::kDz, kEndOfIds};
const int kRectThickSized[] = {CSizePageBase::kDx, CSizePageBase::kDy, CSizePageBase::kThickness, kEndOfIds};
const int kAxisFields[3] = {CSizePageBase::kDx, CSizePageBase::kDy, CSizePageBase::kDz};
const int kAxisLabels[3] = {CSizePageBase::kDxLabel, CSizePageBase::kDyLabel, CSizePageBase::kDzLabel};

CModelProps* PropsOf(CNodeObj* object)
{
    CCompObj* comp = object ? object->AsCompObj() : nullptr;
    return comp ? comp->GetProps() : nullptr;
}

// On false, thickness keeps its former value, so callers must go by the result.
bool ReadPropsThickness(CNodeObj* object, double& thickness)
{
    CModelProps* props = PropsOf(object);
    fx::RefPtr<IScalarPropConst> handle;
    if (!props || !props->GetThicknessPropConst(handle) || !handle)
        return false;
    thickness = handle->GetValue();
    return true;
}

// Rounding leaves cos 90 deg a little above zero.
double Snap(double v)
{
    // The cut-off works on both signs: the cosine of a right angle comes out near 6e-17 and
    // becomes exactly 0, while 1e-9 passes unchanged.
    return std::fabs(v) < 1e-12 ? 0.0 : v;
}

} // namespace

CSizePageBase::CSizePageBase(uint32_t templateId, TFields fields) : m_pageTemplate(templateId), m_fields(fields) {}

void CSizePageBase::BuildTemplate(CDlgBuilder& b)
{
    b.Label(kUnitLabel, QStringLiteral("Size (%s)"));
    b.BeginGrid(2);
    const char* axes[3] = {"d%s =", "d%s =", "d%s ="};
    const int count = m_fields.dz ? 3 : 2;
    for (int axis = 0; axis < count; ++axis) {
        b.Label(kAxisLabels[axis], QString::fromLatin1(axes[axis]));
        b.Edit(kAxisFields[axis]);
    }
    if (m_fields.thickness) {
        b.Label(IDC_STATIC, QStringLiteral("Thick. ="));
        b.Edit(kThickness);
    }
    if (m_fields.slope) {
        b.Label(IDC_STATIC, QStringLiteral("Length ="));
        b.Edit(kLength);
        b.Label(kAngleLabel, QStringLiteral("Angle (%s):"));
        b.Edit(kAngle);
    }
    b.EndGrid();
}

bool CSizePageBase::CreatePage(QWidget* parent)
{
    return CreatePanel(m_pageTemplate, parent);
}

bool CSizePageBase::OnInitDialog()
{
    m_unitLabel.Attach(this, kUnitLabel, CUnitsTable::qLength, m_pUnitsTable, GetOwnerListener());
    m_unitLabel.UpdateUnitText();
    if (m_fields.slope) {
        m_angleLabel.Attach(this, kAngleLabel, CUnitsTable::qAngle, m_pUnitsTable, GetOwnerListener());
        m_angleLabel.UpdateUnitText();
    }
    // Kept because LoadSize overwrites the labels: after the first load the %s is gone from the
    // controls, and a later object's axis names would have nowhere to go.
    for (int axis = 0; axis < 3; ++axis)
        m_axisTemplates[axis] = GetDlgItemText(kAxisLabels[axis]);
    return CDlgPanelBase::OnInitDialog();
}

void CSizePageBase::LoadFromModel()
{
    m_unitLabel.UpdateUnitText();
    if (m_fields.slope)
        m_angleLabel.UpdateUnitText();
}

void CSizePageBase::DoDataExchange(CDataExchange& dx)
{
    // Writing a field can send EN_CHANGE, which a sloped page would take for typing and answer by
    // recomputing its other fields in the middle of the exchange.
    ++m_guard;
    try {
        const int q = CUnitsTable::qLength;
        DDX_UnitValue(dx, kDx, m_dx, m_pUnitsTable, q, true);
        DDX_UnitValue(dx, kDy, m_dy, m_pUnitsTable, q, true);
        if (m_fields.dz)
            DDX_UnitValue(dx, kDz, m_dz, m_pUnitsTable, q, true);
        if (m_fields.thickness)
            DDX_UnitValue(dx, kThickness, m_thickness, m_pUnitsTable, q, true);
        if (m_fields.slope) {
            DDX_UnitValue(dx, kLength, m_length, m_pUnitsTable, q, false);
            DDX_UnitValue(dx, kAngle, m_angle, m_pUnitsTable, CUnitsTable::qAngle, false);
        }
    } catch (...) {
        // A guard left raised would switch off the slope coupling for the rest of the page's life,
        // so it is lowered before the exception goes on.
        --m_guard;
        throw;
    }
    --m_guard;
}

bool CSizePageBase::Validate()
{
    const int q = CUnitsTable::qLength;
    if (!ValidateGreaterOrEqual(m_dx, 0.0, m_pUnitsTable, q, this, kDx) ||
        !ValidateGreaterOrEqual(m_dy, 0.0, m_pUnitsTable, q, this, kDy))
        return false;
    return !m_fields.dz || ValidateGreaterOrEqual(m_dz, 0.0, m_pUnitsTable, q, this, kDz);
}

const int* CSizePageBase::SizedControls() const
{
    return kBoxSized;
}

// Overrides that show a thickness or a slope must set those members before calling this, because
// UpdateData(false) writes them to the fields and the texts are recorded right after. A null
// object shows a zero size.
void CSizePageBase::LoadSize(CNodeObj* object, const NodeFrame& frame)
{
    for (int axis = 0; axis < 3; ++axis) {
        QString label = m_axisTemplates[axis];
        label.replace(QLatin1String("%s"), FormatViewAxis(frame, axis, true));
        SetDlgItemText(kAxisLabels[axis], label);
    }
    const TPoint3d size = object ? object->GetSize() : TPoint3d{};
    m_dx = size.x;
    m_dy = size.y;
    m_dz = size.z;
    UpdateData(false);
    m_loadedTexts.clear();
    // The order of the ids must equal the one in IsEdited, which pairs the texts by position.
    for (int id : {kDx, kDy, kDz, kThickness, kLength, kAngle})
        m_loadedTexts << GetDlgItemText(id);
}

// Compares texts, not numbers: a size of 0.12345 shown as 0.123 counts as untouched while the
// field still reads 0.123. A page that was never loaded has no recorded texts and counts as
// edited.
bool CSizePageBase::IsEdited() const
{
    int i = 0;
    for (int id : {kDx, kDy, kDz, kThickness, kLength, kAngle})
        if (i >= m_loadedTexts.size() || GetDlgItemText(id) != m_loadedTexts[i++])
            return true;
    return false;
}

void CSizePageBase::EnableSize(bool enable)
{
    EnableDlgItems(this, SizedControls(), enable);
}

bool CSizePageBase::GetSize(double& x, double& y, double& z)
{
    x = m_dx;
    y = m_dy;
    z = m_dz;
    return true;
}

bool CSizePageBase::GetThickness(double& thickness)
{
    if (!m_fields.thickness || !m_hasThickness)
        return false;
    thickness = m_thickness;
    return true;
}

void CSizePageBase::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape belong to the bar the page sits in.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        if (auto* owner = dynamic_cast<CDialogBase*>(GetOwner())) {
            if (event->key() == Qt::Key_Escape)
                owner->OnCancel();
            else
                owner->OnOK();
            return;
        }
    }
    CDlgPanelBase::keyPressEvent(event);
}

// ---- Box ----------------------------------------------------------------------------------------

void CSizePage_Box::LoadSize(CNodeObj* object, const NodeFrame& frame)
{
    CSizePageBase::LoadSize(object, frame);
    // A live parametric layout is asked first, then props that manage the size. Either one sets
    // m_objectDecides, which makes EnableSize do nothing until the next load, so a general enable
    // cannot open an axis the object has locked.
    m_objectDecides = false;
    const CParametricObj* parametric = object ? object->AsParametricObj() : nullptr;
    if (parametric && parametric->HasLiveLayout()) {
        m_objectDecides = true;
        for (int axis = 0; axis < 3; ++axis)
            EnableDlgItem(this, kAxisFields[axis], parametric->IsSizeEditable(axis));
        return;
    }
    CModelProps* props = PropsOf(object);
    if (props && props->ManagesSize()) {
        m_objectDecides = true;
        for (int axis = 0; axis < 3; ++axis)
            EnableDlgItem(this, kAxisFields[axis], props->IsSizeAxisEditable(axis));
        return;
    }
    // Reopens fields that a previous object may have locked.
    EnableDlgItems(this, kBoxSized, true);
}

void CSizePage_Box::EnableSize(bool enable)
{
    if (!m_objectDecides)
        CSizePageBase::EnableSize(enable);
}

// ---- Rectangles -----------------------------------------------------------------------------------

bool CSizePage_Rect::GetSize(double& x, double& y, double& z)
{
    x = m_dx;
    y = m_dy;
    // m_dz still holds the object's z size from LoadSize, but this page has no field for it, so a
    // flat 0 is returned.
    z = 0.0;
    return true;
}

void CSizePage_RectThick::LoadSize(CNodeObj* object, const NodeFrame& frame)
{
    m_hasThickness = ReadPropsThickness(object, m_thickness);
    CSizePageBase::LoadSize(object, frame);
}

bool CSizePage_RectThick::GetSize(double& x, double& y, double& z)
{
    x = m_dx;
    y = m_dy;
    z = 0.0;
    return true;
}

bool CSizePage_RectThick::Validate()
{
    return CSizePageBase::Validate() &&
           ValidateGreater(m_thickness, 0.0, m_pUnitsTable, CUnitsTable::qLength, this, kThickness);
}

const int* CSizePage_RectThick::SizedControls() const
{
    return kRectThickSized;
}

// ---- Sloped pages ---------------------------------------------------------------------------------

void CSlopedSizePage::DeriveSlope()
{
    // With dy = 3 and dz = 5 over a base of 1, the rise is 4, the length 5 and the angle about
    // 0.927 rad. atan2 also copes with dy = 0, giving a right angle for a positive rise.
    const double rise = m_dz - SlopeBase();
    m_length = std::sqrt(m_dy * m_dy + rise * rise);
    m_angle = std::atan2(rise, m_dy);
}

bool CSlopedSizePage::OnCmdMsg(int id, int code)
{
    if (code == EN_CHANGE && m_guard == 0) {
        if (id == kLength || id == kAngle) {
            OnSlopeEdited();
            return true;
        }
        if (id == kDy || id == kDz) {
            OnSidesEdited();
            return true;
        }
    }
    return CSizePageBase::OnCmdMsg(id, code);
}

void CSlopedSizePage::OnSlopeEdited()
{
    double length = 0.0, angle = 0.0;
    // While either text cannot be read, as may happen halfway through typing, the members and the
    // other two fields stay as they were.
    if (!GetDlgItemUnitValue(this, kLength, &length, m_pUnitsTable, CUnitsTable::qLength) ||
        !GetDlgItemUnitValue(this, kAngle, &angle, m_pUnitsTable, CUnitsTable::qAngle))
        return;
    m_length = length;
    m_angle = angle;
    // The base is added after snapping: length 2 at a right angle over a base of 1 gives dy = 0
    // and dz = 3.
    m_dy = Snap(std::cos(angle) * length);
    m_dz = Snap(std::sin(angle) * length) + SlopeBase();
    ++m_guard;
    SetDlgItemUnitValue(this, kDy, m_dy, m_pUnitsTable, CUnitsTable::qLength);
    SetDlgItemUnitValue(this, kDz, m_dz, m_pUnitsTable, CUnitsTable::qLength);
    --m_guard;
}

void CSlopedSizePage::OnSidesEdited()
{
    double dy = 0.0, dz = 0.0;
    if (!GetDlgItemUnitValue(this, kDy, &dy, m_pUnitsTable, CUnitsTable::qLength, true) ||
        !GetDlgItemUnitValue(this, kDz, &dz, m_pUnitsTable, CUnitsTable::qLength, true))
        return;
    m_dy = dy;
    m_dz = dz;
    DeriveSlope();
    ++m_guard;
    SetDlgItemUnitValue(this, kAngle, m_angle, m_pUnitsTable, CUnitsTable::qAngle);
    SetDlgItemUnitValue(this, kLength, m_length, m_pUnitsTable, CUnitsTable::qLength);
    --m_guard;
}

void CSizePage_Baffle::LoadSize(CNodeObj* object, const NodeFrame& frame)
{
    m_hasThickness = ReadPropsThickness(object, m_thickness);
    // The base LoadSize sets dy and dz as well, but it also writes the slope fields, so the slope
    // must be derived from the sizes beforehand.
    const TPoint3d size = object ? object->GetSize() : TPoint3d{};
    m_dy = size.y;
    m_dz = size.z;
    DeriveSlope();
    CSizePageBase::LoadSize(object, frame);
}

void CSizePage_IBlock::LoadSize(CNodeObj* object, const NodeFrame& frame)
{
    CCompObj* comp = object ? object->AsCompObj() : nullptr;
    auto* block = comp ? dynamic_cast<const CGeom_IBlock*>(comp->GetShape()) : nullptr;
    // SlopeBase returns m_thickness, so this must be set before DeriveSlope runs; any other kind
    // of shape gets a base of 0.
    m_thickness = block ? block->GetIncline() : 0.0;
    m_hasThickness = block != nullptr;
    const TPoint3d size = object ? object->GetSize() : TPoint3d{};
    m_dy = size.y;
    m_dz = size.z;
    DeriveSlope();
    CSizePageBase::LoadSize(object, frame);
}
