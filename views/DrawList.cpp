/*
 * Turns the preprocessed model into draw items in view coordinates, paints them in order of depth
 * and resolves cursor positions and rectangles back to model nodes. Refresh fetches the document,
 * rebuilds the items if the model data changed and then places the current object; Draw calls it
 * first, whereas HitTest and CollectInRect work on the items as they stand. Painting runs through
 * the sorted list forwards and picking runs through it backwards, so the item painted last is
 * found first. The hover and measure state set by HitTest decides what the next Draw highlights.
 * The free functions at the top and the depth sort do not depend on the class's state.
 */
#include "views/DrawList.h"

#include "document/DocViewState.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "foundation/BoxPredicates.h"
#include "foundation/Rect.h"
#include "model/kinds/DependentProp.h"
#include "model/services/NodeServices.h"
#include "model/services/ObjectGridBase.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_PVR.h"
#include "model/looks/Texture.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomFlat.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/RuntimeClass.h"
#include "views/WorldDC.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cmath>

namespace {

int Sign(double v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

bool IsNoFillColour(uint32_t c)
{
    // The top byte of a table colour is a marker: 0x02123456 means no fill, while 0x00123456 is an
    // ordinary fill colour.
    return c >= 0x02000000u && c <= 0x02FFFFFFu;
}

uint32_t Fade(uint32_t c, uint32_t background)
{
    // Each channel is mixed from three parts background and one part colour in integer arithmetic:
    // a channel of 0 on a background of 255 gives 765 / 4 = 191. Only the low three bytes are
    // combined, so a marker in the top byte is dropped.
    auto channel = [&](int shift) {
        return (((3 * ((background >> shift) & 0xFF)) + ((c >> shift) & 0xFF)) / 4) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

QColor TableColour(int32_t id)
{
    return ColorOfRef(GetAppFacade().GetColor(id));
}

} // namespace

int FlowSignOf(const CModelProps* props, int32_t kind)
{
    if (!props)
        return 0;
    if (kind == kKindFAN || kind == kKindEFN)
    {
        const auto* fan = dynamic_cast<const CProps_FANx*>(props);
        if (!fan)
            return 0;
        if (fan->GetFlowSpec() == 1)
            return Sign(fan->GetVelocity());
        if (fan->GetFlowSpec() == 0)
        {
            const int sign = fan->GetFlowRate().GetSign();
            // A flow given by a function can report sign 0, and it is then treated as positive so
            // that the fan still has a direction. A constant flow of zero stays 0.
            return sign == 0 && fan->GetFlowRate().IsFunction() ? 1 : sign;
        }
        return 0;
    }
    if (kind == kKindFSR)
    {
        const auto* source = dynamic_cast<const CProps_FSR*>(props);
        if (!source)
            return 0;
        if (source->GetFlowSpec() == CProps_FSR::kFlowMass)
            return Sign(source->GetMassFlowRate());
        if (source->GetFlowSpec() == CProps_FSR::kFlowVolumetric)
            return Sign(source->GetVolumeFlowRate());
    }
    return 0;
}

int MainFlowAxisOf(const CModelProps* props)
{
    // The cast also yields null for null props, so callers may pass an object's props unchecked.
    const auto* pvr = dynamic_cast<const CProps_PVR*>(props);
    if (!pvr)
        return -1;
    int axis = -1;
    if (pvr->GetResistanceType() == 0)
        axis = pvr->GetLibraryFlowDirection();
    else if (pvr->GetResistanceType() == 1)
        axis = pvr->GetCustomFilterFlowDirection();
    // A stored direction outside 0 to 2 is reported as -1, so a non-negative result can be used
    // directly as an axis index.
    return axis >= 0 && axis <= 2 ? axis : -1;
}

namespace {

bool IsKindOfName(const CObject* object, const char* className)
{
    // The class is looked up by its registered name at run time, and an unknown name simply gives
    // false.
    const CRuntimeClass* cls = CRuntimeClass::FromName(className);
    return object && cls && object->IsKindOf(cls);
}

// How deep the innermost grid zone that holds the box is nested (the root zone is 0).
int32_t ZoneDepthOf(const CPreprocModelData& data, const TBox3d& box)
{
    int32_t best = 0;
    for (int32_t i = 0; i < data.GetZoneCount(); ++i)
    {
        const CPreprocGrid* zone = data.GetZone(i);
        // The root is skipped because best already starts at its depth of 0.
        if (zone->IsRoot() || !zone->ContainsClosed(box))
            continue;
        int32_t depth = 0;
        // Counts the steps up to the root: a zone directly under the root has depth 1, and a zone
        // inside that one has depth 2.
        for (const CPreprocGrid* z = zone; z && !z->IsRoot(); z = z->m_pParent)
            ++depth;
        best = std::max(best, depth);
    }
    return best;
}

bool BoxesMeet(const TBox3d& a, const TBox3d& b)
{
    // The comparisons are inclusive, so boxes that only touch still meet and a flat box with no
    // thickness can be picked.
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax && a.zmin <= b.zmax &&
           b.zmin <= a.zmax;
}

// The pick box (2 pixels and a half each way) crosses the item's outline: the cursor lies within
// 2 pixels of it. A pick box wholly inside the item is not near its outline.
bool NearOutline(const TBox3d& item, const TBox3d& pick)
{
    // Depth is left out because pick boxes span practically all of it. The test assumes that the
    // two boxes already meet: for a distant pick box it would also return true, so callers check
    // BoxesMeet first.
    const bool inside = pick.xmin > item.xmin && pick.xmax < item.xmax && pick.ymin > item.ymin &&
                        pick.ymax < item.ymax;
    return !inside;
}

} // namespace

QColor ColorOfRef(uint32_t colour)
{
    // Red sits in the low byte, so 0x00FF0000 is blue. The top byte is ignored, which lets marked
    // colours be passed as they are.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

CNodeObj* C2DDrawItem::GetNode() const
{
    return object ? object->m_pComp : nullptr;
}

int32_t C2DDrawItem::GetShapeIndex() const
{
    return object ? object->m_nShape : -1;
}

int32_t C2DDrawItem::GetKindIndex() const
{
    return object ? object->m_nKind : -1;
}

C2DDrawList::C2DDrawList(I2DDrawListOwner& owner) : m_owner(owner)
{
    Reset();
}

C2DDrawList::~C2DDrawList() = default;

void C2DDrawList::Reset()
{
    // Clearing m_modelData makes the unchanged-data test in BuildItems fail, so the next Refresh
    // rebuilds the items even for the same model data.
    m_modelData = nullptr;
    m_container = nullptr;
    m_containerBox = TBox3d();
    m_containerBox.xmin = m_containerBox.ymin = m_containerBox.zmin = 0;
    m_containerBox.xmax = m_containerBox.ymax = m_containerBox.zmax = 0;
    m_currentBox = m_containerBox;
    m_currentObject = nullptr;
    m_noHighlight = false;
    m_measureObject = nullptr;
    m_measurePoint = -1;
    m_hovered = nullptr;
    m_simplified = false;
}

TPoint3d C2DDrawList::ToView(const TPoint3d& p) const
{
    return m_owner.GetViewFrame().LocalToParent(p);
}

TBox3d C2DDrawList::ToView(const TBox3d& box) const
{
    // Mapping two opposite corners is enough because the view only swaps and flips axes. The box
    // is formed anew from them, since a flipped axis exchanges its minimum and maximum.
    return TBox3d::FromPoints(ToView(box.GetMin()), ToView(box.GetMax()));
}

bool C2DDrawList::IsExcluded(const CNodeObj* node) const
{
    // A null node counts as excluded, so callers may dereference the node once this has returned
    // false.
    return !node || (node->GetFlags() & kExcludedFlags) != 0;
}

void C2DDrawList::Refresh()
{
    // The order matters: BuildItems needs the document, and UpdateCurrentObject needs the
    // container that BuildItems sets. The simplified flag is worked out afresh each time, so a
    // value from SetSimplifiedDrawing lasts only until the next refresh.
    m_doc = m_owner.GetDrawDocument();
    BuildItems();
    UpdateCurrentObject();
    m_simplified = GetAppFacade().GetAppProfile().misc.largeModelRendering != 0 || (m_doc && m_doc->IsManipulating());
}

void C2DDrawList::BuildItems()
{
    if (!m_doc)
        return;
    CPreprocModelData* data = m_doc->GetCurrentModelData().AsPreprocModelData();
    if (!data)
        return;
    // The model data is built under its root's object id; cuts applied later change the boxes.
    const int32_t stamp = data->GetRoot() ? data->GetRoot()->GetObjId() : 0;
    // All four conditions must hold for the items to be reused. The view frame is not among them,
    // although the items are stored in view coordinates, so a new frame takes effect only after a
    // Reset or a change of data.
    if (data == m_builtData && stamp == m_builtStamp && data->AreCutsPending() == m_builtCutsPending &&
        m_modelData == data)
        return;
    m_builtData = data;
    m_builtStamp = stamp;
    m_builtCutsPending = data->AreCutsPending();
    m_modelData = data;
    m_container = data->GetRoot();
    m_items.clear();
    m_hovered = nullptr;
    m_containerIsPackage = m_container && m_container->AsPackageObj();
    TBox3d box = data->GetBounds();
    // For a package the container box runs from its local origin to its size instead of following
    // the bounds of the data.
    if (m_containerIsPackage)
    {
        const TPoint3d size = m_container->GetSize();
        box = TBox3d::FromPoints({0, 0, 0}, size);
    }
    // A box with xmin above xmax is empty and stays unconverted, because rebuilding it from its
    // corners could turn it into a real box.
    m_containerBox = box.xmin <= box.xmax ? ToView(box) : box;
    m_arrowLength = 8.0;

    // The edge lists must exist before the loop below reads GetEdgeList for the segments.
    data->EnsureEdgeLists();
    const NodeFrame& view = m_owner.GetViewFrame();
    for (int32_t i = 0; i < data->GetObjectCount(); ++i)
    {
        CPreprocObj* record = data->GetObjectRecord(i);
        auto base = std::make_unique<C2DDrawItem>();
        base->frame.SetProduct(view, record->m_frame);
        base->object = fx::RefPtr<CPreprocObj>(record);
        base->colour = GetAppFacade().GetColor(GetKindTypeId(record->m_nKind));
        // This is decided once from the raw table colour. ResolveLook may replace the item's
        // colour later, but HitTest keeps relying on this flag.
        base->noFill = IsNoFillColour(base->colour);
        CCompObj* comp = record->m_pComp;
        if (record->m_nShape == kShapeIBlock && comp)
            if (const auto* iblock = dynamic_cast<const CGeom_IBlock*>(comp->GetShape()))
                base->incline = iblock->GetIncline();
        base->flowSign = comp ? FlowSignOf(comp->GetProps(), record->m_nKind) : 0;
        base->zoneDepth = ZoneDepthOf(*data, record->m_box);

        const int32_t shape = record->m_nShape;
        // Fans, rectangles and boxes become one item for the whole record, other shapes one item
        // for each box of their set. With five boxes, a box-shaped record gives one item holding
        // five boxes, and another shape gives five items that share the record. A record of
        // another shape whose set is empty gives no item.
        if (record->m_nKind == kKindFAN || shape == kShapeRect || shape == kShapeBox || shape == kShapeBoxOrEmpty)
        {
            base->box = ToView(record->m_box);
            if (record->m_nKind != kKindFAN)
            {
                for (const TBoxNode& node : record->m_boxSet.GetNodes())
                    base->boxes.push_back(ToView(node.box));
                for (const TEdgeSegment& edge : record->m_boxSet.GetEdgeList())
                    if (edge.alive)
                        base->segments.emplace_back(ToView(edge.start), ToView(edge.end));
            }
            m_items.push_back(std::move(base));
            continue;
        }
        for (const TBoxNode& node : record->m_boxSet.GetNodes())
        {
            // Copying the base gives each box the same frame, colour, flow sign and zone depth;
            // only the box differs.
            auto item = std::make_unique<C2DDrawItem>(*base);
            item->box = ToView(node.box);
            m_items.push_back(std::move(item));
        }
    }
    SortItems(data->GetTolerance());
}

void SortDrawItemsByDepth(std::vector<std::unique_ptr<C2DDrawItem>>& items, double tolerance)
{
    // Ascending zmax puts the farthest items first, so nearer ones are painted over them. Grouping
    // is a separate step because a comparison with a tolerance is not transitive and would break
    // the sort's ordering requirements.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->box.zmax < b->box.zmax; });
    // Neighbours within the tolerance form one depth group; inside a group flat rectangles go over
    // solids and nested zones over their parents, equal keys keeping the depth order.
    std::vector<std::pair<int32_t, C2DDrawItem*>> keyed;
    keyed.reserve(items.size());
    int32_t group = 0;
    for (size_t i = 0; i < items.size(); ++i)
    {
        // Each item is compared with its predecessor, not with the first of the group, so a group
        // can span more than the tolerance: with 0.1, the depths 1.00, 1.08 and 1.16 form one
        // group. The predecessor is read from keyed because its slot in items has already been
        // released.
        if (i > 0 && items[i]->box.zmax - keyed.back().second->box.zmax > tolerance)
            ++group;
        // Ownership rests with the raw pointers in keyed from here until the last loop hands them
        // back to items in the new order.
        keyed.emplace_back(group, items[i].release());
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        const bool aRect = a.second->GetShapeIndex() == kShapeRect;
        const bool bRect = b.second->GetShapeIndex() == kShapeRect;
        // A non-rectangle sorts first, so a rectangle at the same depth is painted later and stays
        // visible.
        if (aRect != bRect)
            return !aRect;
        return a.second->zoneDepth < b.second->zoneDepth;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        items[i].reset(keyed[i].second);
}

void C2DDrawList::SortItems(double tolerance)
{
    SortDrawItemsByDepth(m_items, tolerance);
}

void C2DDrawList::UpdateCurrentObject()
{
    if (!m_container || !m_doc)
        return;
    // Taken again on every refresh: the current object may have moved or changed its size.
    CNodeObj* current = m_doc->GetCurrentNode();
    m_currentObject = current;
    const NodeFrame& view = m_owner.GetViewFrame();
    // The frame first leads from the node to the container; multiplying by the view extends it to
    // view coordinates. If there is no current node, or it does not lie under the container, the
    // box collapses to zero while m_currentObject keeps the node.
    if (current && GetNodeFrameInAncestor(m_currentFrame, current, m_container))
    {
        m_currentFrame.PreMultiply(view);
        current->GetBox(m_currentBox, m_currentFrame);
    }
    else
    {
        m_currentFrame = view;
        m_currentBox.xmin = m_currentBox.ymin = m_currentBox.zmin = 0;
        m_currentBox.xmax = m_currentBox.ymax = m_currentBox.zmax = 0;
    }
}

// ---- Drawing ------------------------------------------------------------------------------------------

void C2DDrawList::PrepareColours(bool faded)
{
    // Entry 0 of the colour table serves as the background that faded colours are mixed with.
    const uint32_t background = GetAppFacade().GetColor(0);
    for (int k = 0; k < kKindCount; ++k)
    {
        const uint32_t c = GetAppFacade().GetColor(GetKindTypeId(k));
        // The marker is added to every kind here, so it no longer tells filled from unfilled
        // kinds; m_kindFilled keeps that answer from the raw colour. Pens are not faded.
        m_kindColours[static_cast<size_t>(k)] = (faded ? Fade(c, background) : (c & 0xFFFFFF)) | kNoFillMarker;
        m_kindPens[static_cast<size_t>(k)] = ColorOfRef(c);
        m_kindFilled[static_cast<size_t>(k)] = !IsNoFillColour(c);
    }
    m_outlinePen = TableColour(1);
    m_zonePen = TableColour(228);
    m_markedZonePen = TableColour(229);
    m_highlightPen = TableColour(3);
    m_multiPen = TableColour(4);
}

void C2DDrawList::ResolveLook(C2DDrawItem& item, bool faded)
{
    // The texture left by the previous draw is cleared first, because the early returns below
    // would otherwise keep it after the look has changed.
    item.texture = nullptr;
    CCompObj* comp = item.object ? item.object->m_pComp : nullptr;
    // The masked comparison holds only if the custom look flag is set and the wireframe flag is
    // not; a wireframe object keeps its item colour.
    if (!comp || (comp->GetFlags() & (kNodeCustomLook | kNodeWireframe)) != kNodeCustomLook)
        return;
    // Clamping keeps the array index valid for a missing or unknown kind: -1 becomes 0.
    const int kind = std::clamp(item.GetKindIndex(), 0, kKindCount - 1);
    item.colour = m_kindColours[static_cast<size_t>(kind)];
    const CVisualProps* look = comp->GetVisualProps();
    if (!look)
        return;
    uint32_t colour = look->GetColor();
    ITexture* texture = nullptr;
    if (const CVisualPropsFaced* faced = look->AsPerFace(); faced && faced->IsPerFace())
    {
        // The face the plan shows: on the local axis along the view depth, on the side it faces.
        const int axis = item.frame.map.axis[2];
        const int side = item.frame.map.sign[2] > 0 ? 1 : 0;
        if (faced->IsFaceTextured(axis, side))
            texture = faced->GetFaceTexture(axis, side);
        else
            colour = faced->GetFaceColor(axis, side);
    }
    else if (const CVisualPropsSolid* solid = look->AsTextured(); solid && solid->IsTextured())
    {
        texture = solid->GetTexture();
    }
    // The cast gives null both for no texture and for another implementation of the interface, and
    // the item then has only its colour.
    item.texture = dynamic_cast<CTexture*>(texture);
    if (faded)
        colour = Fade(colour, GetAppFacade().GetColor(0));
    item.colour = (colour & 0xFFFFFF) | kNoFillMarker;
}

void C2DDrawList::Draw(C2DWorldDC& dc, bool noHighlight, bool faded, int pass)
{
    // Refresh has to come before the colours and looks, since it may replace the items that
    // ResolveLook fills in.
    Refresh();
    m_dc = &dc;
    m_noHighlight = noHighlight;
    PrepareColours(faded);
    for (auto& item : m_items)
        ResolveLook(*item, faded);
    // The caller's pen and brush are kept and put back at the end, because every item selects its
    // own. m_dc is set only while a draw is in progress.
    const C2DWorldDC::TPen oldPen = dc.GetPen();
    const QBrush oldBrush = dc.GetBrush();
    DrawItems(pass);
    if (m_doc && m_doc->GetMode() == CFernixDoc::kModePackage)
        DrawGridZones();
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    m_dc = nullptr;
}

void C2DDrawList::DrawItems(int pass)
{
    const TNodeId floorId = GetRaisedFloorNodeId();
    const TNodeId ceilingId = GetDropCeilingNodeId();
    const bool alongY = m_owner.GetViewFrame().GetLocalAxis(1) == 2;
    const CRuntimeClass* coolingModel = CRuntimeClass::FromName("CCoolMdl");
    // The tile grid is held back after a floor or ceiling until the next item that is neither, so
    // that it lies over the level but under whatever is painted later.
    bool tilesPending = false;
    for (auto& itemPtr : m_items)
    {
        C2DDrawItem& item = *itemPtr;
        CCompObj* o = item.object ? item.object->m_pComp : nullptr;
        if (!o)
            continue;
        // The null check keeps objects without an id from matching a floor or ceiling id that is
        // null too.
        const bool isLevel = !o->GetNodeId().IsNull() && (o->GetNodeId() == floorId || o->GetNodeId() == ceilingId);
        if (isLevel)
        {
            if (!(o->GetFlags() & kNodeHidden))
                tilesPending = true;
        }
        else if (tilesPending)
        {
            if (m_doc && m_doc->GetMode() == CFernixDoc::kModePackage)
                DrawTileGrid();
            tilesPending = false;
        }
        if (o->GetFlags() & kExcludedFlags)
            continue;
        const bool wireframe = (o->GetFlags() & kNodeWireframe) != 0;
        const int kind = item.GetKindIndex();
        const bool customColour = !wireframe && ((o->GetFlags() & kNodeCustomLook) || kind == kKindMPO);
        // Objects of this kind take their colour from their own props, replacing whatever
        // ResolveLook set, and count as custom coloured even without the custom look flag.
        if (kind == kKindMPO && !wireframe)
            if (const auto* probe = dynamic_cast<const CProps_MPO*>(o->GetProps()))
                item.colour = probe->GetLineColour() | kNoFillMarker;
        const bool kindFilled = kind >= 0 && kind < kKindCount && m_kindFilled[static_cast<size_t>(kind)];
        QColor pen = kind >= 0 && kind < kKindCount ? m_kindPens[static_cast<size_t>(kind)] : m_outlinePen;
        if (!wireframe)
        {
            // Pass 1 draws only wireframe objects; any other pass value draws solid and wireframe
            // objects alike.
            if (pass == 1)
                continue;
            // A filled kind gets a brush and the common outline pen. An unfilled kind has no
            // brush, so its outline carries the kind's own colour.
            if (kindFilled)
            {
                const uint32_t fill = customColour ? item.colour : m_kindColours[static_cast<size_t>(kind)];
                m_dc->SelectBrush(QBrush(ColorOfRef(fill)));
                pen = m_outlinePen;
            }
            else
            {
                m_dc->SelectBrush(Qt::NoBrush);
            }
        }
        else
        {
            m_dc->SelectBrush(Qt::NoBrush);
        }
        // In this view orientation floors and ceilings are drawn without an outline. The null pen
        // also wins over the highlight and multi-selection pens chosen below.
        bool nullPen = isLevel && alongY;
        if (!m_noHighlight)
        {
            bool multi = (o->GetFlags() & kNodeMultiSelected) != 0;
            bool highlight = (o->GetFlags() & kNodeCurrent) || o == m_hovered;
            CNodeObj* parent = o->GetParent();
            // Selecting a cooling model has to show on its parts, so a child takes over its
            // parent's current and multi-selected state.
            if (parent && coolingModel && parent->IsKindOf(coolingModel))
            {
                highlight = highlight || (parent->GetFlags() & kNodeCurrent);
                multi = multi || (parent->GetFlags() & kNodeMultiSelected);
            }
            // Current or hovered takes precedence over multi-selected.
            if (highlight)
                pen = m_highlightPen;
            else if (multi)
                pen = m_multiPen;
        }
        m_dc->SelectPen(nullPen ? C2DWorldDC::NullPen() : C2DWorldDC::SolidPen(pen));
        DrawItem(item);
        DrawBoardVias(item);
        DrawBoardTraces(item);
        m_dc->SelectBrush(Qt::NoBrush);
    }
    DrawMeasurePoints();
    if (tilesPending)
        DrawTileGrid();
}

void C2DDrawList::DrawGridZones()
{
    if (!m_modelData)
        return;
    for (int32_t i = 0; i < m_modelData->GetZoneCount(); ++i)
    {
        const CPreprocGrid* zone = m_modelData->GetZone(i);
        if (zone->IsRoot() || zone->IsPackageZone())
            continue;
        const CNodeObj* owner = zone->m_pGrid ? zone->m_pGrid->GetOwnerGroup() : nullptr;
        // This also skips zones without an owner, since a null node counts as excluded.
        if (IsExcluded(owner))
            continue;
        QColor pen = m_zonePen;
        if (!m_noHighlight && owner && ((owner->GetFlags() & kNodeCurrent) || owner == m_hovered))
            pen = m_highlightPen;
        m_dc->SelectPen(C2DWorldDC::SolidPen(pen));
        m_dc->SelectBrush(Qt::NoBrush);
        m_dc->Rectangle(ToView(zone->m_box));
    }
}

bool C2DDrawList::IsMeasuring() const
{
    // Measuring and hovering both need a current container and the select mouse mode, and they
    // differ in the document's measuring flag, so at most one of them holds.
    return m_doc && m_doc->GetCurrentContainer() && m_doc->IsMeasuring() &&
           m_doc->GetViewState().GetMouseMode() == CDocViewState::kSelect;
}

bool C2DDrawList::IsHovering() const
{
    return m_doc && m_doc->GetCurrentContainer() && !m_doc->IsMeasuring() &&
           m_doc->GetViewState().GetMouseMode() == CDocViewState::kSelect;
}

void C2DDrawList::AppendObjectPoints(const C2DDrawItem& item, bool onlyMeasurePoint)
{
    CCompObj* comp = item.object ? item.object->m_pComp : nullptr;
    const CCompGeom* geom = comp ? comp->GetShape() : nullptr;
    NodeFrame frame;
    // Points are gathered in the coordinates of the current container and converted with ToView
    // only when they are drawn or picked. The method appends to m_points, so callers clear the
    // list first.
    if (!geom || !m_doc || !GetNodeFrameInAncestor(frame, comp, m_doc->GetCurrentContainer()))
        return;
    for (int32_t i = 0; i < geom->GetPointCount(); ++i)
    {
        if (onlyMeasurePoint && i != m_measurePoint)
            continue;
        TCompGeomPoint record;
        if (!geom->GetPoint(i, record))
            continue;
        m_points.push_back({frame.LocalToParent(record.point), {}, i});
    }
}

void C2DDrawList::DrawMeasurePoints()
{
    if (!IsMeasuring())
        return;
    m_points.clear();
    for (const auto& item : m_items)
        if (item->GetNode() && item->GetNode() == m_measureObject && !IsExcluded(item->GetNode()))
            AppendObjectPoints(*item, true);
    if (CNodeObj* package = m_doc->GetPackageRoot())
    {
        // With this flag off, Process adds just the marked corner of the measured group, not all
        // eight corners of every group.
        m_collectAllCorners = false;
        NodeTraversal(this, true).Run(package);
    }
    // The radius follows the device resolution in whole pixels: at 96 per inch, 96 / 25.4 is cut
    // to 3, and 3 * 3 / 2 gives 4.
    const int rx = static_cast<int>(m_owner.GetLogPixelsX() / 25.4) * 3 / 2;
    const int ry = static_cast<int>(m_owner.GetLogPixelsY() / 25.4) * 3 / 2;
    m_dc->SelectBrush(QBrush(ColorOfRef(0xFF0000)));
    m_dc->SelectPen(C2DWorldDC::SolidPen(ColorOfRef(0xFF0000), 1));
    for (const TPointRecord& record : m_points)
    {
        const TPoint3d p = ToView(record.point);
        TBox3d pointBox;
        // A box without width or height is used to find the device position; the centre of the
        // resulting rectangle becomes the centre of the disc.
        pointBox.xmin = pointBox.xmax = p.x;
        pointBox.ymin = pointBox.ymax = p.y;
        const TDeviceRect r = m_dc->GetDeviceRect(pointBox);
        const int cx = static_cast<int>((r.left + r.right) / 2.0);
        const int cy = static_cast<int>((r.top + r.bottom) / 2.0);
        m_dc->DeviceEllipse({cx - rx, cy - ry, cx + rx, cy + ry});
    }
}

bool C2DDrawList::Process(const TNodeVisit& visit)
{
    CNodeObj* node = visit.node;
    if (IsKindOfName(node, "CInteriorObj"))
        return true;
    CGroupObj* group = node ? node->AsGroupObj() : nullptr;
    // While picking, every group that is not excluded is considered; while drawing, only the
    // measured one.
    if (!group || (!m_collectAllCorners && group != m_measureObject) || (group->GetFlags() & kExcludedFlags))
        return true;
    for (int32_t corner = 0; corner < 8; ++corner)
    {
        if (!m_collectAllCorners && corner != m_measurePoint)
            continue;
        TPoint3d p;
        if (group->GetBoxPoint(corner, p))
            m_points.push_back({visit.frame.LocalToParent(p), {}, corner});
    }
    if (m_collectAllCorners)
    {
        // Corners are tested one group at a time, so the first visited group with a corner under
        // the cursor wins and m_measureObject matches the index just stored. Otherwise the list is
        // emptied for the next group.
        if (PickNearestPoint())
        {
            m_measureObject = group;
            return false;
        }
        m_points.clear();
        return true;
    }
    return m_points.empty();
}

bool C2DDrawList::PickNearestPoint()
{
    const TPointRecord* best = nullptr;
    double bestDepth = 0;
    for (const TPointRecord& record : m_points)
    {
        const TPoint3d p = ToView(record.point);
        const bool inside = m_pickBox.xmin <= p.x && p.x <= m_pickBox.xmax && m_pickBox.ymin <= p.y &&
                            p.y <= m_pickBox.ymax;
        // Nearest means nearest to the viewer, not to the cursor: of two points in the pick box at
        // depths 2 and 5, the one at 5 is taken. At equal depth the first one stays.
        // m_measurePoint changes only on a hit.
        if (inside && (!best || p.z > bestDepth))
        {
            best = &record;
            bestDepth = p.z;
        }
    }
    if (best)
        m_measurePoint = best->index;
    return best != nullptr;
}

// ---- Picking -------------------------------------------------------------------------------------------

CNodeObj* C2DDrawList::HitTest(const C2DWorldDC& dc, QPoint point)
{
    // The old state is kept for comparison, so that the view is invalidated when the hover or
    // measure target differs, not on every cursor movement.
    const CNodeObj* savedMeasure = m_measureObject;
    const int32_t savedPoint = m_measurePoint;
    const CNodeObj* savedHover = m_hovered;
    m_measureObject = nullptr;
    m_measurePoint = -1;
    m_hovered = nullptr;
    const bool measuring = IsMeasuring();
    const bool hovering = IsHovering();
    m_pickBox = dc.GetPickRect(point, 2, 2);
    // The depth range is practically unlimited, so only x and y decide what lies under the cursor.
    m_pickBox.zmin = -1e100;
    m_pickBox.zmax = 1e100;
    auto changed = [&] {
        return m_measureObject != savedMeasure || m_measurePoint != savedPoint || m_hovered != savedHover;
    };

    // Group corners are tried before any item, so they take precedence over object points and over
    // surfaces in front of them.
    if (measuring && m_doc->GetPackageRoot())
    {
        m_points.clear();
        m_collectAllCorners = true;
        NodeTraversal(this, true).Run(m_doc->GetPackageRoot());
        m_collectAllCorners = false;
        if (m_measureObject)
        {
            if (changed())
                m_owner.InvalidateView();
            return m_measureObject;
        }
    }
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    {
        const C2DDrawItem& item = **it;
        CNodeObj* o = item.GetNode();
        if (IsExcluded(o))
            continue;
        if (measuring)
        {
            // The item's points are tried before its box, and the list is cleared so that a hit
            // belongs to this item alone.
            m_points.clear();
            AppendObjectPoints(item, false);
            if (PickNearestPoint())
            {
                m_measureObject = o;
                if (changed())
                    m_owner.InvalidateView();
                return o;
            }
        }
        if (!BoxesMeet(item.box, m_pickBox))
            continue;
        // A solid item is hit anywhere inside its box. Wireframe and unfilled items react only
        // near their outline, so objects behind them can be reached through the middle.
        const bool solid = !(o->GetFlags() & kNodeWireframe) && !item.noFill;
        if (solid || NearOutline(item.box, m_pickBox))
        {
            if (hovering)
                m_hovered = o;
            if (changed())
                m_owner.InvalidateView();
            return o;
        }
    }
    // No item was hit, so a previous hover or measure mark has just been dropped and must
    // disappear from the view.
    if (changed())
        m_owner.InvalidateView();
    // The package and the grid zones are tried last and only near their outlines, otherwise they
    // would cover the empty space they enclose.
    if (m_containerIsPackage && BoxesMeet(m_containerBox, m_pickBox) &&
        NearOutline(m_containerBox, m_pickBox))
        return m_container;
    if (m_modelData)
    {
        for (int32_t i = m_modelData->GetZoneCount() - 1; i >= 0; --i)
        {
            const CPreprocGrid* zone = m_modelData->GetZone(i);
            if (zone->IsRoot() || zone->IsPackageZone() || !zone->m_pGrid)
                continue;
            const TBox3d box = ToView(zone->m_box);
            if (BoxesMeet(box, m_pickBox) && NearOutline(box, m_pickBox))
            {
                CNodeObj* owner = zone->m_pGrid->GetOwnerGroup();
                if (hovering && owner != m_hovered)
                {
                    m_hovered = owner;
                    m_owner.InvalidateView();
                }
                return owner;
            }
        }
    }
    return nullptr;
}

void C2DDrawList::CollectInRect(const C2DWorldDC& dc, const QRect& rect, std::vector<CNodeObj*>& out)
{
    out.clear();
    // QRect's right and bottom are the last pixels inside, so one is added to get the size: left
    // 10 and right 14 give a width of 5.
    const int width = rect.right() + 1 - rect.left();
    const int height = rect.bottom() + 1 - rect.top();
    // Only a rectangle with neither width nor height is rejected; one that is a mere line still
    // collects what it crosses.
    if (width == 0 && height == 0)
        return;
    const QPoint centre = TRect::FromQRect(rect).Centre();
    TBox3d box = dc.GetPickRect(centre, width / 2, height / 2);
    box.zmin = -1e100;
    box.zmax = 1e100;
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    {
        CNodeObj* o = (*it)->GetNode();
        // Touching the rectangle is enough; the item need not lie wholly inside. The topmost comes
        // first, and an object with several items is added once for each item that meets the
        // rectangle.
        if (!IsExcluded(o) && BoxesMeet((*it)->box, box))
            out.push_back(o);
    }
}
