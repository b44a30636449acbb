/*
 * Connects the parametric objects to the document, load-time upgrade, radiation, grid and
 * imported-object code. Each service recognises its objects by dynamic_cast or AsParametricObj and
 * hands the rest to the link that occupied its slot before, so the services form chains. In the
 * layout queries, an object that is recognised but has no layout gets an empty answer instead of
 * being passed on. Changes to a layout use the object's write access, so that other objects
 * sharing it are not affected.
 */
#include "parametric/ParametricServices.h"

#include "document/FernixDoc.h"
#include "parametric/BlowerObj.h"
#include "parametric/CompArrayObj.h"
#include "parametric/CrossflowFanObj.h"
#include "parametric/FanHubShroudObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/HollowBoxObj.h"
#include "parametric/ImportObj.h"
#include "parametric/InclinedObj.h"
#include "parametric/LedObj.h"
#include "parametric/ObjArrayObj.h"
#include "parametric/ParametricObj.h"
#include "parametric/RadialHeatSinkObj.h"
#include "parametric/RenderGeometry.h"
#include "platform/CommandIds.h"

namespace {

// The objects of this library (the protocol's other users answer for their own).
bool IsOwnObject(const CNodeObj& node)
{
    // Callers use the result of AsParametricObj unchecked after this test, so a class listed here
    // must be a CParametricObj. A parametric class that is not listed, nor derived from one that
    // is, goes to the next link.
    return dynamic_cast<const CHollowBoxObj*>(&node) || dynamic_cast<const CHeatSinkPinsObj*>(&node) ||
           dynamic_cast<const CRadialHeatSinkObj*>(&node) || dynamic_cast<const CBlowerObj*>(&node) ||
           dynamic_cast<const CCrossflowFanObj*>(&node) || dynamic_cast<const CFanHubShroudObj*>(&node) ||
           dynamic_cast<const CCompArrayObj*>(&node) || dynamic_cast<const CObjArrayObj*>(&node) ||
           dynamic_cast<const CLedObj*>(&node) || dynamic_cast<const CInclinedObj*>(&node) ||
           dynamic_cast<const CImportObj*>(&node);
}

// The service has already taken the earlier occupant as its next link when it was constructed, so
// replacing the slot's pointer loses nothing.
template <class Slot, class Service>
void InstallOnce(Service& service)
{
    if (Slot::Get() != &service)
        Slot::Set(&service);
}

} // namespace

// ---- Document ---------------------------------------------------------------------------------

bool CParametricDocServices::CanCreate(uint32_t commandId) const
{
    // Keep these cases the same as in Create: a command accepted here but absent there would be
    // passed to the next link for creation.
    switch (commandId) {
    case ID_INSERT_HOLLOW_BOX:
    case ID_INSERT_PLATE_FIN_HEAT_SINK:
    case ID_INSERT_PIN_FIN_HEAT_SINK:
    case ID_INSERT_RADIAL_HEAT_SINK:
    case ID_INSERT_AXIAL_FAN:
    case ID_INSERT_CROSS_FLOW_FAN:
    case ID_INSERT_BLOWER_FAN:
    case ID_INSERT_COMPONENTS_ARRAY:
    case ID_INSERT_OBJECTS_ARRAY:
    case ID_INSERT_LED:
        return true;
    default:
        return CDocObjectServicesLink::CanCreate(commandId);
    }
}

// Objects leave here as their constructors made them; PrepareNew is the step that applies the
// document's defaults and builds the children.
CNodeObj* CParametricDocServices::Create(CFernixDoc& doc, uint32_t commandId)
{
    switch (commandId) {
    case ID_INSERT_HOLLOW_BOX:
        return new CHollowBoxObj;
    case ID_INSERT_PLATE_FIN_HEAT_SINK:
    case ID_INSERT_PIN_FIN_HEAT_SINK: {
        auto* sink = new CHeatSinkPinsObj;
        // Both heat sink commands make the same class, so the fin type is what tells a pin sink
        // from a plate one.
        sink->SetFinType(commandId == ID_INSERT_PIN_FIN_HEAT_SINK ? CHeatSinkPinsLayout::kPins : CHeatSinkPinsLayout::kPlateFins);
        return sink;
    }
    case ID_INSERT_RADIAL_HEAT_SINK:
        return new CRadialHeatSinkObj;
    case ID_INSERT_AXIAL_FAN:
        return new CFanHubShroudObj;
    case ID_INSERT_CROSS_FLOW_FAN:
        return new CCrossflowFanObj;
    case ID_INSERT_BLOWER_FAN:
        return new CBlowerObj;
    case ID_INSERT_COMPONENTS_ARRAY:
        return new CCompArrayObj;
    case ID_INSERT_OBJECTS_ARRAY:
        return new CObjArrayObj;
    case ID_INSERT_LED:
        return new CLedObj;
    default:
        return CDocObjectServicesLink::Create(doc, commandId);
    }
}

