/*
 * Edits the document's reference point as three coordinates held in m_point. Choosing a radio
 * button fills an axis from the current object's box or origin and records the choice in m_source;
 * typing clears that choice, and the text reaches m_point through ReadField, on OK or before a
 * unit change. OnDocUpdate refreshes the dialog and makes axes with a chosen source follow the
 * current object. While the code fills the fields itself, m_updating is set so that the change
 * handlers do not take this for typing. The document's point is written on OK alone.
 */
#include "document/ui/SetRefPointDlg.h"

#include "document/DocToolWindows.h"
#include "document/FernixDoc.h"
#include "document/RefPoints.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeObj.h"
#include "platform/StringIds.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

#include <cmath>

namespace {

constexpr uint32_t kRefHintUnits = 0x2;
constexpr uint32_t kRefHintDisplay = 0x1;
constexpr uint32_t kRefHintReplaced = 0x20;
constexpr uint32_t kRefHintObject = 0x5400;
constexpr uint32_t kRefHintPointAndDisplay = 0x101;
constexpr int kRefFields[3] = {CSetRefPointDlg::kFieldX, CSetRefPointDlg::kFieldY, CSetRefPointDlg::kFieldZ};

} // namespace

CSetRefPointDlg::CSetRefPointDlg(CFernixDoc* doc, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_pDoc(doc), m_pUnits(GetAppFacade().GetUnitsTable()), m_listening(doc, this)
{
    setWindowTitle(QStringLiteral("Set Reference Point"));
    MapCommand(kReset, [this] {
        for (int axis = 0; axis < 3; ++axis) {
            m_point[axis] = 0.0;
            m_source[axis] = kNoSource;
        }
        ShowPoint();
        ShowChoices();
    });
    for (int axis = 0; axis < 3; ++axis) {
        for (int source = 0; source < 4; ++source)
            MapCommand(kRadios[axis][source], [this, axis, source] { ChooseSource(axis, source); });
        MapNotify(kRefFields[axis], EN_CHANGE, [this, axis] {
            // Without this test, ShowPoint after a radio click would clear the choice just made.
            if (m_updating)
                return;
            m_source[axis] = kNoSource;
            ShowChoices();
        });
    }
}

// Shared by all instances while the program runs; empty until a dialog is first closed by OK or
// Cancel.
QRect& CSetRefPointDlg::RememberedRect()
{
    static QRect rect;
    return rect;
}

void CSetRefPointDlg::BuildTemplate(CDlgBuilder& b)
{
    b.Label(kUnitLabel, QStringLiteral(" Coordinates (%s)"));
    b.BeginGroup(kObjectGroup, QStringLiteral("&Object \"%s\""));
    b.BeginGrid(6);
    const QString names[3] = {QStringLiteral("&X:   ="), QStringLiteral("&Y:   ="), QStringLiteral("&Z:   =")};
    // The order must match ESource, because the array position is used as the source value: 1 is
    // Center in both.
    const QString sources[4] = {QStringLiteral("Min"), QStringLiteral("Center"), QStringLiteral("Max"),
                                QStringLiteral("Origin")};
    for (int axis = 0; axis < 3; ++axis) {
        b.Label(IDC_STATIC, names[axis]);
        b.Edit(kRefFields[axis]);
        for (int source = 0; source < 4; ++source)
            b.Radio(kRadios[axis][source], sources[source], source == 0 ? ERadio::kFirstInGroup : ERadio::kInGroup);
    }
    b.EndGrid();
    b.EndGroup();
    b.CheckBox(kShowPoint, QStringLiteral("&Show Reference Point "));
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(kReset, QStringLiteral("&Reset"));
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.HiddenHelpButton();
    b.EndRow();
}

bool CSetRefPointDlg::CreateModeless()
{
    return CreateWindowModeless();
}

void CSetRefPointDlg::setVisible(bool visible)
{
    if (!visible)
        m_listening.Stop();
    CDialogBase::setVisible(visible);
}

bool CSetRefPointDlg::OnInitDialog()
{
    if (const QRect& rect = RememberedRect(); !rect.isEmpty())
        setGeometry(rect);
    m_unitLabel.Attach(this, kUnitLabel, CUnitsTable::qLength, m_pUnits, this);
    m_unitLabel.UpdateUnitText();
    // Must be saved before the first update, which replaces the %s in the title; later updates
    // start from this copy again.
    if (auto* group = GetDlgItemAs<QGroupBox>(kObjectGroup))
        m_titleTemplate = group->title();
    OnDocUpdate(nullptr, kRefHintReplaced, 0, nullptr);
    return true;
}

void CSetRefPointDlg::OnDocUpdate(const void*, uint32_t hint, uint32_t, CObject*)
{
    if (!m_pDoc)
        return;
    m_updating = true;
    if (hint & kRefHintReplaced) {
        if (const CRefPoints* points = m_pDoc->GetRefPoints())
            for (int axis = 0; axis < 3; ++axis)
                m_point[axis] = points->m_refPoint[axis];
        for (int& source : m_source)
            source = kNoSource;
        // Reloads the rest too: 0x20 alone becomes 0x5423, so the three blocks below run.
        hint |= kRefHintObject | kRefHintUnits | kRefHintDisplay;
    }
    if (hint & kRefHintUnits) {
        m_unitLabel.UpdateUnitText();
        ShowPoint();
    }
    if (hint & kRefHintObject) {
        const CNodeObj* node = m_pDoc->GetCurrentNode();
        NodeFrame frame;
        // The box and origin are taken in the frame of the current container; without such a frame
        // the node counts as missing and the radio buttons are disabled.
        if (node && m_pDoc->GetFrameInCurrentContainer(node, frame)) {
            TBox3d box;
            node->GetBox(box, frame);
            for (int axis = 0; axis < 3; ++axis) {
                m_boxMin[axis] = box.Min(axis);
                m_boxMax[axis] = box.Max(axis);
                m_origin[axis] = frame.translation[axis];
                // Axes without a source keep their value when the object changes; one set to Max
                // moves with the new box.
                if (m_source[axis] != kNoSource)
                    m_point[axis] = SourceValue(axis, m_source[axis]);
            }
        } else {
            node = nullptr;
        }
        for (const auto& radios : kRadios)
            for (int id : radios)
                GetDlgItem(id)->setEnabled(node != nullptr);
        ShowPoint();
        ShowChoices();
        if (auto* group = GetDlgItemAs<QGroupBox>(kObjectGroup)) {
            QString title = m_titleTemplate;
            group->setTitle(title.replace(QStringLiteral("%s"), node ? node->GetName() : QString()));
        }
    }
    if (hint & kRefHintDisplay)
        GetDlgItemAs<QCheckBox>(kShowPoint)->setChecked(GetAppFacade().GetAppProfile().misc.showReferencePoint != 0);
    m_updating = false;
}

// A box from 2 to 6 has its center at 4. Callers pass 0 to 3 and never kNoSource, which would fall
// to the origin.
double CSetRefPointDlg::SourceValue(int axis, int source) const
{
    switch (source) {
    case kMinimum: return m_boxMin[axis];
    case kCenter: return (m_boxMin[axis] + m_boxMax[axis]) / 2;
    case kMaximum: return m_boxMax[axis];
    default: return m_origin[axis];
    }
}

void CSetRefPointDlg::ChooseSource(int axis, int source)
{
    m_source[axis] = source;
    m_point[axis] = SourceValue(axis, source);
    ShowPoint();
}

// Restores the earlier m_updating instead of clearing it, because OnDocUpdate calls this inside
// its own update. The number precision is put back as well, since it is not held by this dialog.
void CSetRefPointDlg::ShowPoint()
{
    const bool wasUpdating = std::exchange(m_updating, true);
    const int precision = SetNumberPrecision(6);
    for (int axis = 0; axis < 3; ++axis) {
        const double value = std::fabs(m_point[axis]) <= 1e-7 ? 0.0 : m_point[axis];
        SetDlgItemUnitValue(this, kRefFields[axis], value, m_pUnits, CUnitsTable::qLength);
    }
    SetNumberPrecision(precision);
    m_updating = wasUpdating;
}

void CSetRefPointDlg::ShowChoices()
{
    for (int axis = 0; axis < 3; ++axis)
        for (int source = 0; source < 4; ++source) {
            auto* radio = GetDlgItemAs<QRadioButton>(kRadios[axis][source]);
            // An exclusive group cannot be left without a checked button one by one.
            QButtonGroup* group = radio->group();
            if (group)
                group->setExclusive(false);
            radio->setAutoExclusive(false);
            // kNoSource is -1 and matches no button, so the axis ends up with none checked, which
            // exclusivity would prevent.
            radio->setChecked(m_source[axis] == source);
            radio->setAutoExclusive(true);
            if (group)
                group->setExclusive(true);
        }
}

// Gives -1 when nothing has the focus or it is elsewhere, which OnOK takes as a real confirmation.
int CSetRefPointDlg::FieldAxis(const QWidget* widget) const
{
    for (int axis = 0; axis < 3; ++axis)
        if (widget && widget == GetDlgItem(kRefFields[axis]))
            return axis;
    return -1;
}

// On failure m_point keeps its old value for the axis; with a message, the focus also returns to
// the field.
bool CSetRefPointDlg::ReadField(int axis, bool showMessage)
{
    double si = 0.0;
    if (!GetDlgItemUnitValue(this, kRefFields[axis], &si, m_pUnits, CUnitsTable::qLength, true)) {
        if (showMessage) {
            AfxMessageBox(IDP_ENTER_VALID_EXPRESSION, MB_ICONEXCLAMATION);
            FocusControl(kRefFields[axis], true);
        }
        return false;
    }
    m_point[axis] = si;
    return true;
}

void CSetRefPointDlg::OnOK()
{
    // Enter in a field evaluates what it holds and stays open.
    if (const int axis = FieldAxis(focusWidget()); axis >= 0) {
        double value = 0.0;
        if (!GetDlgItemNumber(this, kRefFields[axis], &value, true)) {
            AfxMessageBox(IDP_ENTER_VALID_EXPRESSION, MB_ICONEXCLAMATION);
            FocusControl(kRefFields[axis], true);
            return;
        }
        // Writing the result back is not typing: the guard keeps a chosen source from being
        // cleared. Nothing is stored in m_point here.
        const bool wasUpdating = std::exchange(m_updating, true);
        SetDlgItemText(kRefFields[axis], FormatNumber(value));
        m_updating = wasUpdating;
        return;
    }
    // All three fields must be readable before the first write, so a bad Z leaves the document as
    // it was.
    for (int axis = 0; axis < 3; ++axis)
        if (!ReadField(axis, true))
            return;
    RememberedRect() = geometry();
    if (m_pDoc) {
        if (CRefPoints* points = m_pDoc->GetRefPoints()) {
            const TPoint3d point{m_point[0], m_point[1], m_point[2]};
            // The project file keeps the point: a changed one is a change to save.
            if (!(points->m_refPoint == point))
                m_pDoc->SetModifiedFlag();
            points->m_refPoint = point;
        }
        GetAppFacade().GetAppProfile().misc.showReferencePoint =
            GetDlgItemAs<QCheckBox>(kShowPoint)->isChecked() ? 1 : 0;
        // The point and the profile setting are stored before this call, so listeners read the new
        // values.
        m_pDoc->NotifyUpdate(nullptr, kRefHintPointAndDisplay);
    }
    Close();
}

void CSetRefPointDlg::OnCancel()
{
    RememberedRect() = geometry();
    Close();
}

void CSetRefPointDlg::Close()
{
    if (IsModelessWindow() && m_pDoc)
        m_pDoc->CloseToolWindow(EDocTool::kReferencePoint);
    else
        EndDialog(IDCANCEL);
}

// Reads the fields while the old unit still applies and stops at the first bad one. 25 typed in
// millimetres is held as 0.025 and then shown as 2.5 in centimetres.
int CSetRefPointDlg::OnUnitChanging()
{
    for (int axis = 0; axis < 3; ++axis)
        if (!ReadField(axis, true))
            return 0;
    return 1;
}

// m_point does not change here: the same values are written out again in the new unit.
void CSetRefPointDlg::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
    m_unitLabel.UpdateUnitText();
    ShowPoint();
}
