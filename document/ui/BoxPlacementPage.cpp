/*
 * Shows where the current object lies on three axes, as signed distances from a reference point,
 * and turns typed distances into a pending box and origin. OnDocUpdate reads the object into m_box
 * and m_origin and copies them to m_newBox and m_newOrigin; OnFieldEdited changes only the pending
 * pair, and Apply hands it to the document. Code writes the fields as well as the user, so
 * m_updating marks the page's own writes and keeps them from being taken for edits.
 */
#include "document/ui/BoxPlacementPage.h"

#include "document/FernixDoc.h"
#include "document/PlacementCapabilities.h"
#include "document/RefPoints.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"

#include <QtWidgets/QRadioButton>

#include <cmath>

namespace {

constexpr uint32_t kPageHintReplaced = 0x20;
constexpr uint32_t kPageHintUnits = 0x2;
constexpr uint32_t kPageHintRefPoint = 0x100;
// The title and box masks share bit 0x4000, so a hint with that bit renews both.
constexpr uint32_t kPageHintTitle = 0x6000;
constexpr uint32_t kPageHintBox = 0x5600;

} // namespace

CBoxPlacementPage::CBoxPlacementPage(CFernixDoc* doc, QWidget*) : m_pDoc(doc)
{
    // axis and column are captured by value, so each field's handler keeps its own pair after the
    // loops end.
    for (int axis = 0; axis < 3; ++axis)
        for (int column = 0; column < 4; ++column)
            MapNotify(kFields[axis][column], EN_CHANGE, [this, axis, column] { OnFieldEdited(axis, column); });
    MapCommand(kMove, [this] { EnableFields(); });
    MapCommand(kResize, [this] { EnableFields(); });
}

void CBoxPlacementPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(kTitle, QStringLiteral("Distance to Object \"%s\""));
    b.BeginRow();
    b.Radio(kMove, QStringLiteral("&Move"), ERadio::kFirstInGroup);
    b.Radio(kResize, QStringLiteral("&Resize"));
    b.Stretch();
    b.Label(kUnitLabel, QStringLiteral("(%s)"));
    b.EndRow();
    b.BeginGrid(5);
    b.Skip();
    for (const char* column : {"Min", "Center", "Max", "Origin"})
        b.Label(IDC_STATIC, QString::fromLatin1(column));
    const QString names[3] = {QStringLiteral("&X    ="), QStringLiteral("&Y    ="), QStringLiteral("&Z    =")};
    for (int axis = 0; axis < 3; ++axis) {
        b.Label(IDC_STATIC, names[axis]);
        for (int column = 0; column < 4; ++column)
            b.Edit(kFields[axis][column]);
    }
    b.EndGrid();
    b.EndGroup();
}

bool CBoxPlacementPage::OnInitDialog()
{
    // The title still holds its %s here; it must be kept before OnDocUpdate puts an object's name
    // in its place.
    m_titleTemplate = GetDlgItemText(kTitle);
    m_unitLabel.Attach(this, kUnitLabel, CUnitsTable::qLength, m_pUnitsTable, this);
    m_unitLabel.UpdateUnitText();
    // Mode reads the radio buttons, so one is checked before EnableFields asks. No object has been
    // read yet, so m_movable is all false and the fields start disabled.
    GetDlgItemAs<QRadioButton>(kMove)->setChecked(true);
    EnableFields();
    OnDocUpdate(kPageHintReplaced);
    return true;
}

int CBoxPlacementPage::Mode() const
{
    return GetDlgItemAs<QRadioButton>(kResize)->isChecked() ? kResizeMode : kMoveMode;
}

void CBoxPlacementPage::OnDocUpdate(uint32_t hints)
{
    if (!m_pDoc)
        return;
    // The old value is put back at the end rather than false: ShowFields nests inside this call
    // and must not lift the guard early.
    const bool wasUpdating = std::exchange(m_updating, true);
    // 0x7702 contains the unit, reference point, title and box bits, so this one hint renews
    // everything tested below.
    if (hints & kPageHintReplaced)
        hints |= 0x7702;
    bool changed = false;
    if (hints & kPageHintUnits) {
        m_unitLabel.UpdateUnitText();
        changed = true;
    }
    // A new reference point leaves the pending box alone; ShowFields only measures it again from
    // the new point.
    if (hints & kPageHintRefPoint) {
        if (const CRefPoints* points = m_pDoc->GetRefPoints())
            for (int axis = 0; axis < 3; ++axis)
                m_refPoint[axis] = points->m_refPoint[axis];
        changed = true;
    }
    CNodeObj* node = m_pDoc->GetCurrentNode();
    if (node && (hints & kPageHintTitle)) {
        QString title = m_titleTemplate;
        SetDlgItemText(kTitle, title.replace(QStringLiteral("%s"), node->GetName()));
    }
    // The condition itself fills m_frame, and GetBox then measures in that frame, so the order
    // matters.
    if (node && (hints & kPageHintBox) && m_pDoc->GetFrameInCurrentContainer(node, m_frame)) {
        node->GetBox(m_box, m_frame);
        for (int axis = 0; axis < 3; ++axis)
            m_origin[axis] = m_frame.translation[axis];
        TPlacementCapabilities caps;
        m_pDoc->PlacementCapabilities(caps, true);
        for (int axis = 0; axis < 3; ++axis) {
            m_movable[axis] = caps.words[TPlacementCapabilities::kMove + axis] != 0;
            m_resizable[axis] = caps.words[TPlacementCapabilities::kResize + axis] != 0;
        }
        // The pending values start again from the object, which drops a typed distance that was
        // not applied.
        m_newBox = m_box;
        for (int axis = 0; axis < 3; ++axis)
            m_newOrigin[axis] = m_origin[axis];
        m_hasObject = true;
        EnableFields();
        changed = true;
    }
    if (changed)
        ShowFields();
    m_updating = wasUpdating;
}

