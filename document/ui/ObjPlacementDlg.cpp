/*
 * Shows the document's reference point in the current length unit and hosts a placement page that
 * is visible only while the document has a current node. Document updates arrive as hint bits in
 * OnDocUpdate, which widens them and then refreshes the unit label, the point, the page's
 * visibility and the page itself, in that order. The page is made on first need and afterwards
 * only shown or hidden.
 */
#include "document/ui/ObjPlacementDlg.h"

#include "document/DocToolWindows.h"
#include "document/FernixDoc.h"
#include "document/RefPoints.h"
#include "document/ui/BoxPlacementPage.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/CommandIds.h"

#include <cmath>

namespace {

constexpr int kPointLabels[3] = {CObjPlacementDlg::kPointX, CObjPlacementDlg::kPointY, CObjPlacementDlg::kPointZ};

} // namespace

// m_listening is declared last, so it is built after the members that OnDocUpdate uses and
// destroyed before them.
CObjPlacementDlg::CObjPlacementDlg(CFernixDoc* doc, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_pDoc(doc), m_pUnits(GetAppFacade().GetUnitsTable()), m_listening(doc, this)
{
    setWindowTitle(QStringLiteral("Distance Toolkit"));
    MapCommand(ID_MEASURE_SET_REFERENCE_POINT, [this] {
        if (m_pDoc)
            m_pDoc->OnToolWindowCommand(ID_MEASURE_SET_REFERENCE_POINT);
    });
}

// One rectangle shared by all instances for the life of the process; it stays empty until OnCancel
// first stores a geometry.
QRect& CObjPlacementDlg::RememberedRect()
{
    static QRect rect;
    return rect;
}

void CObjPlacementDlg::BuildTemplate(CDlgBuilder& b)
{
    b.Label(kUnitLabel, QStringLiteral("Reference Point coordinates { X; Y; Z }  (%s):"));
    b.BeginRow();
    for (int id : kPointLabels)
        b.Label(id, QStringLiteral("0"));
    b.Stretch();
    b.Button(ID_MEASURE_SET_REFERENCE_POINT, QStringLiteral("&Edit..."));
    b.EndRow();
    b.Placeholder(kPlaceholder);
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("&Apply"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Close"));
    b.HiddenHelpButton();
    b.EndRow();
}

bool CObjPlacementDlg::CreateModeless()
{
    return CreateWindowModeless();
}

void CObjPlacementDlg::setVisible(bool visible)
{
    if (!visible)
        m_listening.Stop();
    CDialogBase::setVisible(visible);
}

bool CObjPlacementDlg::OnInitDialog()
{
    if (const QRect& rect = RememberedRect(); !rect.isEmpty())
        setGeometry(rect);
    m_unitLabel.Attach(this, kUnitLabel, CUnitsTable::qLength, m_pUnits, this);
    m_unitLabel.UpdateUnitText();
    // Opening uses the full refresh hint, so the first fill takes the same path as a later
    // document update.
    OnDocUpdate(nullptr, 0x20, 0, nullptr);
    return true;
}

void CObjPlacementDlg::ShowPoint()
{
    const CRefPoints* points = m_pDoc ? m_pDoc->GetRefPoints() : nullptr;
    // The previous precision is kept and put back after the loop, so other number formatting is
    // not affected.
    const int precision = SetNumberPrecision(6);
    for (int axis = 0; axis < 3; ++axis) {
        double value = points ? points->m_refPoint[axis] : 0.0;
        // Rounding residue is shown as zero: -3e-8 becomes 0, while 2e-7 is kept.
        if (std::fabs(value) <= 1e-7)
            value = 0.0;
        SetDlgItemText(kPointLabels[axis], FormatFieldUnitValue(value, m_pUnits, CUnitsTable::qLength));
    }
    SetNumberPrecision(precision);
}

// Returns true only when the visibility changed, which tells OnDocUpdate that the page needs a
// full refresh.
bool CObjPlacementDlg::ShowPage(bool show)
{
    if (show == m_pageShown)
        return false;
    if (show && !m_page) {
        m_page = new CBoxPlacementPage(m_pDoc);
        m_page->CreateAtPlaceholder(CBoxPlacementPage::kTemplateId, kPlaceholder, this, false);
    }
    if (m_page)
        m_page->setVisible(show);
    m_pageShown = show;
    // The window grows around the page and shrinks back around the empty placeholder.
    adjustSize();
    return true;
}

void CObjPlacementDlg::OnDocUpdate(const void*, uint32_t hint, uint32_t, CObject*)
{
    if (!m_pDoc)
        return;
    // The full refresh turns on the other steps: 0x20 becomes 0x4122.
    if (hint & 0x20)
        hint |= 0x4102;
    if (hint & 0x2) {
        m_unitLabel.UpdateUnitText();
        hint |= 0x100;
    }
    if (hint & 0x100)
        ShowPoint();
    // A hidden page gets no updates, so one that has just appeared is sent the full refresh bit to
    // catch up.
    if ((hint & 0x4000) && ShowPage(m_pDoc->GetCurrentNode() != nullptr))
        hint |= 0x20;
    if (m_pageShown && m_page)
        m_page->OnDocUpdate(hint);
}

void CObjPlacementDlg::OnOK()
{
    // The window stays open after applying, as nothing here ends the dialog.
    if (m_pageShown && m_page)
        m_page->Apply();
}

void CObjPlacementDlg::OnCancel()
{
    RememberedRect() = geometry();
    if (IsModelessWindow() && m_pDoc)
        m_pDoc->CloseToolWindow(EDocTool::kDistanceToolkit);
    else
        EndDialog(IDCANCEL);
}

int CObjPlacementDlg::OnUnitChanging()
{
    return 0;
}

void CObjPlacementDlg::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
}
