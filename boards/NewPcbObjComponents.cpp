// The parts a layered board puts on its faces (IC packages, resistor blocks, cylinders, contact
// resistances, heat sinks) and the turn of a component to the other face.
#include "boards/NewPcbObj.h"

#include "document/FernixDoc.h"
#include "document/NodeCollector.h"
#include "foundation/UniqueName.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "packages/ChipObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/ObjLayout.h"
#include "parametric/RadialHeatSinkObj.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <cmath>

namespace {

constexpr double kDefaultTolerance = 0.001; // m, the default minimum object size

// The name is chosen among the group's present children, so callers ask for it before they add the
// new part. The result of MakeUniqueName is dropped because only the name it fills in is used.
QString UniqueChildName(const CGroupObj* group, uint32_t baseId, QStringView format)
{
    QString name;
    (void)MakeUniqueName(CNodeNameChecker(group, nullptr), LoadString(baseId), name, format);
    return name;
}

// The parent of a component the board builds on, when it is the board or lies inside it.
CGroupObj* ParentOnBoard(const CNodeObj& component, const CNewPcbObj& board)
{
    // A null result makes InsertBoardComponent and AttachHeatSink give up before anything has been
    // added to the tree.
    CGroupObj* parent = component.GetParent();
    if (!parent || (parent != &board && !parent->IsDescendantOf(&board)))
        return nullptr;
    return parent;
}

// A part put beside a component directly under the board forms one assembly with it, named as
// the component.
void AssembleWith(CGroupObj& parent, CNodeObj& component, CNodeObj& part)
{
    // Only a parent that is itself a layered board leads to a new assembly. Inside a nested group
    // the part simply stays a sibling of the component, and without an active document it stays
    // where the caller added it.
    CFernixDoc* doc = GetActiveFernixDoc();
    if (!doc || !parent.AsNewPcbObj())
        return;
    TGrowArray<CNodeObj*> pair;
    pair.Add(&component);
    pair.Add(&part);
    const QString name = component.GetName();
    (void)doc->AssembleNodes(pair, false, &name, true);
}

} // namespace

NodeFrame CNewPcbObj::GetTopFaceFrame() const
{
    // The shift runs along the group's local z, so it also holds for a turned board group. Without
    // a group a default frame is moved by a thickness of 0.
    NodeFrame frame = m_boardGroup ? m_boardGroup->GetFrame() : NodeFrame{};
    frame.TranslateLocal({0.0, 0.0, GetBoardThickness()});
    return frame;
}

CChipObj* CNewPcbObj::AddComponent()
{
    // The local reference keeps the chip alive until AddChild; the raw pointer returned at the end
    // relies on the board holding its child.
    const fx::RefPtr<CChipObj> chip(new CChipObj(kPackageResistorModel));
    chip->SetName(UniqueChildName(this, IDS_BOARD_RESISTOR_NAME, kNumberingPlain));
    chip->ResetToDefaults(CDocFacade::GetActive());
    chip->Rebuild();
    chip->SetFrame(GetTopFaceFrame());
    AddChild(chip);
    return chip.Get();
}

CCompObj* CNewPcbObj::InsertBoardComponent(int32_t type, CCompObj* standOn)
{
    struct TPart
    {
        int32_t kind, shape;
        TPoint3d size;
        uint32_t nameId;
    };
    // Indexed by EBoardPart, so the rows must keep the order of that enum. The sizes and the plain
    // numbering apply only to parts put straight on the board.
    static constexpr TPart kParts[] = {
        {kKindRES, kShapeBox, {0.04, 0.04, 0.003}, IDS_BOARD_RESISTOR_NAME},
        {kKindSBL, kShapeCylinder, {0.02, 0.02, 0.01}, IDS_BOARD_CYLINDER_NAME},
        {kKindCTR, kShapeRect, {0.04, 0.04, 0.0}, IDS_CONTACT_RESISTANCE_NAME},
    };
    if (type < kPartResistor || type > kPartContactResistance)
        return nullptr;
    const TPart& part = kParts[type];
    fx::RefPtr<CCompObj> comp = CreateCompObj(part.kind, part.shape);
    if (!comp)
        return nullptr;
    if (type == kPartCylinder)
        if (auto* solid = dynamic_cast<CProps_SBL*>(comp->GetProps()))
            solid->SetBoardCylinderValues();
    if (CDocFacade* doc = CDocFacade::GetActive(); doc && comp->GetProps())
        comp->GetProps()->ApplyAmbient(doc);

    if (!standOn) {
        comp->SetName(UniqueChildName(this, part.nameId, type == kPartResistor ? kNumberingPlain : kNumberingDash));
        comp->SetSize(part.size.x, part.size.y, part.size.z);
        comp->SetFrame(GetTopFaceFrame());
        AddChild(comp);
        return comp.Get();
    }
    // On the component's top face, with its footprint.
    CGroupObj* parent = ParentOnBoard(*standOn, *this);
    if (!parent)
        return nullptr;
    const TPoint3d size = standOn->GetSize();
    // The part takes the component's x and y size and starts with no height; the table's size is
    // not used here. On a component of 0.04 x 0.03 x 0.003 it becomes 0.04 x 0.03 x 0, with its
    // origin 0.003 up the component's own z.
    comp->SetSize(size.x, size.y, 0.0);
    NodeFrame frame = standOn->GetFrame();
    frame.TranslateLocal({0.0, 0.0, size.z});
    comp->SetFrame(frame);
    comp->SetName(UniqueChildName(parent, part.nameId, kNumberingDash));
    parent->AddChild(comp);
    AssembleWith(*parent, *standOn, *comp);
    return comp.Get();
}