void CBoxPlacementPage::EnableFields()
{
    const bool resize = Mode() == kResizeMode;
    for (int axis = 0; axis < 3; ++axis) {
        bool enabled[4];
        if (!resize) {
            for (bool& e : enabled)
                e = m_movable[axis];
        } else {
            // Resize opens the two sides only. An axis that can be resized but not moved has Max
            // open and Min closed, or the reverse when the axis is reversed.
            enabled[kCenter] = enabled[kOrigin] = false;
            bool minimum = m_movable[axis] && m_resizable[axis];
            bool maximum = m_resizable[axis];
            // The object's origin lies at the side its axis starts from: the rules swap with a
            // reversed axis.
            if (m_frame.map.MapToParent({1, 1, 1})[axis] < 0)
                std::swap(minimum, maximum);
            enabled[kMin] = minimum;
            enabled[kMax] = maximum;
        }
        for (int column = 0; column < 4; ++column)
            GetDlgItem(kFields[axis][column])->setEnabled(enabled[column]);
    }
}

double CBoxPlacementPage::Quantity(const TBox3d& box, const double* origin, int axis, int column) const
{
    switch (column) {
    case kMin: return box.Min(axis);
    case kCenter: return (box.Min(axis) + box.Max(axis)) / 2;
    case kMax: return box.Max(axis);
    default: return origin[axis];
    }
}

void CBoxPlacementPage::ShowFields(int skipAxis, int skipColumn)
{
    const bool wasUpdating = std::exchange(m_updating, true);
    const int precision = SetNumberPrecision(6);
    for (int axis = 0; axis < 3; ++axis)
        for (int column = 0; column < 4; ++column) {
            if (axis == skipAxis && column == skipColumn)
                continue;
            double distance = m_hasObject ? Quantity(m_newBox, m_newOrigin, axis, column) - m_refPoint[axis] : 0.0;
            // Rounding residue such as 3e-9 is shown as a plain 0.
            if (std::fabs(distance) <= 1e-7)
                distance = 0.0;
            SetDlgItemUnitValue(this, kFields[axis][column], distance, m_pUnitsTable, CUnitsTable::qLength);
        }
    SetNumberPrecision(precision);
    m_updating = wasUpdating;
}

void CBoxPlacementPage::OnFieldEdited(int axis, int column)
{
    if (m_updating || !m_hasObject)
        return;
    double value = 0.0;
    // A field that holds neither a number nor a formula waits until it does.
    if (!GetDlgItemUnitValue(this, kFields[axis][column], &value, m_pUnitsTable, CUnitsTable::qLength, true))
        return;
    const double target = m_refPoint[axis] + value;
    if (Mode() == kMoveMode) {
        // The shift is taken from the stored box, not the pending one, so successive keystrokes do
        // not add up. With the reference point at 10, a box from 2 to 6 and 5 typed as Center, the
        // target is 15 and the shift 15 - 4 = 11: the pending box runs from 13 to 17.
        const double shift = target - Quantity(m_box, m_origin, axis, column);
        m_newBox.Min(axis) = m_box.Min(axis) + shift;
        m_newBox.Max(axis) = m_box.Max(axis) + shift;
        m_newOrigin[axis] = m_origin[axis] + shift;
    } else {
        // The opposite side keeps its pending value, so both sides can be typed one after the
        // other before Apply.
        if (column == kMin)
            m_newBox.Min(axis) = target;
        else if (column == kMax)
            m_newBox.Max(axis) = target;
        TPoint3d gaps;
        GetBoxGapsAlongFrame(m_frame, m_box, m_newBox, gaps);
        m_newOrigin[axis] = m_origin[axis] + gaps[axis];
    }
    const bool wasUpdating = std::exchange(m_updating, true);
    // The edited field is left out, so the text being typed is not reformatted under the cursor.
    for (int other = 0; other < 4; ++other)
        if (other != column) {
            // Only this axis's other fields are written again.
            const int precision = SetNumberPrecision(6);
            double distance = Quantity(m_newBox, m_newOrigin, axis, other) - m_refPoint[axis];
            if (std::fabs(distance) <= 1e-7)
                distance = 0.0;
            SetDlgItemUnitValue(this, kFields[axis][other], distance, m_pUnitsTable, CUnitsTable::qLength);
            SetNumberPrecision(precision);
        }
    m_updating = wasUpdating;
}

void CBoxPlacementPage::Apply()
{
    if (!m_pDoc || !m_hasObject)
        return;
    // A move needs only the origin, since the size is unchanged; axes that were not edited still
    // carry the object's own origin.
    if (Mode() == kMoveMode)
        m_pDoc->MoveCurrentNodeTo({m_newOrigin[0], m_newOrigin[1], m_newOrigin[2]});
    else
        m_pDoc->SetCurrentNodeBox(m_newBox);
}

int CBoxPlacementPage::OnUnitChanging()
{
    return 0;
}

void CBoxPlacementPage::OnUnitChanged()
{
    GetAppFacade().OnUnitsChanged();
}
