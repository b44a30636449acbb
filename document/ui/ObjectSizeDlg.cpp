/*
 * Edits three lengths in a private copy and writes them to the caller's array only when OK passes
 * the checks. One dialog serves two modes: a size with a check box per axis, and a shift with the
 * boxes hidden and negative values accepted. In size mode a field is enabled only when its axis is
 * allowed and its box is checked. A unit change reads the fields before the switch and rewrites
 * them after it, so typed values survive.
 */
#include "document/ui/ObjectSizeDlg.h"

#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"

#include <QtWidgets/QCheckBox>

namespace {

constexpr int kFields[3] = {CObjectSizeDlg::kFieldX, CObjectSizeDlg::kFieldY, CObjectSizeDlg::kFieldZ};
constexpr int kChecks[3] = {CObjectSizeDlg::kCheckX, CObjectSizeDlg::kCheckY, CObjectSizeDlg::kCheckZ};
constexpr int kLabels[3] = {CObjectSizeDlg::kLabelX, CObjectSizeDlg::kLabelY, CObjectSizeDlg::kLabelZ};

} // namespace

// The caller's array is read here and written again in OnOK, so it must outlive the dialog. When
// restricted, axisFlags 7 with allowedAxes 5 gives 5: x and z start checked, y does not.
CObjectSizeDlg::CObjectSizeDlg(QWidget* parent, double* values, bool thickness, bool move, bool restricted,
                               uint32_t allowedAxes, uint32_t axisFlags)
    : CDialogBase(kTemplateId, parent),
      m_pValues(values),
      m_values{values[0], values[1], values[2]},
      m_thickness(thickness),
      m_move(move),
      m_restricted(restricted),
      m_allowedAxes(allowedAxes),
      m_axisFlags(axisFlags & kAllAxes),
      m_pUnits(GetAppFacade().GetUnitsTable())
{
    // Only allowed axes can start checked.
    if (m_restricted)
        m_axisFlags &= m_allowedAxes;
    setWindowTitle(m_move ? QStringLiteral("Move Object") : QStringLiteral("Object Size"));
    for (int axis = 0; axis < 3; ++axis)
        MapCommand(kChecks[axis], [this] { EnableFields(); });
}

void CObjectSizeDlg::BuildTemplate(CDlgBuilder& b)
{
    b.Label(kUnitLabel, m_move ? QStringLiteral("&Shift (%s)") : QStringLiteral("&Dimensions (%s)    "));
    b.BeginGrid(3);
    const QString labels[3] = {QStringLiteral("X:"), QStringLiteral("Y:"), QStringLiteral("Z:")};
    for (int axis = 0; axis < 3; ++axis) {
        b.CheckBox(kChecks[axis], QString());
        b.Label(kLabels[axis], axis == 2 && m_thickness && !m_move ? QStringLiteral("Thick.:") : labels[axis]);
        b.Edit(kFields[axis]);
    }
    b.EndGrid();
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.HiddenHelpButton();
    b.EndRow();
}

bool CObjectSizeDlg::OnInitDialog()
{
    m_unitLabel.Attach(this, kUnitLabel, CUnitsTable::qLength, m_pUnits, this);
    m_unitLabel.UpdateUnitText();
    for (int axis = 0; axis < 3; ++axis) {
        QWidget* check = GetDlgItem(kChecks[axis]);
        if (m_move) {
            check->setEnabled(false);
            check->setVisible(false);
        } else {
            check->setEnabled(IsAllowed(axis));
            // Bit number equals axis number: flags 5 shifted right by 1 is 2, whose low bit is 0,
            // so y is unchecked.
            GetDlgItemAs<QCheckBox>(kChecks[axis])->setChecked((m_axisFlags >> axis & 1) != 0);
        }
        GetDlgItem(kFields[axis])->setEnabled(IsAllowed(axis));
    }
    if (!CDialogBase::OnInitDialog())
        return false;
    // Needs the boxes already set by the loop above, because it reads their state back.
    EnableFields();
    return true;
}

void CObjectSizeDlg::EnableFields()
{
    if (m_move)
        return;
    for (int axis = 0; axis < 3; ++axis)
        GetDlgItem(kFields[axis])->setEnabled(IsAllowed(axis) && GetDlgItemAs<QCheckBox>(kChecks[axis])->isChecked());
}

void CObjectSizeDlg::DoDataExchange(CDataExchange& dx)
{
    // All three fields are exchanged, disabled ones too, so the caller also gets values for
    // unchecked axes and needs GetAxisFlags to tell them apart.
    for (int axis = 0; axis < 3; ++axis)
        DDX_UnitValue(dx, kFields[axis], m_values[axis], m_pUnits, CUnitsTable::qLength);
}

void CObjectSizeDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (!m_move) {
        // Sizes never go negative on any axis (shapes do not reach negative coordinates); a
        // thickness must be positive.
        for (int axis = 0; axis < 3; ++axis) {
            const bool thicknessAxis = axis == 2 && m_thickness;
            // Zero passes for x and y, and for z unless z is a thickness; -0.01 fails on every
            // axis, checked or not.
            if (m_values[axis] < 0.0 || (thicknessAxis && m_values[axis] <= 0.0)) {
                AfxMessageBox(IDP_ENTER_NUMBER_POSITIVE, MB_ICONERROR);
                FocusControl(kFields[axis], true);
                return;
            }
        }
    }
    // Rebuilt from the boxes: x and z checked gives 1 | 4 = 5.
    m_axisFlags = 0;
    for (int axis = 0; axis < 3; ++axis)
        if (GetDlgItemAs<QCheckBox>(kChecks[axis])->isChecked())
            m_axisFlags |= 1u << axis;
    for (int axis = 0; axis < 3; ++axis)
        m_pValues[axis] = m_values[axis];
    EndDialog(IDOK);
}

int CObjectSizeDlg::OnUnitChanging()
{
    // The text must be read while the old unit still applies; 0 reports that a field could not be
    // read.
    return UpdateData(true) ? 1 : 0;
}

void CObjectSizeDlg::OnUnitChanged()
{
    m_unitLabel.UpdateUnitText();
    // The stored lengths do not change with the unit, only their text does.
    UpdateData(false);
}