void CParametricDocServices::PrepareNew(CFernixDoc& doc, CNodeObj& node)
{
    // ResetToDefaults ends in a rebuild, so no separate call is needed for the children.
    if (IsOwnObject(node))
        node.AsParametricObj()->ResetToDefaults(&doc);
    else
        CDocObjectServicesLink::PrepareNew(doc, node);
}

void CParametricDocServices::RebuildPasted(CFernixDoc& doc, CNodeObj& node)
{
    // A pasted object keeps its parameters, unlike a new one; its children alone are made again.
    if (IsOwnObject(node))
        node.AsParametricObj()->Rebuild();
    else
        CDocObjectServicesLink::RebuildPasted(doc, node);
}

bool CParametricDocServices::HasLocalTriad(const CNodeObj& node) const
{
    if (dynamic_cast<const CLedObj*>(&node))
        return true;
    return CDocObjectServicesLink::HasLocalTriad(node);
}

void CParametricDocServices::NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child)
{
    if (IsOwnObject(parametric))
        parametric.AsParametricObj()->NotifyLayoutChildVisual(child);
    else
        CDocObjectServicesLink::NotifyLayoutChildVisual(parametric, child);
}

bool CParametricDocServices::StartsAtOrigin(const CNodeObj& node) const
{
    // The sinks and the component array answer yes here; any other node is decided further along
    // the chain.
    if (dynamic_cast<const CHeatSinkPinsObj*>(&node) || dynamic_cast<const CRadialHeatSinkObj*>(&node) ||
        dynamic_cast<const CCompArrayObj*>(&node))
        return true;
    return CDocObjectServicesLink::StartsAtOrigin(node);
}

bool CParametricDocServices::WrapInArray(CFernixDoc& doc, CNodeObj& array, CNodeObj& wrapped)
{
    auto* objects = dynamic_cast<CObjArrayObj*>(&array);
    if (!objects)
        return CDocObjectServicesLink::WrapInArray(doc, array, wrapped);
    // Tested before anything is touched, so a refusal leaves the wrapped node's frame as it was.
    if (!objects->GetArrayLayout())
        return false;
    NodeFrame inside = wrapped.GetFrame();
    // Inside the array the node keeps its rotation and loses its position: turned a quarter and
    // standing at (1, 2, 3), it stays turned and moves to (0, 0, 0). The array's own position is
    // not set here.
    inside.translation = {};
    wrapped.SetFrame(inside);
    // The source has to be in the layout before the reset, because the reset builds the array's
    // children at once. The new reference keeps the node alive on the layout's behalf.
    objects->LayoutForWriteAs<CObjArrayLayout>()->source = fx::RefPtr<CNodeObj>(&wrapped);
    objects->ResetToDefaults(&doc);
    return true;
}

fx::RefPtr<CNodeObj> CParametricDocServices::UnwrapArray(CFernixDoc& doc, CNodeObj& array)
{
    auto* objects = dynamic_cast<CObjArrayObj*>(&array);
    if (!objects)
        return CDocObjectServicesLink::UnwrapArray(doc, array);
    // An array without a source is left unchanged and gives null.
    if (!objects->GetSource())
        return nullptr;
    // Taking the source out is a write, so the object first gets a layout of its own; otherwise
    // other arrays on the same layout would lose their source too.
    CObjArrayLayout* layout = static_cast<CObjArrayLayout*>(objects->GetLayoutForWrite());
    // The move leaves the layout without a source and makes this local reference responsible for
    // the node while the generated children are removed.
    fx::RefPtr<CNodeObj> source = std::move(layout->source);
    objects->RemoveGeneratedChildren();
    NodeFrame back = source->GetFrame();
    // The node returns to where the array stands, with its own rotation: an array at (5, 0, 0)
    // gives back a source at (5, 0, 0), not at the origin it had inside.
    back.translation = array.GetFrame().translation;
    source->SetFrame(back);
    return source;
}