CNodeObj* CNewPcbObj::AttachHeatSink(CNodeObj* component, uint32_t commandId)
{
    if (!component)
        return nullptr;
    // Until AddChild this reference is the sink's holder, so an early return discards the
    // unfinished sink and leaves the tree as it was.
    fx::RefPtr<CParametricObj> sink;
    if (commandId == ID_INSERT_RADIAL_HEAT_SINK) {
        sink.Store(new CRadialHeatSinkObj);
    } else if (commandId == ID_INSERT_PLATE_FIN_HEAT_SINK || commandId == ID_INSERT_PIN_FIN_HEAT_SINK) {
        auto* pins = new CHeatSinkPinsObj;
        sink.Store(pins);
        pins->SetFinType(commandId == ID_INSERT_PLATE_FIN_HEAT_SINK ? 0 : 1);
    } else {
        return nullptr;
    }
    const TPoint3d size = component->GetSize();
    if (!sink->GetLayout())
        return nullptr;
    // The layout's x runs along the component's y.
    sink->GetLayoutForWrite()->SetDefaultsWithSize(CDocFacade::GetActive(), size.y, size.x, size.z);
    sink->Rebuild();
    // The quarter turn about z lays the sink's x along the component's y and its y along the
    // component's negative x. For a component 0.04 long in x the sink then covers -0.04 to 0; the
    // step of -0.04 along its turned y brings it back over 0 to 0.04, and size.z lifts it onto the
    // top face.
    NodeFrame frame = component->GetFrame();
    frame.RotateQuarterTurns(2, 1);
    frame.TranslateLocal({0.0, -size.x, size.z});
    sink->SetFrame(frame);
    CGroupObj* parent = ParentOnBoard(*component, *this);
    if (!parent)
        return nullptr;
    sink->SetName(UniqueChildName(parent, IDS_HEAT_SINK_NAME, kNumberingDash));
    parent->AddChild(sink);
    AssembleWith(*parent, *component, *sink);
    return sink.Get();
}

bool CNewPcbObj::ChangeComponentSide(bool testOnly, CNodeObj* component)
{
    const CDocFacade* doc = CDocFacade::GetActive();
    if (!component || !component->IsDescendantOf(this) || !m_boardGroup || !doc || !doc->GetCurrentContainer())
        return false;
    const double tolerance = doc->GetMinObjectSize().value_or(kDefaultTolerance);
    // Both frames in the board: the component may stand in a container below the current one.
    NodeFrame boardFrame, componentFrame;
    if (!GetNodeFrameInAncestor(boardFrame, m_boardGroup, this) ||
        !GetNodeFrameInAncestor(componentFrame, component, this))
        return false;
    // The axis of the board's space that each local z lies along must be the same for both; a
    // tilted component, or one standing on edge, cannot be turned over.
    const int u = boardFrame.GetLocalAxis(2);
    if (u < 0 || u != componentFrame.GetLocalAxis(2))
        return false;
    const int componentSign = componentFrame.map.sign[u];
    TBox3d boardBox, componentBox;
    m_boardGroup->GetBox(boardBox, boardFrame);
    component->GetBox(componentBox, componentFrame);
    // In the two axes across the thickness the component must lie wholly within the board. This
    // comparison is exact; the tolerance serves only the gap below.
    for (int axis : {(u + 1) % 3, (u + 2) % 3})
        if (componentBox.Min(axis) < boardBox.Min(axis) || componentBox.Max(axis) > boardBox.Max(axis))
            return false;
    // The sign tells which face the component should stand on. If its z points up the axis, its
    // lowest point is compared with the board's highest: a board from 0 to 0.002 and a component
    // starting at 0.002 give a gap of 0. If it points down, the opposite faces are compared. The
    // turn itself does not measure this gap.
    if (testOnly) {
        const double gap = componentSign > 0 ? componentBox.Min(u) - boardBox.Max(u)
                                             : componentBox.Max(u) - boardBox.Min(u);
        return std::fabs(gap) <= tolerance;
    }
    // The half turn about x reverses local y and z, so the origin first moves to the far y edge
    // and down through the board. With a y size of 0.03 and a thickness of 0.002 it goes from (0,
    // 0, 0.002) to (0, 0.03, 0), and the footprint stays in place. The same steps applied again
    // bring the component back.
    NodeFrame frame = component->GetFrame();
    frame.TranslateLocal({0.0, component->GetSize().y, -GetBoardThickness()});
    frame.RotateQuarterTurns(0, 2);
    component->SetFrame(frame);
    return true;
}
