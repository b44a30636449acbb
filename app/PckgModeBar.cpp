/*
 * Shows the current node's name, description, position, side, size and rotation buttons, and
 * writes edits back through the document. Update hints drive the loading: OnDocUpdate picks up the
 * document, refreshes units and calls LoadFromModel, which fills the fields, enables them by the
 * node's locks and picks a size page. The position texts it loads are remembered, and Apply
 * compares against them so that untouched values are not written. Rotation buttons and the side
 * list act at once, while the other fields wait for Apply, which gathers its changes into one edit
 * and one broadcast.
 */
#include "app/PckgModeBar.h"

#include "document/DocEditScope.h"
#include "document/FernixDoc.h"
#include "document/NodeRoles.h"
#include "foundation/PointUnits.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ModelProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeTree.h"
#include "parametric/ParametricObj.h"
#include "platform/CommandIds.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLayout>

namespace {

// The masks overlap and a single common bit is enough for a match. A hint of 0x20 therefore
// triggers all three steps in OnDocUpdate, 0x02 refreshes units and reloads, and 0x1000 only
// reloads.
constexpr uint32_t kHintDocReplaced = 0x20;
constexpr uint32_t kHintUnits = 0x22;
constexpr uint32_t kHintReload = 0x7222;

const int kRotationGroup[] = {10305, 10298, 10296, 10297, 10306, 10301, 10299, 10300, 10307, 10304, 10302, 10303,
                              kEndOfIds};
// Ordered by axis, 0 to 2, so loops can use one number for the field, the label and the
// coordinate.
const int kPositionEdits[3] = {CPckgModeBar::kX, CPckgModeBar::kY, CPckgModeBar::kZ};
const int kPositionLabels[3] = {CPckgModeBar::kXLabel, CPckgModeBar::kYLabel, CPckgModeBar::kZLabel};

// Where an object sits on an enclosure's side. Without a side or its enclosure everything keeps
// its default; with both, index and axis may still each be -1 when no match or frame was found.
struct TSideInfo
{
    CESideObj* side = nullptr;
    CEnclosureObj* room = nullptr;
    int index = -1; // 0-5 in the room
    int axis = -1;  // the container axis of the side's normal
};

// Walks up from the object to its side and from there to the room. A side outside an enclosure
// counts as no side at all.
TSideInfo FindSide(CNodeObj* object, CFernixDoc& doc)
{
    TSideInfo info;
    CNodeObj* found = FindAncestorOfClass(object, RUNTIME_CLASS(CESideObj));
    info.side = found ? found->AsESideObj() : nullptr;
    CNodeObj* room = info.side ? FindAncestorOfClass(info.side, RUNTIME_CLASS(CEnclosureObj)) : nullptr;
    info.room = room ? room->AsEnclosureObj() : nullptr;
    if (!info.side || !info.room)
        return {};
    for (int axis = 0; axis < 3; ++axis)
        for (int s = 0; s < 2; ++s)
            if (info.room->GetSide(axis, s) == info.side)
                info.index = axis * 2 + s;
    NodeFrame sideFrame;
    // The normal is the side's local axis 2, expressed as an axis of the current container, since
    // the position fields and rotation buttons work in that container.
    if (doc.GetFrameInCurrentContainer(info.side, sideFrame))
        info.axis = sideFrame.GetLocalAxis(2);
    return info;
}

} // namespace

CPckgModeBar::CPckgModeBar()
{
    // The pages exist from construction on, but they become children of the bar only in
    // OnInitDialog.
    m_pages[kPageBox] = std::make_unique<CSizePage_Box>();
    m_pages[kPageRect] = std::make_unique<CSizePage_Rect>();
    m_pages[kPageRectThick] = std::make_unique<CSizePage_RectThick>();
    m_pages[kPageBaffle] = std::make_unique<CSizePage_Baffle>();
    m_pages[kPageIBlock] = std::make_unique<CSizePage_IBlock>();
}

CPckgModeBar::~CPckgModeBar() = default;