// ---- Load-time upgrade ------------------------------------------------------------------------

void CParametricUpgradeServices::RebuildCompactHeatsink(CNodeObj* node)
{
    auto* sink = dynamic_cast<CHeatSinkPinsObj*>(node);
    if (!sink) {
        CLoadTimeUpgradeLink::RebuildCompactHeatsink(node);
        return;
    }
    const CHeatSinkPinsLayout* layout = sink->GetPinsLayout();
    // Rebuilds just those sinks that are compact or tapered and whose fins are not cylinders; a
    // tapered sink with cylinder fins keeps its loaded children.
    if (layout && layout->finShape != CHeatSinkPinsLayout::kShapeCylinder && (layout->compact || layout->tapered))
        sink->Rebuild(); // the generated children are still there, so their looks come back by name
}

// The pointer is borrowed from the layout, which keeps its own reference, so it must not be used
// after the layout or its properties are replaced.
CModelProps* CParametricUpgradeServices::GetLayoutFanProps(CNodeObj* node)
{
    if (const auto* axial = dynamic_cast<const CFanHubShroudObj*>(node))
        return axial->GetFanLayout() ? axial->GetFanLayout()->fanProps.Get() : nullptr;
    if (const auto* crossflow = dynamic_cast<const CCrossflowFanObj*>(node))
        return crossflow->GetCrossflowLayout() ? crossflow->GetCrossflowLayout()->fanProps.Get() : nullptr;
    return CLoadTimeUpgradeLink::GetLayoutFanProps(node);
}

// Each class records the condition in its own layout flag, invalid for the component array and
// notConvertible for the pin sink. A missing layout does not count as invalid.
bool CParametricUpgradeServices::IsInvalidParametricObj(const CParametricObj* node) const
{
    if (const auto* array = dynamic_cast<const CCompArrayObj*>(node))
        return array->GetArrayLayout() && array->GetArrayLayout()->invalid;
    if (const auto* sink = dynamic_cast<const CHeatSinkPinsObj*>(node))
        return sink->GetPinsLayout() && sink->GetPinsLayout()->notConvertible;
    return CLoadTimeUpgradeLink::IsInvalidParametricObj(node);
}

// ---- Radiation --------------------------------------------------------------------------------

bool CParametricRadiationServices::CanDisableRadiation(const CNodeObj* parametric, double threshold) const
{
    // The null test comes first because IsOwnObject takes a reference; a null node goes on to the
    // next link.
    if (parametric && IsOwnObject(*parametric)) {
        const CObjLayout* layout = parametric->AsParametricObj()->GetLayout();
        return layout && layout->CanDisableRadiation(threshold);
    }
    // The chain may end here, so m_next is tested, and with no link left the answer is false.
    return m_next && m_next->CanDisableRadiation(parametric, threshold);
}

void CParametricRadiationServices::DisableRadiationIfSmall(CNodeObj* parametric, double threshold)
{
    if (parametric && IsOwnObject(*parametric)) {
        CParametricObj* object = parametric->AsParametricObj();
        // The write access gives the object its own layout, so radiation stays on for others that
        // shared it. The separation happens before the layout checks the threshold, so it occurs
        // even when nothing is then switched off. No rebuild is started here.
        if (object->GetLayout())
            object->GetLayoutForWrite()->DisableRadiationIfSmall(threshold);
    } else if (m_next) {
        m_next->DisableRadiationIfSmall(parametric, threshold);
    }
}

// ---- Grid -------------------------------------------------------------------------------------

bool CParametricGridServices::GetHeatSinkGridInfo(const CNodeObj* group, THeatSinkGridInfo& info) const
{
    if (const auto* sink = dynamic_cast<const CHeatSinkPinsObj*>(group)) {
        const CHeatSinkPinsLayout* layout = sink->GetPinsLayout();
        if (!layout)
            return false;
        // Clearing the structure first keeps values from an earlier call, perhaps for a radial
        // sink, out of the fields this branch does not fill.
        info = THeatSinkGridInfo();
        info.type = THeatSinkGridInfo::kPins;
        info.finType = layout->finType;
        info.pitch[0] = layout->pitchWidthwise;
        info.pitch[1] = layout->pitchLengthwise;
        info.channelCells = layout->cellsBetweenFins;
        info.cellsAlongAxis1 = layout->cellsAlongLength;
        info.cellsAlongAxis2 = layout->cellsAlongHeight;
        return true;
    }
    if (const auto* radial = dynamic_cast<const CRadialHeatSinkObj*>(group)) {
        const CRadialHeatSinkLayout* layout = radial->GetRadialLayout();
        if (!layout)
            return false;
        info = THeatSinkGridInfo();
        info.type = THeatSinkGridInfo::kRadial;
        info.finThickness = layout->finThickness;
        info.finGap = layout->GetFinGap();
        info.radialChannelCells = layout->cellsBetweenFins;
        // A round sink has one diameter, so one cell count serves both directions: 12 becomes 12
        // and 12.
        info.diameterCells[0] = info.diameterCells[1] = layout->cellsAlongDiameter;
        return true;
    }
    return m_next && m_next->GetHeatSinkGridInfo(group, info);
}

