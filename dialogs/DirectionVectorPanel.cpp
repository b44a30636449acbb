/*
 * Lets the user type a direction as components or as two angles and derives the other form at
 * once. An edit arrives in OnCmdMsg, which calls the handler for the form that was typed; the
 * handler reads that form, updates all five members and has ShowOther write the opposite fields
 * and notify the owner. m_guard is up during programmatic writes, so the changes they raise are
 * not taken for typing. Angles are held in radians and converted to the display unit only at the
 * fields.
 */
#include "dialogs/DirectionVectorPanel.h"

#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"

#include <QtCore/QEvent>

#include <cmath>

namespace {

// Fields and labels that are switched together with the panel. kEndOfIds marks the end and must
// stay last.
const int kAllItems[] = {CDirectionVectorPanel::kX,     CDirectionVectorPanel::kXLabel,
                         CDirectionVectorPanel::kY,     CDirectionVectorPanel::kYLabel,
                         CDirectionVectorPanel::kZ,     CDirectionVectorPanel::kZLabel,
                         CDirectionVectorPanel::kAlpha, CDirectionVectorPanel::kAlphaLabel,
                         CDirectionVectorPanel::kBeta,  CDirectionVectorPanel::kBetaLabel,
                         kEndOfIds};

// cos 90 deg and the like are not exactly zero in binary.
double Snap(double v)
{
    return std::fabs(v) < 1e-15 ? 0.0 : v;
}

} // namespace

CDirectionVectorPanel::CDirectionVectorPanel() = default;

void CDirectionVectorPanel::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(kXLabel, QStringLiteral("&x component"));
    b.Edit(kX);
    b.Label(kYLabel, QStringLiteral("&y component"));
    b.Edit(kY);
    b.Label(kZLabel, QStringLiteral("&z component"));
    b.Edit(kZ);
    b.EndGrid();
    b.BeginRow();
    b.Separator();
    b.Label(IDC_STATIC, QStringLiteral(" or "));
    b.Separator();
    b.EndRow();
    b.BeginGrid(2);
    b.Label(kAlphaLabel, QStringLiteral("&Alpha (%s)"));
    b.Edit(kAlpha);
    b.Label(kBetaLabel, QStringLiteral("&Beta (%s)"));
    b.Edit(kBeta);
    b.EndGrid();
}

bool CDirectionVectorPanel::OnInitDialog()
{
    // The labels report to the owner's listener, so Create must have set it before this runs.
    m_alphaLabel.Attach(this, kAlphaLabel, CUnitsTable::qAngle, m_pUnitsTable, GetOwnerListener());
    m_betaLabel.Attach(this, kBetaLabel, CUnitsTable::qAngle, m_pUnitsTable, GetOwnerListener());
    m_alphaLabel.UpdateUnitText();
    m_betaLabel.UpdateUnitText();
    return CDlgPanelBase::OnInitDialog();
}

void CDirectionVectorPanel::DoDataExchange(CDataExchange& dx)
{
    // The angles follow the components; writing them raises no edit notification of its own.
    const bool guard = m_guard;
    // The former state is saved instead of assuming false, because an exchange may run inside
    // ShowOther's notification, where the guard is already up.
    m_guard = true;
    try {
        DDX_Number(dx, kX, m_x);
        DDX_Number(dx, kY, m_y);
        DDX_Number(dx, kZ, m_z);
        // Only a load derives the angles; a save reads the components and leaves the angles to the
        // edit handlers. For (1, 1, 0) beta is 45 degrees and alpha is 90 degrees.
        if (!dx.m_bSaveAndValidate) {
            m_beta = std::atan2(m_y, m_x);
            m_alpha = std::atan2(std::sqrt(m_x * m_x + m_y * m_y), m_z);
            SetDlgItemUnitValue(this, kAlpha, m_alpha, m_pUnitsTable, CUnitsTable::qAngle);
            SetDlgItemUnitValue(this, kBeta, m_beta, m_pUnitsTable, CUnitsTable::qAngle);
        }
    } catch (...) {
        // A field that fails can leave by an exception; with the guard stuck on, later typing
        // would be ignored.
        m_guard = guard;
        throw;
    }
    m_guard = guard;
}

bool CDirectionVectorPanel::OnCmdMsg(int id, int code)
{
    // Under the guard a change goes on to the base class and neither form is recalculated.
    if (code == EN_CHANGE && !m_guard) {
        if (id == kAlpha || id == kBeta) {
            OnAnglesEdited();
            return true;
        }
        if (id == kX || id == kY || id == kZ) {
            OnComponentsEdited();
            return true;
        }
    }
    return CDlgPanelBase::OnCmdMsg(id, code);
}

void CDirectionVectorPanel::OnAnglesEdited()
{
    double alpha = m_alpha;
    double beta = m_beta;
    // Both angles must read before anything is stored, so a half-typed number leaves members and
    // components unchanged.
    if (!GetDlgItemUnitValue(this, kAlpha, &alpha, m_pUnitsTable, CUnitsTable::qAngle) ||
        !GetDlgItemUnitValue(this, kBeta, &beta, m_pUnitsTable, CUnitsTable::qAngle))
        return;
    m_alpha = alpha;
    m_beta = beta;
    // The result is a unit vector whatever length was typed before. Alpha 90 and beta 0 degrees
    // give (1, 0, 0), where Snap turns the cosine's remainder of about 6e-17 into 0.
    m_x = Snap(std::cos(beta) * std::sin(alpha));
    m_y = Snap(std::sin(beta) * std::sin(alpha));
    m_z = Snap(std::cos(alpha));
    ShowOther(true);
}

void CDirectionVectorPanel::OnComponentsEdited()
{
    double x = m_x, y = m_y, z = m_z;
    if (!GetDlgItemNumber(this, kX, &x) || !GetDlgItemNumber(this, kY, &y) || !GetDlgItemNumber(this, kZ, &z))
        return;
    m_x = x;
    m_y = y;
    m_z = z;
    // Not normalised: a typed zero vector gives alpha = beta = 0.
    m_beta = std::atan2(y, x);
    // atan2 with the xy length needs no division, so z = 0 is fine, and alpha stays within 0 to
    // 180 degrees.
    m_alpha = std::atan2(std::sqrt(x * x + y * y), z);
    ShowOther(false);
}

void CDirectionVectorPanel::ShowOther(bool components)
{
    m_guard = true;
    if (components) {
        SetDlgItemNumber(this, kX, m_x);
        SetDlgItemNumber(this, kY, m_y);
        SetDlgItemNumber(this, kZ, m_z);
    } else {
        SetDlgItemUnitValue(this, kAlpha, m_alpha, m_pUnitsTable, CUnitsTable::qAngle);
        SetDlgItemUnitValue(this, kBeta, m_beta, m_pUnitsTable, CUnitsTable::qAngle);
    }
    // The owner is told while the guard is still up, so fields it writes back in response do not
    // start another calculation.
    NotifyOwner();
    m_guard = false;
}

void CDirectionVectorPanel::changeEvent(QEvent* event)
{
    CDlgPanelBase::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        EnableDlgItems(this, kAllItems, isEnabled());
}