CSizePageBase* CPckgModeBar::GetPage(int index) const
{
    // An index outside the array, as when no page is shown, gives null instead of reading past the
    // end.
    return index >= 0 && index < kPageCount ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

void CPckgModeBar::BuildTemplate(CDlgBuilder& b)
{
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("Name&plate"));
    b.Edit(kNameplate);
    // Kept for OnInitDialog, which puts the size pages into this placeholder's layout.
    m_pageArea = b.Placeholder(kSizeArea);
    b.Label(kPositionLabel, QStringLiteral("Position (%s)"));
    b.BeginGrid(2);
    b.Label(kXLabel, QStringLiteral("&X     ="));
    b.Edit(kX);
    b.Label(kYLabel, QStringLiteral("&Y     ="));
    b.Edit(kY);
    b.Label(kZLabel, QStringLiteral("&Z     ="));
    b.Edit(kZ);
    b.Label(kSideLabel, QStringLiteral("Side:"));
    QComboBox* side = b.DropList(kSide);
    // The order must match the axis * 2 + s numbering of FindSide, because the list's index is
    // used directly as the side number.
    side->addItems({QStringLiteral("X min"), QStringLiteral("X max"), QStringLiteral("Y min"), QStringLiteral("Y max"),
                    QStringLiteral("Z min"), QStringLiteral("Z max")});
    b.EndGrid();
    b.Button(kApply, QStringLiteral("&Apply"));
    const char* axes[3] = {"X:", "Y:", "Z:"};
    for (int axis = 0; axis < 3; ++axis) {
        b.BeginRow();
        b.Label(kRotateLabels[axis], QString::fromLatin1(axes[axis]));
        b.Button(kRotateIds[axis][0], QStringLiteral("90°"));
        b.Button(kRotateIds[axis][1], QStringLiteral("180°"));
        b.Button(kRotateIds[axis][2], QStringLiteral("270°"));
        b.EndRow();
    }
    b.Button(ID_OBJECT_PROPERTIES, QStringLiteral("&Properties..."));
    b.Button(ID_OBJECT_COLOR, QStringLiteral("Pain&ting..."));
    b.Stretch();
}

bool CPckgModeBar::OnInitDialog()
{
    // Attached before the first OnDocUpdate below, which already refreshes this label's unit text.
    m_positionLabel.Attach(this, kPositionLabel, CUnitsTable::qLength, m_pUnitsTable, this);
    m_positionLabel.UpdateUnitText();
    // The pages share the size area; only the shown one takes room, so the controls below move
    // by its height.
    QLayout* area = m_pageArea->layout(); // the placeholder's own, without margins
    for (auto& page : m_pages) {
        page->CreatePage(this);
        area->addWidget(page.get());
        page->hide();
    }
    CDlgPanelBase::OnInitDialog();
    // Sends itself the hint of a replaced document, so the first load takes the same path as later
    // ones.
    OnDocUpdate(nullptr, kHintDocReplaced | kHintReload, 0, nullptr);
    return true;
}

void CPckgModeBar::ShowPage(int index)
{
    // LoadFromModel calls this on every reload; leaving early avoids a needless new layout when
    // the page stays the same.
    if (index == m_currentPage)
        return;
    m_currentPage = index;
    for (int i = 0; i < kPageCount; ++i)
        m_pages[static_cast<size_t>(i)]->setVisible(i == index);
}

void CPckgModeBar::UpdateUnitLabels()
{
    m_positionLabel.UpdateUnitText();
    // Every page is reloaded, hidden ones too, so that none comes up later with figures in the old
    // unit.
    for (auto& page : m_pages)
        page->LoadFromModel();
}

void CPckgModeBar::OnDocUpdate(const void*, uint32_t hint, uint32_t, CObject*)
{
    if (hint & kHintDocReplaced)
        m_doc = GetActiveFernixDoc();
    // Covers a bar that had no document at its last update: any hint, even one matching no mask,
    // makes it look again.
    if (!m_doc)
        m_doc = GetActiveFernixDoc();
    if (hint & kHintUnits)
        UpdateUnitLabels();
    if (hint & kHintReload) {
        UpdateCommandButtons();
        LoadFromModel();
    }
}

// Tells which groups of fields the object refuses to have changed. LoadFromModel uses it to
// disable controls and Apply to skip writes, so both follow the same rules. The object must not be
// null.
CPckgModeBar::TLocks CPckgModeBar::LocksOf(CNodeObj* object) const
{
    TLocks locks;
    locks.name = object->HasFlags(0x100);
    locks.size = object->HasFlags(kNodeSizeFixed);
    // The current container is the frame that positions are measured in, so it can't be moved
    // within itself.
    locks.position = object->HasFlags(kNodePositionFixed) || (m_doc && object == m_doc->GetCurrentContainer());
    return locks;
}

// Maps an object to the size page that suits its form. Component objects are settled entirely in
// the first block; the tests after it concern other kinds of node.
int CPckgModeBar::ChoosePage(CNodeObj* object)
{
    if (!object)
        return kPageNone;
    if (CCompObj* comp = object->AsCompObj()) {
        if (!comp->GetShape())
            return kPageBox;
        switch (comp->GetShapeIndex()) {
        case kShapeRect:
        case kShapeDisk: {
            CModelProps* props = comp->GetProps();
            // The same rectangle or disk gets the page with a thickness field only if its
            // properties exist and have a thickness.
            return props && props->HasThickness() ? kPageRectThick : kPageRect;
        }
        case kShapeBaffle:
            return kPageBaffle;
        case kShapePoint:
            // A point has no extent to edit, so the size area stays empty.
            return kPageNone;
        case kShapeIBlock:
            return kPageIBlock;
        default:
            return kPageBox;
        }
    }
    CGroupObj* group = object->AsGroupObj();
    if (object->AsPackageObj() || object->AsEnclosureObj() || (group && group->GetObjectGrid()))
        return kPageBox;
    // A parametric object whose layout drives its size gets the box page, its axes as the layout allows.
    if (const CParametricObj* parametric = object->AsParametricObj(); parametric && parametric->HasLiveLayout())
        return kPageBox;
    return kPageNone;
}