bool CParametricGridServices::GetImportedObjectPlanes(const CNodeObj* component, std::vector<double> planes[3]) const
{
    // The caller passes a component inside the imported object, so it is the parent that is
    // tested. A null component gives a null parent and goes to the next link.
    if (const auto* imported = dynamic_cast<const CImportObj*>(component ? component->GetParent() : nullptr)) {
        if (!imported->GetImportLayout())
            return false;
        imported->GetGridLines(planes);
        return true;
    }
    return m_next && m_next->GetImportedObjectPlanes(component, planes);
}

bool CParametricGridServices::RendersItself(const CNodeObj* object) const
{
    // An object with render geometry here is settled without asking the next link; the facet and
    // segment methods below make the same choice, so counts and items come from one source.
    return FindRenderGeometry(object) || (m_next && m_next->RendersItself(object));
}

int32_t CParametricGridServices::GetFacetCount(const CNodeObj* object) const
{
    if (const IRenderGeometry* geometry = FindRenderGeometry(object))
        return geometry->GetFacetCount();
    return m_next ? m_next->GetFacetCount(object) : 0;
}

bool CParametricGridServices::GetFacet(const CNodeObj* object, int32_t index, TPolygonRecord& facet) const
{
    if (const IRenderGeometry* geometry = FindRenderGeometry(object)) {
        // Valid indices run from 0 to the count less one: with 10 facets, 9 is the last, and -1 or
        // 10 returns false with the record untouched. The next link is not asked, since its
        // numbering would belong to other geometry.
        if (index < 0 || index >= geometry->GetFacetCount())
            return false;
        geometry->GetFacet(index, facet);
        return true;
    }
    return m_next && m_next->GetFacet(object, index, facet);
}

int32_t CParametricGridServices::GetSegmentCount(const CNodeObj* object) const
{
    if (const IRenderGeometry* geometry = FindRenderGeometry(object))
        return geometry->GetSegmentCount();
    return m_next ? m_next->GetSegmentCount(object) : 0;
}

bool CParametricGridServices::GetSegment(const CNodeObj* object, int32_t index, TSegmentRecord& segment) const
{
    if (const IRenderGeometry* geometry = FindRenderGeometry(object)) {
        // The same bounds as for facets, against the segment count.
        if (index < 0 || index >= geometry->GetSegmentCount())
            return false;
        geometry->GetSegment(index, segment);
        return true;
    }
    return m_next && m_next->GetSegment(object, index, segment);
}

bool CParametricGridServices::IsBlower(const CNodeObj* object) const
{
    // A null object fails the cast and is passed on like any unknown one.
    if (dynamic_cast<const CBlowerObj*>(object))
        return true;
    return m_next && m_next->IsBlower(object);
}

bool CParametricGridServices::IsImportedObject(const CNodeObj* object) const
{
    if (dynamic_cast<const CImportObj*>(object))
        return true;
    return m_next && m_next->IsImportedObject(object);
}

void CParametricGridServices::CutVoxelBoxes(const CNodeObj* imported, const std::vector<double> lines[3],
                                            std::vector<TBox3d>& boxes) const
{
    // When nobody answers, the list is emptied, so boxes left from a previous object cannot be
    // taken for this one's.
    if (const auto* own = dynamic_cast<const CImportObj*>(imported))
        own->CutVoxelBoxes(lines, boxes);
    else if (m_next)
        m_next->CutVoxelBoxes(imported, lines, boxes);
    else
        boxes.clear();
}

