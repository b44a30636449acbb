#include "parametric/ui/ObjArrayDlg.h"

#include "foundation/ui/DlgBuilder.h"
#include "parametric/ObjArrayObj.h"

CObjArrayDlg::CObjArrayDlg(CObjArrayObj* array, CFernixDoc* doc, QWidget* parent)
    : CArrayDlgBase(kTemplateId, array, doc, parent)
{
}

void CObjArrayDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Objects Array"));
    BuildLatticeControls(b, " Object Size (%s)", "Number of &Objects");
    BuildButtons(b);
}

bool CObjArrayDlg::OnInitDialog()
{
    // An array without a source (a file may hold one) has copies of no extent.
    if (const auto* layout = WorkingLayoutAs<CObjArrayLayout>()) {
        m_size = layout->GetSourceExtent();
        LoadLattice(layout->lattice);
    }
    return CArrayDlgBase::OnInitDialog();
}

bool CObjArrayDlg::Validate()
{
    // A copy of no extent along an axis (a point-like source) is kept apart by the pitch alone.
    return ValidateLattice({m_size.x > 0, m_size.y > 0, m_size.z > 0});
}

void CObjArrayDlg::ApplyToModel()
{
    if (auto* layout = WorkingLayoutAs<CObjArrayLayout>())
        StoreLattice(layout->lattice);
    RebuildObject();
}