// The state without a usable object: texts are cleared as well as disabled, so nothing of the
// previous object stays readable.
void CPckgModeBar::LoadEmpty()
{
    DisableAndClearDlgItem(this, kName);
    DisableAndClearDlgItem(this, kNameplate);
    ShowPage(kPageNone);
    DisableAndUnselectCombo(this, kSide);
    EnableDlgItem(this, kSideLabel, false);
    for (int i = 0; i < 3; ++i) {
        DisableAndClearDlgItem(this, kPositionEdits[i]);
        EnableDlgItem(this, kPositionLabels[i], false);
    }
    EnableBarItems(kRotationGroup, false);
    EnableBarItem(kApply, false);
}

void CPckgModeBar::LoadFromModel()
{
    CNodeObj* object = m_doc ? m_doc->GetCurrentNode() : nullptr;
    NodeFrame frame;
    // An object without a frame in the current container has no position to show, so it is treated
    // like no object at all.
    if (!object || !m_doc->GetFrameInCurrentContainer(object, frame)) {
        LoadEmpty();
        return;
    }
    const TLocks locks = LocksOf(object);
    const TSideInfo side = FindSide(object, *m_doc);
    SetDlgItemText(kName, object->GetName());
    EnableDlgItem(this, kName, !locks.name);
    // Every object's description shows; only data-centre equipment's is its nameplate to edit.
    SetDlgItemText(kNameplate, object->GetDescription());
    EnableDlgItem(this, kNameplate, IsDataCentreEquipment(*object));

    CCompObj* comp = object->AsCompObj();
    if (locks.position) {
        EnableBarItems(kRotationGroup, false);
    } else if (side.side) {
        // Everything goes off first, then the turns that keep the object in the plane of its side
        // come back. On a "Z max" side (axis 2), Z offers 90°, 180° and 270°, while X and Y offer
        // only 180°.
        EnableBarItems(kRotationGroup, false);
        for (int axis = 0; axis < 3; ++axis) {
            EnableBarItem(kRotateLabels[axis], true);
            EnableBarItem(kRotateIds[axis][1], true);
            EnableBarItem(kRotateIds[axis][0], axis == side.axis);
            EnableBarItem(kRotateIds[axis][2], axis == side.axis);
        }
    } else {
        // Turning a point changes nothing, so its buttons stay off; other objects get the whole
        // group.
        EnableBarItems(kRotationGroup, !(comp && comp->GetShape() && comp->GetShapeIndex() == kShapePoint));
    }

    auto* sideList = GetDlgItemAs<QComboBox>(kSide);
    if (side.side && side.index >= 0) {
        if (sideList)
            sideList->setCurrentIndex(side.index);
        EnableDlgItem(this, kSide, !locks.position);
        EnableDlgItem(this, kSideLabel, true);
    } else {
        DisableAndUnselectCombo(this, kSide);
        EnableDlgItem(this, kSideLabel, false);
    }

    // The frame holds model units; without a units table the numbers are shown unconverted.
    const TPoint3d shown = m_pUnitsTable ? PointToDisplayUnits(frame.translation, *m_pUnitsTable, CUnitsTable::qLength)
                                         : frame.translation;
    const double coords[3] = {shown.x, shown.y, shown.z};
    for (int i = 0; i < 3; ++i) {
        // The exact text put into the field is remembered, so PositionEdited compares text with
        // text and rounding never looks like an edit.
        m_loadedPosition[i] = FormatFieldNumber(coords[i]);
        SetDlgItemText(kPositionEdits[i], m_loadedPosition[i]);
        // The coordinate along the side's normal is fixed by the side itself: on "X min" (axis 0),
        // Y and Z can be typed but X can't.
        const bool enabled = !locks.position && !(side.side && i == side.axis);
        EnableDlgItem(this, kPositionEdits[i], enabled);
        EnableDlgItem(this, kPositionLabels[i], true);
    }

    const int page = ChoosePage(object);
    if (CSizePageBase* p = GetPage(page)) {
        // The page is filled while it may still be hidden, so it appears with the new object's
        // values.
        p->LoadSize(object, frame);
        p->EnableSize(!locks.size);
    }
    ShowPage(page);
    // Apply goes off only when name, size and position are all locked; one free group is enough to
    // keep it.
    EnableBarItem(kApply, !(locks.position && locks.size && locks.name));
}