CModelProps* CParametricGridServices::GetLayoutProps(const CNodeObj* imported) const
{
    // An imported object without a layout gives null at once. The returned pointer is borrowed
    // from the layout.
    if (const auto* own = dynamic_cast<const CImportObj*>(imported))
        return own->GetImportLayout() ? own->GetImportLayout()->solidProps.Get() : nullptr;
    return m_next ? m_next->GetLayoutProps(imported) : nullptr;
}

// ---- Imported objects -------------------------------------------------------------------------

bool CParametricImportedServices::IsImportedObject(const CNodeObj* node) const
{
    // The grid service has the same query, but this one sits in another slot with its own chain,
    // so a change to the test belongs in both.
    if (dynamic_cast<const CImportObj*>(node))
        return true;
    return m_next && m_next->IsImportedObject(node);
}

void CParametricImportedServices::Regenerate(CNodeObj* node, int32_t count, int32_t index, IProgressSink& progress,
                                             const QString& text)
{
    // If neither this service nor a next link takes the node, the call does nothing and reports no
    // progress.
    if (auto* imported = dynamic_cast<CImportObj*>(node))
        imported->Regenerate(count, index, progress, text);
    else if (m_next)
        m_next->Regenerate(node, count, index, progress, text);
}

void InstallParametricServices()
{
    // Later calls return before reading the slots, so the links are made once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Each constructor takes the slot's current occupant as its next link, so construction must
    // come before installation; in the other order a service would find itself in the slot and
    // pass calls to itself without end. Being static, the services outlive this call, which the
    // slots need because they keep only pointers.
    static CParametricDocServices doc(TDocObjectServicesSlot::Get());
    static CParametricUpgradeServices upgrade(TLoadTimeUpgradeSlot::Get());
    static CParametricRadiationServices radiation(TServiceSlot<IRadiationLayoutServices>::Get());
    static CParametricGridServices grid(TServiceSlot<IGridLayoutServices>::Get());
    static CParametricImportedServices imported(TServiceSlot<IImportedObjectServices>::Get());
    InstallOnce<TDocObjectServicesSlot>(doc);
    InstallOnce<TLoadTimeUpgradeSlot>(upgrade);
    InstallOnce<TServiceSlot<IRadiationLayoutServices>>(radiation);
    InstallOnce<TServiceSlot<IGridLayoutServices>>(grid);
    InstallOnce<TServiceSlot<IImportedObjectServices>>(imported);
}

// ---- Sizes and layouts of every parametric object (the base class answers them) ---------------

bool CParametricDocServices::HasLiveLayout(const CNodeObj& node) const
{
    // From here on the test is AsParametricObj instead of IsOwnObject, so parametric classes
    // missing from that list are answered as well.
    if (const CParametricObj* object = node.AsParametricObj())
        return object->HasLiveLayout();
    return CDocObjectServicesLink::HasLiveLayout(node);
}

bool CParametricDocServices::IsSizeEditable(const CNodeObj& node, int axis) const
{
    if (const CParametricObj* object = node.AsParametricObj())
        return object->IsSizeEditable(axis);
    return CDocObjectServicesLink::IsSizeEditable(node, axis);
}

const CRuntimeClass* CParametricDocServices::GetLayoutClass(const CNodeObj& node) const
{
    // A parametric object without a layout gives null and is not passed on.
    if (const CParametricObj* object = node.AsParametricObj())
        return object->GetLayout() ? object->GetLayout()->GetRuntimeClass() : nullptr;
    return CDocObjectServicesLink::GetLayoutClass(node);
}

bool CParametricDocServices::LayoutsDiffer(const CNodeObj& a, const CNodeObj& b) const
{
    const CParametricObj* first = a.AsParametricObj();
    const CParametricObj* second = b.AsParametricObj();
    // Both nodes must be parametric for the comparison to be made here; a mixed pair goes to the
    // next link.
    if (!first || !second)
        return CDocObjectServicesLink::LayoutsDiffer(a, b);
    // If either layout is missing there is nothing to compare, and the objects count as not
    // different, even when just one lacks it.
    return first->GetLayout() && second->GetLayout() && first->GetLayout()->IsDifferent(*second->GetLayout());
}

void CParametricDocServices::TakeLayout(CNodeObj& node, const CNodeObj& source)
{
    CParametricObj* object = node.AsParametricObj();
    const CParametricObj* from = source.AsParametricObj();
    if (!object || !from) {
        CDocObjectServicesLink::TakeLayout(node, source);
        return;
    }
    object->ShareLayoutOf(*from);
    // The children still show the old parameters until they are generated from the layout just
    // taken.
    object->Rebuild();
}