// Handles rotation clicks and side choices itself and passes other messages to the base class. A
// rotation click counts as handled even without a current node.
bool CPckgModeBar::OnCmdMsg(int id, int code)
{
    if (code == BN_CLICKED) {
        for (int axis = 0; axis < 3; ++axis)
            for (int turns = 0; turns < 3; ++turns)
                if (id == kRotateIds[axis][turns]) {
                    if (m_doc && m_doc->GetCurrentNode())
                        m_doc->RotateCurrentNode(axis, turns + 1);
                    return true;
                }
    }
    if (id == kSide && code == CBN_SELCHANGE) {
        auto* list = GetDlgItemAs<QComboBox>(kSide);
        // Read before Apply runs, because a reload would set the list back to the side the object
        // is still on. With nothing selected it is -1 and no move follows.
        const int n = list ? list->currentIndex() : -1;
        if (m_doc && n >= 0) {
            // The move reloads the bar: what was typed and not yet applied goes in first, as
            // Apply would take it, instead of being thrown away.
            if (HasUnappliedEdits())
                Apply();
            // Reverses the list's numbering: entry 3, "Y max", becomes axis 1, side 1.
            m_doc->MoveCurrentNodeToSide(n / 2, n % 2);
        }
        return true;
    }
    return CModeBarBase::OnCmdMsg(id, code);
}

// Compares the texts, not the numbers, so retyping 1 as 1.0 counts as an edit.
bool CPckgModeBar::PositionEdited() const
{
    for (int i = 0; i < 3; ++i)
        if (GetDlgItemText(kPositionEdits[i]) != m_loadedPosition[i])
            return true;
    return false;
}

bool CPckgModeBar::HasUnappliedEdits() const
{
    const CNodeObj* object = m_doc ? m_doc->GetCurrentNode() : nullptr;
    const CSizePageBase* page = GetPage(m_currentPage);
    // Asks for the object first, since the name can't be compared without one. The page may be
    // null, in which case only name and position count.
    return object && (GetDlgItemText(kName).trimmed() != object->GetName() || (page && page->IsEdited()) || PositionEdited());
}

void CPckgModeBar::Apply()
{
    // A node is found only through a document, so m_doc can be used without a further check below.
    CNodeObj* object = m_doc ? m_doc->GetCurrentNode() : nullptr;
    if (!object)
        return;
    const TLocks locks = LocksOf(object);
    CSizePageBase* page = GetPage(m_currentPage);
    // Only what the user changed is written: a value read back from its rounded text would move
    // or resize the object by that rounding.
    const bool sizePart = !locks.size && page && page->IsEdited() && page->UpdateData(true) && page->Validate();
    // Settled before the first write, so a field refreshed by one of the writes can't change the
    // answer.
    const bool positionEdited = PositionEdited();
    // Opened before the edit scope and sent after its commit, so the listeners hear of a finished
    // change.
    CDocUpdateBatch batch(m_doc);
    // One change for every value: the library's when the object lies in the open library.
    CDocEditScope change(*m_doc);
    if (!locks.name)
        m_doc->RenameCurrentNode(GetDlgItemText(kName));
    if (IsDataCentreEquipment(*object) && GetDlgItemText(kNameplate) != object->GetDescription()) {
        object->SetDescription(GetDlgItemText(kNameplate));
        // The description is set directly on the object and not through the document, so the
        // document has to be marked as modified here.
        m_doc->SetModifiedFlag(true);
    }
    double thickness = 0.0;
    // GetThickness answers whether the page has a value to give; pages without one leave the
    // thickness alone.
    if (sizePart && page->GetThickness(thickness))
        m_doc->SetCurrentNodeThickness(thickness);
    if (!locks.position && positionEdited) {
        double p[3] = {0, 0, 0};
        bool valid = true;
        // All three fields are read even if one was edited, as the move takes a whole point. The
        // first field that can't be read ends the loop, and the object then stays where it is.
        for (int i = 0; i < 3 && valid; ++i)
            valid = GetDlgItemUnitValue(this, kPositionEdits[i], &p[i], m_pUnitsTable, CUnitsTable::qLength, true);
        if (valid)
            m_doc->MoveCurrentNodeTo(TPoint3d{p[0], p[1], p[2]});
    }
    double x = 0, y = 0, z = 0;
    // The size goes in last, after the move, and like the thickness only when the page supplies
    // it.
    if (sizePart && page->GetSize(x, y, z))
        m_doc->SetCurrentNodeSize(TPoint3d{x, y, z});
    change.Commit();
    // The views, the trees and the title hear every change of the Apply in one broadcast.
    batch.Send();
}
