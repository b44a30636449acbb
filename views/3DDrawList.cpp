/*
 * Draws the document's model with fixed-function OpenGL, on the same path for painting and for
 * picking in GL_SELECT mode. Update copies the model's records into items and sorts them by kind
 * and shape into buckets, rebuilding when the model data has changed. Draw then walks fixed pass
 * tables over those buckets: fills, edges, the highlight, and last the zones, floor tiles, axes
 * and measure points. PlanPass turns a fill pass into steps, which RunPass carries out with
 * ApplyLook, LoadName, DrawObject and EndLook. BeginPick and SetPickRegion before Draw narrow a
 * selection pass to the objects near the region.
 */
#include "views/3DDrawList.h"

#include "document/FernixDoc.h"
#include "document/DocViewState.h"
#include "datacentre/RoomSettings.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "foundation/BoxSet.h"
#include "foundation/FontLookupTable.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_FSR.h"
#include "model/looks/Texture.h"
#include "model/services/BoardServices.h"
#include "views/BoardLayerPainter.h"
#include "model/looks/VisualProps.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/shapes/GeomFlat.h"
#include "model/services/DocFacade.h"
#include "model/services/ObjectGridBase.h"
#include "model/services/NodeServices.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/PackageObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Cp1252.h"
#include "views/3DMarks.h"
#include "views/3DShapes.h"
#include "views/Camera3D.h"
#include "views/DrawList.h"
#include "views/GLGlyphs.h"
#include "views/PickNames.h"
#include "views/PlanRender.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The flag bits that choose an object's outline. The masked value must equal one of the
// kEdgeStates as a whole; with any other combination of these bits CollectEdgeRuns leaves the
// outline out.
constexpr uint32_t kEdgeStateMask = 0x10000F;

// Slots of m_colours, which ReadColours fills anew at each Draw and DrawRootFrame. kColDimmed is
// mixed there from two table colours; the others are table entries as they stand.
enum EColour { kColEdges, kColCurrent, kColMulti, kColDimmed, kColZone, kColZoneKind };

// Red sits in the low byte, so 0x0000FF is pure red. The three-component call also sets alpha to
// full, which ends any transparency set by an earlier glColor4.
void ColourRef(uint32_t c)
{
    glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF), static_cast<GLubyte>((c >> 16) & 0xFF));
}

uint32_t TableColour(int32_t id)
{
    return GetAppFacade().GetColor(id);
}

// The font table is reached by a cross-cast from the application facade. Null when the facade does
// not implement it, so a caller needs a fallback such as the default QFont in CreateGLResources.
const QFont* AppFont(int index)
{
    const auto* fonts = dynamic_cast<const IFontLookupTable*>(&GetAppFacade());
    return fonts ? fonts->GetFont(index) : nullptr;
}

// A 50 % checkerboard, so regions and openings show what lies behind them.
const GLubyte* Checkerboard()
{
    // 32 rows of 4 bytes, the 32 by 32 bit mask glPolygonStipple reads. Neighbouring rows are
    // complements (01010101 and 10101010), so the set bits alternate down as well as across.
    static GLubyte pattern[128];
    static bool made = false;
    if (!made)
    {
        for (int row = 0; row < 32; ++row)
            std::memset(pattern + row * 4, row % 2 ? 0xAA : 0x55, 4);
        made = true;
    }
    return pattern;
}

struct TBucketKey
{
    int kind;
    int shape;
};

// The buckets a fill pass draws, in drawing order, from a table built at first use. The pass is
// not range-checked here: PlanPass and GetPassBuckets do that before they call.
const std::vector<TBucketKey>& PassKeys(int pass)
{
    using P = C3DDrawList;
    static const std::vector<std::vector<TBucketKey>> table = [] {
        std::vector<std::vector<TBucketKey>> t(P::kPassCount);
        for (int k : {0, 2, 20, 21, 22, 24, 26, 27})
            t[P::kPassBoxes].push_back({k, kShapeBox});
        t[P::kPassCylinders] = {{kKindSBL, kShapeCylinder}};
        t[P::kPassPrisms] = {{kKindSBL, kShapePrism}};
        t[P::kPassTetrahedra] = {{kKindSBL, kShapeTetrahedron}};
        t[P::kPassPyramids] = {{kKindSBL, kShapePyramid}};
        t[P::kPassCaps] = {{kKindSBL, kShapeCap}};
        t[P::kPassProbes] = {{kKindMPO, kShapePoint}};
        t[P::kPassFans] = {{kKindFAN, kShapeRect}, {kKindEFN, kShapeRect}};
        t[P::kPassCoolingPipes] = {{kKindCLP, kShapeBox}};
        t[P::kPassPorousBlocks] = {{kKindPVR, kShapeBox}};
        t[P::kPassFlowSources] = {{kKindFSR, kShapeRect}};
        t[P::kPassDisks] = {{kKindPLT, kShapeDisk}};
        t[P::kPassInclined] = {{kKindSBL, kShapeIBlock}};
        t[P::kPassSelfDrawing] = {{kKindNUL, kShapeArbitrary}, {kKindSBL, kShapeArbitrary}};
        for (int k : {3, 6, 7, 13, 18, 19})
            t[P::kPassRects].push_back({k, kShapeRect});
        t[P::kPassVents] = {{kKindPPR, kShapeRect}, {kKindEVT, kShapeRect}};
        t[P::kPassOpenings] = {{kKindEOP, kShapeRect}};
        t[P::kPassRegions] = {{kKindRGN, kShapeBox}};
        t[P::kPassBaffles] = {{kKindPLT, kShapeBaffle}};
        return t;
    }();
    return table[static_cast<size_t>(pass)];
}

// The edge routines in drawing order.
enum EEdgeRoutine { kEdgeVolumetric, kEdgePlanar, kEdgeBaffles, kEdgeCylinders, kEdgePrisms, kEdgeTetrahedra,
                    kEdgePyramids, kEdgeCaps, kEdgeProbes, kEdgeDisks, kEdgeInclined, kEdgeSelfDrawing, kEdgeCount };

// The buckets an edge routine outlines; an unknown routine gives an empty list. CollectEdgeRuns
// appends routine by routine, so this order is also the drawing order within one selection state.
std::vector<TBucketKey> EdgeKeys(int routine)
{
    switch (routine)
    {
    case kEdgeVolumetric:
    {
        // Thirteen kinds of box are outlined, while the fill passes name at most eleven with that
        // shape. At least two kinds therefore show as outlines alone, and adding a kind here does
        // not give it a fill.
        std::vector<TBucketKey> keys;
        for (int k : {0, 1, 2, 14, 12, 15, 20, 21, 22, 23, 24, 26, 27})
            keys.push_back({k, kShapeBox});
        return keys;
    }
    case kEdgePlanar:
    {
        std::vector<TBucketKey> keys;
        for (int k : {3, 4, 5, 6, 13, 7, 9, 8, 10, 11, 16, 18, 19})
            keys.push_back({k, kShapeRect});
        return keys;
    }
    case kEdgeBaffles: return {{kKindPLT, kShapeBaffle}};
    case kEdgeCylinders: return {{kKindSBL, kShapeCylinder}};
    case kEdgePrisms: return {{kKindSBL, kShapePrism}};
    case kEdgeTetrahedra: return {{kKindSBL, kShapeTetrahedron}};
    case kEdgePyramids: return {{kKindSBL, kShapePyramid}};
    case kEdgeCaps: return {{kKindSBL, kShapeCap}};
    case kEdgeProbes: return {{kKindMPO, kShapePoint}};
    case kEdgeDisks: return {{kKindPLT, kShapeDisk}};
    case kEdgeInclined: return {{kKindSBL, kShapeIBlock}};
    case kEdgeSelfDrawing: return {{kKindNUL, kShapeArbitrary}, {kKindSBL, kShapeArbitrary}};
    default: return {};
    }
}

// Null gives 0, which passes every skip mask and looks like a plain, unselected object. A caller
// that must not draw a missing node has to test the pointer itself.
uint32_t FlagsOf(const CNodeObj* node)
{
    return node ? node->GetFlags() : 0;
}

// Wireframe wins over a custom look: with both bits set this is false, and the object falls back
// to its kind's colour. DrawObject relies on it, as its custom and wire flags can never both be
// true.
bool IsCustomLook(uint32_t flags)
{
    return (flags & (kNodeWireframe | kNodeCustomLook)) == kNodeCustomLook;
}

// The size of the object in its own axes.
TPoint3d SizeOf(const CPreprocObj& o)
{
    return o.m_size;
}

// The renderer of the group that draws the component's geometry itself; null for none.
IRender* ParentRender(const CCompObj* comp)
{
    return comp ? FindPlanRender(comp->GetParent()) : nullptr;
}

} // namespace

CNodeObj* C3DDrawList::TItem::GetNode() const
{
    return object ? object->m_pComp : nullptr;
}

// An item without a record answers -1 here and for its shape. BucketIndex rejects that value and
// CallKindList ignores it.
int32_t C3DDrawList::TItem::GetKind() const
{
    return object ? object->m_nKind : -1;
}

int32_t C3DDrawList::TItem::GetShape() const
{
    return object ? object->m_nShape : -1;
}

// The owner is kept by reference and asked for the document, zoom, hot object and pick names while
// drawing, so it must outlive the list. Zero boxes give defined sizes before the first Update.
C3DDrawList::C3DDrawList(I3DDrawListOwner& owner) : m_owner(owner)
{
    m_rootBox.SetZero();
    m_currentBox.SetZero();
}

C3DDrawList::~C3DDrawList()
{
    Clear();
}

// Dropping m_modelData is what forces the next Update to rebuild, since Rebuild compares it with
// data that is not null. The GL lists are left alone; ReleaseGLResources frees those while the
// context is current.
void C3DDrawList::Clear()
{
    m_doc = nullptr;
    m_modelData = nullptr;
    m_root = nullptr;
    m_current = nullptr;
    m_rootBox.SetZero();
    m_currentBox.SetZero();
    ClearItems();
}

// The buckets hold bare pointers into m_items, so both must be emptied together. The window bounds
// of the last pick run parallel to the buckets by index, hence they are marked stale too.
void C3DDrawList::ClearItems()
{
    m_items.clear();
    for (auto& bucket : m_buckets)
        bucket.clear();
    for (auto& bucket : m_pickBuckets)
        bucket.clear();
    m_projectedFor.valid = false;
}

// Kinds are the rows and shapes the columns of one flat table: kind 2 starts at 2 * kShapeCount.
// kShapeBoxOrEmpty shares the box's column. Anything outside the table gives -1, which callers
// must test before indexing.
int C3DDrawList::BucketIndex(int kind, int shape)
{
    if (shape == kShapeBoxOrEmpty)
        shape = kShapeBox;
    if (kind < 0 || kind >= kKindCount || shape < 0 || shape >= kShapeCount)
        return -1;
    return kind * kShapeCount + shape;
}

// An index outside the table yields a shared empty vector, so the result can be walked without a
// test. The reference and the pointers in it hold until the next rebuild or Clear.
const std::vector<C3DDrawList::TItem*>& C3DDrawList::GetBucket(int kind, int shape) const
{
    static const std::vector<TItem*> none;
    const int index = BucketIndex(kind, shape);
    return index < 0 ? none : m_buckets[static_cast<size_t>(index)];
}

std::vector<int> C3DDrawList::GetPassBuckets(int pass)
{
    std::vector<int> out;
    if (pass < 0 || pass >= kPassCount)
        return out;
    for (const TBucketKey& key : PassKeys(pass))
        out.push_back(BucketIndex(key.kind, key.shape));
    return out;
}

// The place of kPassRects matters: Draw changes the polygon offset, or the depth range of a
// selection, when it reaches that pass and keeps it for the ones after. A pass moved across it
// would be drawn at the other depth.
const std::vector<int>& C3DDrawList::GetFillOrder()
{
    static const std::vector<int> order = {
        kPassBoxes, kPassCylinders, kPassPrisms, kPassTetrahedra, kPassPyramids, kPassCaps, kPassProbes,
        kPassFans, kPassCoolingPipes, kPassPorousBlocks, kPassFlowSources, kPassDisks, kPassInclined,
        kPassSelfDrawing, kPassRects, kPassVents, kPassOpenings, kPassRegions, kPassBaffles};
    return order;
}

// The same nineteen passes as the fill order, with disks, inclined blocks and self-drawing shapes
// moved to the end. The highlight overlay has one offset throughout, so kPassRects is no turning
// point here.
const std::vector<int>& C3DDrawList::GetOverlayOrder()
{
    static const std::vector<int> order = {
        kPassBoxes, kPassCylinders, kPassPrisms, kPassTetrahedra, kPassPyramids, kPassCaps, kPassProbes,
        kPassFans, kPassCoolingPipes, kPassPorousBlocks, kPassFlowSources, kPassRects, kPassVents,
        kPassOpenings, kPassRegions, kPassBaffles, kPassDisks, kPassInclined, kPassSelfDrawing};
    return order;
}

// While a node is set, PlanPass keeps that node alone and DrawObject limits box faces to
// m_faceMask. Bit 2n is the low side of axis n and bit 2n + 1 the high side, so face 3 gives 0x8,
// the high y side. A face outside 0-5 leaves all faces on. Draw resets it with null after the
// overlay.
void C3DDrawList::SetHighlight(CNodeObj* node, int face)
{
    m_highlight = node;
    m_highlightFace = node ? face : -1;
    m_faceMask = node && face >= 0 && face < 6 ? (1u << face) : 0xFFFFFFFF;
}

std::vector<int> C3DDrawList::GetEdgeBuckets()
{
    std::vector<int> out;
    for (int routine = 0; routine < kEdgeCount; ++routine)
        for (const TBucketKey& key : EdgeKeys(routine))
            out.push_back(BucketIndex(key.kind, key.shape));
    return out;
}

// ---- Rebuild -----------------------------------------------------------------------------------

void C3DDrawList::Update()
{
    // The items come first, because the current node's frame is measured against the m_root that
    // Rebuild sets. A rebuild also clears m_current, so the frame and box below are worked out
    // again even when the document's current node is still the same.
    m_doc = m_owner.GetDrawDocument();
    Rebuild();
    if (!m_root || !m_doc)
        return;
    CNodeObj* current = m_doc->GetCurrentNode();
    if (current == m_current)
        return;
    m_current = current;
    // A current node outside the drawn root has no frame in it. It gets the identity and a zero
    // box, and m_currentInRoot keeps DrawCurrentAxes from using them.
    m_currentInRoot = current && GetNodeFrameInAncestor(m_currentFrame, current, m_root);
    if (m_currentInRoot)
    {
        current->GetBox(m_currentBox, m_currentFrame);
    }
    else
    {
        m_currentFrame.SetIdentity();
        m_currentBox.SetZero();
    }
}

// Returns true when the items were made anew. With no document or no preprocessor data it returns
// false and leaves the present items as they are.
bool C3DDrawList::Rebuild()
{
    if (!m_doc)
        return false;
    CPreprocModelData* data = m_doc->GetCurrentModelData().AsPreprocModelData();
    if (!data)
        return false;
    const int32_t stamp = data->GetRoot() ? data->GetRoot()->GetObjId() : 0;
    // A rebuild is triggered by another model data object, another root id or a change in whether
    // cuts are pending. A change to the model that alters none of the three is not noticed here.
    if (data == m_modelData && stamp == m_stamp && data->AreCutsPending() == m_cutsPending)
        return false;
    // ProjectPickBounds stores this count with its cached bounds, so bounds made for earlier items
    // are never matched to the new buckets.
    ++m_rebuilds;
    m_modelData = data;
    m_stamp = stamp;
    m_cutsPending = data->AreCutsPending();
    m_root = data->GetRoot();
    m_current = nullptr;
    ClearItems();
    // A package is framed from its own origin to its size, whatever it contains; any other root
    // takes the bounds of the data. Bounds that are not valid, as for an empty model, become a
    // zero box, so the extent is 0 rather than a meaningless number.
    m_rootIsPackage = m_root && m_root->AsPackageObj();
    if (m_rootIsPackage)
        m_rootBox = TBox3d::FromPoints({0, 0, 0}, m_root->GetSize());
    else
        m_rootBox = data->GetBounds();
    if (!m_rootBox.IsValid())
        m_rootBox.SetZero();
    const TPoint3d size = m_rootBox.GetSize();
    // The largest side, 3 for a box of 2 x 0.5 x 3. It is the reference length for the texture
    // painters, the flow arrows and the margin of the pick bounds.
    m_rootExtent = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    m_solidPainter.SetReferenceSize(m_rootExtent);
    m_facedPainter.SetReferenceSize(m_rootExtent);

    data->EnsureEdgeLists();
    for (int32_t i = 0; i < data->GetObjectCount(); ++i)
    {
        CPreprocObj* record = data->GetObjectRecord(i);
        auto item = std::make_unique<TItem>();
        item->object = fx::RefPtr<CPreprocObj>(record);
        // The matrix goes unchanged to glMultMatrixd, so it has to be column-major and lead from
        // the object's axes to the root's. The box sets are already in root axes and are drawn
        // without it.
        record->m_frame.GetMatrix(item->matrix, false);
        CCompObj* comp = record->m_pComp;
        if (comp && (record->m_nKind == kKindFAN || record->m_nKind == kKindEFN))
            item->flowSign = FlowSignOf(comp->GetProps(), record->m_nKind);
        if (comp && record->m_nShape == kShapeIBlock)
            if (const auto* iblock = dynamic_cast<const CGeom_IBlock*>(comp->GetShape()))
                item->incline = iblock->GetIncline();
        // A record whose kind or shape has no bucket is still kept in m_items. The fill and edge
        // passes do not draw it, but CollectMeasurePoints walks m_items and offers its points.
        const int bucket = BucketIndex(record->m_nKind, record->m_nShape);
        if (bucket >= 0)
            m_buckets[static_cast<size_t>(bucket)].push_back(item.get());
        // The bucket took the bare pointer before this move. The item lives on the heap, so its
        // address stays the same while m_items grows.
        m_items.push_back(std::move(item));
    }
    return true;
}

// ---- Looks -------------------------------------------------------------------------------------

void C3DDrawList::ChooseLook(int pass, TDrawStep& step) const
{
    // The order of the tests is the priority: face picking, then a custom look, then the kind's
    // colour. A wireframe object counts as having no custom look, and so does one whose look is
    // null.
    step.look = kLookKindColour;
    if (m_facePicking)
    {
        step.look = kLookHitTester;
        return;
    }
    const CCompObj* comp = step.item->object ? step.item->object->m_pComp : nullptr;
    const CVisualProps* look = comp && IsCustomLook(comp->GetFlags()) ? comp->GetVisualProps() : nullptr;
    if (!look)
        return;
    // What a pass can show depends on its drawing routine. Cylinders and disks bind a texture
    // themselves, the next group has no texture coordinates to offer, and the rest hand their
    // faces to a painter.
    switch (pass)
    {
    case kPassCylinders:
    case kPassDisks:
        // A whole-object texture they draw themselves; one that cannot be drawn paints the
        // object in its colour. Per-face looks keep the kind's colour.
        if (const CVisualPropsSolid* solid = look->AsTextured())
        {
            CTexture* texture = dynamic_cast<CTexture*>(solid->GetTexture());
            step.colour = look->GetColor();
            if (IsTextureDrawable(texture, m_rootExtent))
            {
                step.look = kLookShapeTexture;
                step.texture = texture;
                step.mapping = solid->GetTextureMapping();
            }
            else
            {
                step.look = kLookColour;
            }
        }
        else if (look->AsPlainColor())
        {
            step.look = kLookColour;
            step.colour = look->GetColor();
        }
        return;
    case kPassTetrahedra:
    case kPassPyramids:
    case kPassCaps:
    case kPassInclined:
    case kPassProbes:
        // Plain colour only: these shapes take no painter.
        step.look = kLookColour;
        step.colour = look->GetColor();
        return;
    default: break;
    }
    // A per-face look is tested first, then one texture for the whole object. A textured look
    // whose texture is not in use falls through to its plain colour.
    if (look->AsPerFace())
        step.look = kLookFacedPainter;
    else if (const CVisualPropsSolid* solid = look->AsTextured(); solid && solid->IsTextured())
        step.look = kLookSolidPainter;
    else
    {
        step.look = kLookColour;
        step.colour = look->GetColor();
    }
}

// Lists what a pass will draw before anything is drawn. The kind's colour is asked for once per
// run of objects: for looks kind, kind, custom, kind the first and the fourth step call the list,
// since the custom one has changed the current colour. An unknown pass gives no steps.
std::vector<C3DDrawList::TDrawStep> C3DDrawList::PlanPass(int pass) const
{
    std::vector<TDrawStep> steps;
    if (pass < 0 || pass >= kPassCount)
        return steps;
    const bool symbols = pass == kPassFans || pass == kPassVents;
    const uint32_t skip = symbols ? kSymbolSkip : kFillSkip;
    bool kindColourSet = false;
    for (const TBucketKey& key : PassKeys(pass))
    {
        // Another bucket can mean another kind, as with the two fan kinds, so its first object has
        // to set the colour again.
        kindColourSet = false;
        // Symbols may reach past their object's box: they are never culled.
        for (const TItem* item : DrawnBucket(key.kind, key.shape, !symbols))
        {
            CNodeObj* node = item->GetNode();
            if (!node)
                continue;
            // The skip flags are not consulted for a highlighted node, so the overlay shows it
            // even when the normal fill leaves it out.
            if (m_highlight ? node != m_highlight : (FlagsOf(node) & skip) != 0)
                continue;
            TDrawStep step;
            step.item = item;
            // A selection pass needs names, not colours: only the face names' hit tester.
            if (m_highlight || (m_selecting && !m_facePicking))
                step.look = kLookNone;
            else
                ChooseLook(pass, step);
            // The hit tester counts as a kind colour because it leaves the current colour alone.
            // The look kLookNone sets nothing, so in the overlay the half-transparent white from
            // Draw stays in force.
            if (step.look == kLookKindColour || step.look == kLookHitTester)
            {
                step.callsKindList = !kindColourSet;
                kindColourSet = true;
            }
            else if (step.look != kLookNone)
            {
                kindColourSet = false;
            }
            steps.push_back(step);
        }
    }
    return steps;
}

// The lists hold the table's colours as they were when compiled; without them the colour is read
// directly. A changed colour table reaches the lists after ReleaseGLResources and
// CreateGLResources. A kind out of range leaves the current colour.
void C3DDrawList::CallKindList(int kind)
{
    if (m_kindLists.IsAllocated() && kind >= 0 && kind < kKindCount)
        glCallList(m_kindLists[kind]);
    else if (kind >= 0 && kind < kKindCount)
        ColourRef(TableColour(GetKindTypeId(kind)));
}

// Sets the colour or painter for one step and must be paired with EndLook. DrawObject reads
// m_painter and m_shapeTextured from here; a null painter means the faces take the current colour.
void C3DDrawList::ApplyLook(const TDrawStep& step)
{
    m_painter = nullptr;
    if (step.callsKindList)
        CallKindList(step.item->GetKind());
    switch (step.look)
    {
    case kLookHitTester: m_painter = &m_hitTester; break;
    case kLookColour: ColourRef(step.colour); break;
    case kLookSolidPainter:
        // Both painters are single objects shared by all items, so Setup has to load this item's
        // look before BeginObject.
        m_solidPainter.Setup(*step.item->object);
        m_painter = &m_solidPainter;
        m_painter->BeginObject();
        break;
    case kLookFacedPainter:
        m_facedPainter.Setup(*step.item->object);
        m_painter = &m_facedPainter;
        m_painter->BeginObject();
        break;
    case kLookShapeTexture:
        // Binding can still fail after ChooseLook accepted the texture, so the step carries a
        // colour for that case. White is set so that a texture modulating the current colour keeps
        // its own tones.
        m_shapeTextured = step.texture && step.texture->Bind();
        if (m_shapeTextured)
        {
            glColor3ub(255, 255, 255);
            glEnable(GL_TEXTURE_2D);
        }
        else
        {
            ColourRef(step.colour);
        }
        break;
    default: break;
    }
}

// The texture is switched off here, or the next object, drawn in a plain colour, would be textured
// too. Both members are reset because the next step may set neither.
void C3DDrawList::EndLook(const TDrawStep&)
{
    if (m_painter)
        m_painter->EndObject();
    m_painter = nullptr;
    if (m_shapeTextured)
        glDisable(GL_TEXTURE_2D);
    m_shapeTextured = false;
}

// Replaces the name on top of GL's name stack, so in a selection there must already be one, which
// Draw pushes before its first pass. It must not be called between glBegin and glEnd, and it has
// no effect while rendering.
void C3DDrawList::LoadName(CNodeObj* node)
{
    glLoadName(m_owner.GetPickNames().NameOf(node));
}

// ---- Drawing -----------------------------------------------------------------------------------

void C3DDrawList::ReadColours()
{
    // Splits a table colour with red in the low byte into floats: 0x0000FF becomes 1, 0, 0 with
    // alpha 1.
    const auto set = [this](int slot, uint32_t c) {
        m_colours[slot][0] = (c & 0xFF) / 255.0f;
        m_colours[slot][1] = ((c >> 8) & 0xFF) / 255.0f;
        m_colours[slot][2] = ((c >> 16) & 0xFF) / 255.0f;
        m_colours[slot][3] = 1;
    };
    set(kColEdges, TableColour(1));
    set(kColCurrent, TableColour(3));
    set(kColMulti, TableColour(4));
    // A tenth of the way from colour 0 to colour 1, channel by channel. With 255 and 0 a channel
    // becomes 1 + (0 - 1) * 0.1 = 0.9.
    const uint32_t c0 = TableColour(0), c1 = TableColour(1);
    for (int ch = 0; ch < 3; ++ch)
    {
        const float a = ((c0 >> (8 * ch)) & 0xFF) / 255.0f, b = ((c1 >> (8 * ch)) & 0xFF) / 255.0f;
        m_colours[kColDimmed][ch] = a + (b - a) * 0.1f;
    }
    m_colours[kColDimmed][3] = 1;
    set(kColZone, TableColour(228));
    set(kColZoneKind, TableColour(229));
}

// Paints, or answers a pick, depending on the render mode GL is in at the call, so glRenderMode
// has to come first. A nonzero facePicking sends the fills through the hit tester and suppresses
// the highlight overlay. The highlight is one node, or one face of it; measure and measureIndex
// name the chosen measure point.
void C3DDrawList::Draw(int facePicking, CNodeObj* highlight, int highlightFace, CNodeObj* measure, int measureIndex)
{
    Update();
    m_facePicking = facePicking;
    m_measureObject = measure;
    m_measureIndex = measureIndex;
    ReadColours();
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    const bool selecting = renderMode == GL_SELECT;
    m_selecting = selecting;

    // A selection pass outside a pick of the view has no region to cull by, and draws everything.
    m_cullToPickVolume = selecting && m_pick.active && m_pick.regionSet;
    // The bounds must be current before the region is tested against them. Both steps need the
    // items made by the Update above.
    if (m_cullToPickVolume)
    {
        ProjectPickBounds();
        CullBucketsToRegion();
    }

    // The viewport bit saves the depth range and the line bit the width. The two-sided light model
    // belongs to none of these groups, which is why it is switched back by hand near the end.
    glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_LINE_BIT);
    glPushName(0);
    // Rendering pushes surfaces behind their outlines with a polygon offset. A selection reports
    // depths in its hit records, so there the layers are kept apart by depth ranges. At depth 0.5
    // a fill reports 0.003 + 0.5 * 0.997 = 0.5015 and an edge 0.001 + 0.5 * 0.997 = 0.4995, so the
    // edge ranks nearer.
    if (!selecting)
    {
        glDepthRange(0, 1);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1, 3);
    }
    else
    {
        glDepthRange(0.003, 1);
        glDisable(GL_LIGHTING);
    }
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    for (int pass : GetFillOrder())
    {
        // From here on the objects are flat or lie on others. They get a smaller offset than the
        // solids before them, so a plate in the plane of a block's face comes out in front of it.
        if (pass == kPassRects)
        {
            if (!selecting)
                glPolygonOffset(1, 2);
            else
                glDepthRange(0.0025, 0.9995);
        }
        RunPass(pass);
    }

    glDisable(GL_LIGHTING);
    glDepthRange(0.001, 0.998);
    glColor4fv(m_colours[kColEdges]);
    glLineWidth(1.15f);
    // One walk sorts the outlines by selection state for the DrawEdges calls that follow.
    // Unselected ones are drawn first; the multi-selected and current ones follow in a slightly
    // nearer depth range, so they win where outlines coincide.
    CollectEdgeRuns();
    DrawEdges(0);
    glDepthRange(0.0005, 0.9975);
    glColor4fv(m_colours[kColMulti]);
    glLineWidth(1);
    DrawEdges(kNodeMultiSelected);
    glColor4fv(m_colours[kColCurrent]);
    for (uint32_t state : {0x4u, 0xCu, 0x100007u})
        DrawEdges(state);

    // The overlay redraws the highlighted node in white at alpha 128, about half, and nearer than
    // both fill offsets, so it tints what is already there. SetHighlight has to be undone
    // afterwards, or the passes of the next Draw would plan this node alone.
    if (highlight && !facePicking)
    {
        if (!selecting)
            glPolygonOffset(1, 1);
        else
            glDepthRange(0, 0.997);
        SetHighlight(highlight, highlightFace);
        glPushAttrib(GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (!selecting)
            glEnable(GL_LIGHTING);
        glColor4ub(255, 255, 255, 128);
        for (int pass : GetOverlayOrder())
            RunPass(pass);
        glPopAttrib();
        SetHighlight(nullptr, -1);
    }

    glDisable(GL_POLYGON_OFFSET_FILL);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glLineWidth(1);
    DrawGridZones();
    DrawFloorTiles();
    if (!selecting)
        glEnable(GL_LIGHTING);
    DrawCurrentAxes();
    glDisable(GL_LIGHTING);
    glDepthRange(0.002, 0.999);
    DrawMeasurePoints();
    glPopName();
    glPopAttrib();
    glDepthRange(0, 1);
    // Cleared so that PlanPass called outside a Draw sees the full buckets and chooses real looks.
    m_cullToPickVolume = false;
    m_selecting = false;
}

// The region is later compared with boxes projected through this projection and viewport, so it
// must be given in the same window coordinates. Draw has to run in GL_SELECT mode for the pick to
// count, and without a region it culls nothing.
void C3DDrawList::BeginPick(const double projection[16], const int viewport[4], bool namesOnly)
{
    m_pick = TPickState();
    m_pick.active = true;
    m_pick.namesOnly = namesOnly;
    std::copy(projection, projection + 16, m_pick.projection);
    std::copy(viewport, viewport + 4, m_pick.viewport);
}

// May be set again between two draws of one pick. The projected bounds stay valid, and just the
// test against the region is repeated.
void C3DDrawList::SetPickRegion(double x0, double y0, double x1, double y1)
{
    m_pick.regionSet = true;
    m_pick.region[0] = x0, m_pick.region[1] = y0, m_pick.region[2] = x1, m_pick.region[3] = y1;
}

// The cached bounds survive this, so a later pick with the same camera, viewport and items skips
// the projection.
void C3DDrawList::EndPick()
{
    m_pick = TPickState();
}

// Fills m_pickBounds with the window rectangle of each item's box, parallel to m_buckets. It is
// skipped while the items, the combined matrix and the viewport are those of the last time, which
// makes repeated picks under a still camera cheap.
void C3DDrawList::ProjectPickBounds()
{
    // The modelview is the scene's, set up before the draw list is drawn.
    double modelview[16], clip[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    Mat4Multiply(m_pick.projection, modelview, clip);
    TProjectedFor& was = m_projectedFor;
    if (was.valid && was.rebuild == m_rebuilds && std::equal(clip, clip + 16, was.clip) &&
        std::equal(m_pick.viewport, m_pick.viewport + 4, was.viewport))
        return;
    // A margin for the rounding of faces drawn on the box's planes.
    const double margin = 1e-3 * m_rootExtent + 1e-9;
    // For an extent of 2 the box grows by 0.002 on each side. The added 1e-9 keeps the margin
    // above zero when the root box is empty.
    const TPoint3d grow{margin, margin, margin};
    for (size_t b = 0; b < m_buckets.size(); ++b)
    {
        std::vector<TWindowBounds>& bounds = m_pickBounds[b];
        bounds.clear();
        for (const TItem* item : m_buckets[b])
        {
            const TBox3d* box = item->object ? &item->object->m_box : nullptr;
            // A record without a valid box still gets an entry. Leaving it out would shift the
            // later ones, and CullBucketsToRegion would pair bounds with the wrong items.
            bounds.push_back(box && box->IsValid()
                                 ? Mat4BoxWindowBounds(clip, m_pick.viewport, box->GetMin() - grow, box->GetMax() + grow)
                                 : TWindowBounds());
        }
    }
    was.valid = true;
    was.rebuild = m_rebuilds;
    std::copy(clip, clip + 16, was.clip);
    std::copy(m_pick.viewport, m_pick.viewport + 4, was.viewport);
}

// Keeps the items whose bounds reach the region, in their bucket order, so a culled pass draws in
// the same sequence as a full one. It reads bounds and buckets by the same index and needs
// ProjectPickBounds to have run.
void C3DDrawList::CullBucketsToRegion()
{
    // A pixel for the rounding of the projection: a box that only touches the region is kept.
    constexpr double kMarginPixels = 1;
    const double* r = m_pick.region;
    for (size_t b = 0; b < m_buckets.size(); ++b)
    {
        std::vector<TItem*>& kept = m_pickBuckets[b];
        kept.clear();
        const std::vector<TWindowBounds>& bounds = m_pickBounds[b];
        for (size_t i = 0; i < bounds.size(); ++i)
            if (bounds[i].Reaches(r[0], r[1], r[2], r[3], kMarginPixels))
                kept.push_back(m_buckets[b][i]);
    }
}

// Symbols and probe marks pass cullable as false, because their drawing can reach outside the box
// the bounds were made from. An unknown bucket goes to GetBucket, which gives the empty one.
const std::vector<C3DDrawList::TItem*>& C3DDrawList::DrawnBucket(int kind, int shape, bool cullable) const
{
    const int index = BucketIndex(kind, shape);
    return m_cullToPickVolume && cullable && index >= 0 ? m_pickBuckets[static_cast<size_t>(index)] : GetBucket(kind, shape);
}

// Runs one planned pass, with the object's name loaded before its geometry so that a hit is
// credited to it. Openings and regions are stippled, and the attribute push restores the polygon
// state after them.
void C3DDrawList::RunPass(int pass)
{
    const bool stippled = pass == kPassOpenings || pass == kPassRegions;
    if (stippled)
    {
        glPushAttrib(GL_POLYGON_BIT | GL_CURRENT_BIT | GL_POLYGON_STIPPLE_BIT);
        glEnable(GL_POLYGON_STIPPLE);
        glPolygonStipple(Checkerboard());
    }
    for (const TDrawStep& step : PlanPass(pass))
    {
        ApplyLook(step);
        LoadName(step.item->GetNode());
        DrawObject(pass, step);
        EndLook(step);
    }
    if (stippled)
        glPopAttrib();
    // Arrows are added once the whole pass is done, in black and unlit. The overlay leaves them
    // out, as it goes over the surfaces alone.
    if (!m_highlight && (pass == kPassCoolingPipes || pass == kPassPorousBlocks || pass == kPassFlowSources))
        DrawFlowArrows(pass);
}

// Called for box and self-drawing parts. It does nothing when no painter or board service is
// registered, when the part belongs to no board, or when it is not the part that carries the
// traces.
void C3DDrawList::DrawBoardTraces(const CCompObj* part, const double* matrix) const
{
    const IBoardLayerPainter* painter = TBoardLayerPainterSlot::Get();
    const IBoardCellServices* boards = TServiceSlot<IBoardCellServices>::Get();
    const CNodeObj* group = painter && boards && part ? boards->FindBoardGroup(part) : nullptr;
    if (!group)
        return;
    // The board's body, or the first part of the object standing first in the group in its
    // place (an imported precise outline): the traces once, on whichever the board is drawn as.
    const CGroupObj* holder = part->GetParent();
    const CGroupObj* above = holder->GetParent();
    // Either the part sits directly in the board group, or it is child 0 of the group's child 0.
    // Other parts of a nested object are refused, otherwise the same traces would be drawn several
    // times.
    const bool body = holder == group || (above == group && above->GetChildAt(0) == holder && holder->GetChildAt(0) == part);
    NodeFrame board;
    if (!body || !GetNodeFrameInAncestor(board, part, group))
        return;
    // Drawn in the part's axes: the board group's coordinates are the part's moved back.
    board.Invert();
    // Just above the face they lie on, unlit.
    glPushAttrib(GL_CURRENT_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls the traces towards the viewer, against the positive one that Draw
    // gives the face beneath them.
    glPolygonOffset(-1.0f, -1.0f);
    // A null matrix means the caller is already in the part's axes, as the self-drawing pass is;
    // multiplying again would place the traces twice over.
    if (matrix)
    {
        glPushMatrix();
        glMultMatrixd(matrix);
    }
    painter->DrawScene(*group, board);
    if (matrix)
        glPopMatrix();
    glPopAttrib();
}

// Draws the geometry of one step; look and name are already set. Box sets lie in root axes and are
// drawn directly, while the shapes run from 0 to s in the object's own axes and go through
// inObjectAxes. A plain painting pass adds the description at the end.
void C3DDrawList::DrawObject(int pass, const TDrawStep& step)
{
    const TItem& item = *step.item;
    const CPreprocObj& o = *item.object;
    CCompObj* comp = o.m_pComp;
    const TPoint3d s = SizeOf(o);
    const bool custom = comp && IsCustomLook(comp->GetFlags());
    const bool wire = comp && (comp->GetFlags() & kNodeWireframe);
    const auto inObjectAxes = [&](auto&& draw) {
        glPushMatrix();
        glMultMatrixd(item.matrix);
        draw();
        glPopMatrix();
    };
    switch (pass)
    {
    case kPassBoxes:
        // These colours are wrapped in an attribute push because PlanPass sets the kind's colour
        // once per run. Without the restore, the next object of the kind would be drawn in the
        // last side colour.
        if (!custom && !m_facePicking && (o.m_nKind == kKindTEC || o.m_nKind == kKindRES || o.m_nKind == kKindRNT))
        {
            // Thermoelectric coolers and resistors show their sides in fixed colours.
            glPushAttrib(GL_CURRENT_BIT);
            if (o.m_nKind == kKindTEC)
            {
                // The root axis that the object's second axis lies along; a negative answer falls
                // back to axis 1.
                const int axis = o.m_frame.GetLocalAxis(1) < 0 ? 1 : o.m_frame.GetLocalAxis(1);
                const int sign = o.m_frame.map.sign[axis];
                for (const TBoxNode& node : o.m_boxSet.GetNodes())
                {
                    // The object is cut at the middle of its whole box, not of each piece. With a
                    // box from 0 to 10 the cut is at 5: a piece from 3 to 10 becomes 3-5 and 5-10,
                    // while for one from 6 to 10 the lower half would be 6-5 and is skipped.
                    const double mid = (o.m_box.Min(axis) + o.m_box.Max(axis)) / 2;
                    for (int half = 0; half < 2; ++half)
                    {
                        TBoxNode piece = node;
                        if (half == 0)
                            piece.box.Max(axis) = std::min(piece.box.Max(axis), mid);
                        else
                            piece.box.Min(axis) = std::max(piece.box.Min(axis), mid);
                        if (piece.box.Min(axis) > piece.box.Max(axis))
                            continue;
                        // Blue goes to the half on the object's plus side and red to the other.
                        // With a negative sign the object is turned over, so the upper half in
                        // root axes becomes the red one.
                        const bool towardsPlusY = (half == 1) == (sign > 0);
                        glColor3ub(towardsPlusY ? 0 : 255, 0, towardsPlusY ? 255 : 0);
                        GLDrawBoxFacesPainted(piece, m_faceMask & kGLFaceBits, true, nullptr);
                    }
                }
            }
            else
            {
                const int n = o.m_frame.GetLocalAxis(2) < 0 ? 2 : o.m_frame.GetLocalAxis(2);
                const int sign = o.m_frame.map.sign[n];
                const bool led = comp && comp->GetParent() && comp->GetParent()->IsKindOf(CRuntimeClass::FromName("CLedObj"));
                const uint32_t sideColour = TableColour(led ? 234 : 221);
                const uint32_t top = TableColour(led ? 236 : 222), bottom = TableColour(223);
                // The two faces across axis n: for n = 2 the bits are 0x10 for the low side and
                // 0x20 for the high one, and rest holds the sides. With a positive sign the high
                // face takes the top colour, otherwise the low one does. Masking with m_faceMask
                // keeps a single-face highlight to its face.
                const uint32_t minMask = 1u << (2 * n), maxMask = 2u << (2 * n);
                const uint32_t rest = kGLFaceBits & ~(minMask | maxMask);
                ColourRef(sign < 1 ? top : bottom);
                GLDrawBoxSetFaces(o.m_boxSet, true, nullptr, minMask & m_faceMask);
                ColourRef(sign < 1 ? bottom : top);
                GLDrawBoxSetFaces(o.m_boxSet, true, nullptr, maxMask & m_faceMask);
                ColourRef(sideColour);
                GLDrawBoxSetFaces(o.m_boxSet, true, nullptr, rest & m_faceMask);
            }
            glPopAttrib();
            break;
        }
        GLDrawBoxSetFaces(o.m_boxSet, true, m_painter, m_faceMask);
        if (!m_facePicking)
            DrawBoardTraces(comp, item.matrix);
        break;
    case kPassCoolingPipes:
    case kPassPorousBlocks:
    case kPassRects:
    case kPassOpenings:
    case kPassRegions:
        GLDrawBoxSetFaces(o.m_boxSet, true, m_painter, m_faceMask);
        break;
    case kPassFlowSources: DrawFlowSourceFaces(item, custom); break;
    case kPassFans:
    {
        // A look beyond a plain colour needs a surface to lie on, and face picking needs faces to
        // name, so in both cases a plain rectangle replaces the fan symbol.
        const bool textured = custom && comp->GetVisualProps() && !comp->GetVisualProps()->AsPlainColor();
        if (textured || m_facePicking)
        {
            TBoxNode node;
            node.Init(o.m_box);
            // Reached for face picking alone: a wireframe object has no custom look, so it cannot
            // be textured.
            if (wire)
                GLDrawBoxEdges(node, kGLEdgeBits, true);
            else
                GLDrawBoxFacesPainted(node, m_faceMask & kGLFaceBits, true, m_painter);
            break;
        }
        const TFanMarks marks = FanMarksOf(comp ? comp->GetProps() : nullptr, item.flowSign);
        const double flow[3] = {marks.flow.x, marks.flow.y, marks.flow.z};
        inObjectAxes([&] {
            glPushAttrib(GL_LIGHTING_BIT | GL_CURRENT_BIT);
            if (wire)
            {
                // The wire symbol is drawn unlit and sets the kind's colour itself. The
                // surrounding push keeps both changes from the objects that follow.
                glDisable(GL_LIGHTING);
                CallKindList(o.m_nKind);
            }
            m_fan.Draw(TBox3d::FromPoints({0, 0, 0}, s), flow, marks.sense, !wire, marks.failed);
            glPopAttrib();
            if (marks.failed)
            {
                // Crossed out in red, a mark that keeps its colour whatever the light.
                glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_LIGHTING_BIT);
                glDisable(GL_LIGHTING);
                glColor3ub(255, 0, 0);
                glLineWidth(4);
                glBegin(GL_LINES);
                for (const TMarkLine& line : FailedFanCross(s))
                    glVertex3d(line.a.x, line.a.y, line.a.z), glVertex3d(line.b.x, line.b.y, line.b.z);
                glEnd();
                glPopAttrib();
            }
        });
        break;
    }
    case kPassVents:
    {
        const bool textured = custom && comp->GetVisualProps() && !comp->GetVisualProps()->AsPlainColor();
        if (textured || m_facePicking)
        {
            if (wire)
            {
                TBoxNode node;
                node.Init(o.m_box);
                GLDrawBoxEdges(node, kGLEdgeBits, true);
            }
            else
            {
                GLDrawBoxSetFaces(o.m_boxSet, true, m_painter, m_faceMask);
            }
            break;
        }
        inObjectAxes([&] { m_vent.Draw(TBox3d::FromPoints({0, 0, 0}, s), !wire); });
        break;
    }
    case kPassCylinders:
    case kPassDisks:
    {
        TShapeTexture texture{step.texture, step.mapping, m_rootExtent};
        const bool disk = pass == kPassDisks;
        // A disk has no thickness of its own and is drawn as a thin cylinder centred on its plane.
        // For 2 x 2 the height is 1 * 0.5 * 0.12 = 0.06, from -0.03 to 0.03.
        const double h = disk ? std::min(s.x / 2, s.y / 2) * 0.5 * 0.12 : s.z;
        inObjectAxes([&] {
            glTranslated(s.x / 2, s.y / 2, disk ? -h / 2 : 0);
            DrawCylinderShape(s.x / 2, s.y / 2, h, m_shapeTextured ? &texture : nullptr);
        });
        break;
    }
    case kPassPrisms: inObjectAxes([&] { DrawPrismShape(s.x, s.y, s.z, m_painter); }); break;
    case kPassTetrahedra: inObjectAxes([&] { DrawCornerTetrahedron(s.x, s.y, s.z, false); }); break;
    case kPassPyramids: inObjectAxes([&] { DrawCornerPyramid(s.x, s.y, s.z, false); }); break;
    case kPassCaps: inObjectAxes([&] { DrawDome(s.x, s.y, s.z); }); break;
    case kPassInclined: inObjectAxes([&] { DrawInclinedBlock(s.x, s.y, s.z, item.incline); }); break;
    case kPassBaffles: inObjectAxes([&] { DrawBaffle(s.x, s.y, s.z, m_painter); }); break;
    case kPassSelfDrawing:
        // A shape whose parent group has no renderer is not drawn. The traces are added inside the
        // same matrix, hence the null they are given.
        if (IRender* render = ParentRender(comp))
            inObjectAxes([&] {
                render->DrawSolid(item, m_painter);
                if (!m_facePicking)
                    DrawBoardTraces(comp, nullptr);
            });
        break;
    case kPassProbes:
    {
        // The mark is a fiftieth of the root box's largest side times the zoom: 5 at zoom 1 gives
        // 0.1. An empty root box counts as size 1, so a lone probe still shows.
        const double d = m_owner.GetDrawZoom() * (m_rootBox.GetSize().Length() > 0 ? std::max({m_rootBox.Size(0), m_rootBox.Size(1), m_rootBox.Size(2)}) : 1) / 50;
        if (!custom && !m_facePicking && comp)
            if (const auto* probe = dynamic_cast<const CProps_MPO*>(comp->GetProps()))
                ColourRef(probe->GetLineColour());
        inObjectAxes([&] {
            const double origin[3] = {0, 0, 0};
            GLDrawOctahedronUniform(origin, d);
        });
        break;
    }
    default: break;
    }
    // Labels belong to painting alone. In a pick they would add hits, and in the overlay they
    // would be drawn a second time.
    if (!m_facePicking && !m_highlight && !m_selecting)
    {
        switch (pass)
        {
        case kPassBoxes:
        case kPassFans:
        case kPassPorousBlocks:
        case kPassFlowSources:
        case kPassSelfDrawing:
        case kPassRects:
        case kPassVents:
        case kPassOpenings:
        case kPassRegions: DrawDescription(item); break;
        default: break;
        }
    }
}

// The faces are drawn in root axes and the disc in the object's, so the matrix is multiplied in
// between the two. The single glPopMatrix at the end undoes both that and the lift.
void C3DDrawList::DrawFlowSourceFaces(const TItem& item, bool custom)
{
    const CPreprocObj& o = *item.object;
    const TPoint3d s = SizeOf(o);
    const int n = o.m_frame.GetLocalAxis(2) < 0 ? 2 : o.m_frame.GetLocalAxis(2);
    const int sign = o.m_frame.map.sign[n];
    // A quarter of the smaller half-side: a source of 4 x 2 gives min(2, 1) * 0.25 = 0.25, and so
    // a lift of 0.00025.
    const double r = std::min(s.x / 2, s.y / 2) * 0.25;
    // Lifted off the surface it lies on by a thousandth of the disc's radius.
    TPoint3d shift;
    shift[n] = sign * 0.001 * r;
    glPushMatrix();
    glTranslated(shift.x, shift.y, shift.z);
    if (custom || m_facePicking)
    {
        GLDrawBoxSetFaces(o.m_boxSet, true, m_painter, m_faceMask);
    }
    else
    {
        // The outlet face, the face behind it and a disc on the outlet; the sides stay open.
        const uint32_t minMask = 1u << (2 * n), maxMask = 2u << (2 * n);
        glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT);
        ColourRef(TableColour(216));
        // The outlet is the high face for a positive sign and the low face otherwise; the next
        // call takes the opposite one.
        GLDrawBoxSetFaces(o.m_boxSet, true, nullptr, (sign > 0 ? maxMask : minMask) & m_faceMask);
        ColourRef(TableColour(226));
        GLDrawBoxSetFaces(o.m_boxSet, true, nullptr, (sign > 0 ? minMask : maxMask) & m_faceMask);
        ColourRef(TableColour(227));
        glMultMatrixd(item.matrix);
        glTranslated(s.x / 2, s.y / 2, 0.001 * r);
        DrawCylinderShape(r, r, 0.001 * r, nullptr);
        glPopAttrib();
    }
    glPopMatrix();
}

// Reads the full buckets even in a culled pick, because an arrow may reach the region while its
// object's box does not. Each object's name is loaded again, as the pass before has left its last
// object's name on the stack.
void C3DDrawList::DrawFlowArrows(int pass)
{
    glPushAttrib(GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_HINT_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glLineWidth(1.2f);
    glColor3ub(0, 0, 0);
    for (const TBucketKey& key : PassKeys(pass))
        for (const TItem* item : GetBucket(key.kind, key.shape))
        {
            CCompObj* comp = item->object ? item->object->m_pComp : nullptr;
            if (!comp || (comp->GetFlags() & kSymbolSkip))
                continue;
            const std::vector<T3DArrow> arrows = FlowArrowsOf(item->GetKind(), comp->GetProps(), SizeOf(*item->object), m_rootExtent);
            if (arrows.empty())
                continue;
            LoadName(comp);
            glPushMatrix();
            glMultMatrixd(item->matrix);
            for (const T3DArrow& arrow : arrows)
                DrawArrow3D(arrow);
            glPopMatrix();
        }
    glPopAttrib();
}

namespace {

// The selection states whose outlines are drawn, each in a colour and width of its own.
constexpr uint32_t kEdgeStates[] = {0, kNodeMultiSelected, 0x4, 0xC, 0x100007};

// The place of a masked flag value in kEdgeStates, which is also the index of its run in
// m_edgeRuns. A value not in the table gives -1 and so no outline.
int EdgeStateSlot(uint32_t state)
{
    for (size_t slot = 0; slot < std::size(kEdgeStates); ++slot)
        if (kEdgeStates[slot] == state)
            return static_cast<int>(slot);
    return -1;
}

// The buckets whose fill pass draws every face of each object's box set, on which its outline
// lies: a pick for names only finds the object by those faces.
const std::array<bool, C3DDrawList::kBucketCount>& BoxSetFilledBuckets()
{
    using P = C3DDrawList;
    static const std::array<bool, P::kBucketCount> filled = [] {
        std::array<bool, P::kBucketCount> t{};
        // Fans, vents and flow sources are missing on purpose: they are drawn as symbols or with
        // open sides, so a pick may hit nothing but their outline.
        for (int pass : {P::kPassBoxes, P::kPassCoolingPipes, P::kPassPorousBlocks, P::kPassRects, P::kPassOpenings,
                         P::kPassRegions})
            for (int bucket : P::GetPassBuckets(pass))
                t[static_cast<size_t>(bucket)] = true;
        return t;
    }();
    return filled;
}

} // namespace

// Sorts the outlines by state in one walk, so the buckets are not searched again for each of the
// five states. The runs hold bare item pointers, so this has to follow Update and come before
// DrawEdges in the same Draw.
void C3DDrawList::CollectEdgeRuns()
{
    static_assert(std::size(kEdgeStates) == kEdgeStateCount);
    for (auto& run : m_edgeRuns)
        run.clear();
    const bool namesOnly = m_cullToPickVolume && m_pick.namesOnly;
    for (int routine = 0; routine < kEdgeCount; ++routine)
        for (const TBucketKey& key : EdgeKeys(routine))
        {
            const bool boxSet = routine == kEdgeVolumetric || routine == kEdgePlanar;
            const bool namedByFaces =
                namesOnly && boxSet && BoxSetFilledBuckets()[static_cast<size_t>(BucketIndex(key.kind, key.shape))];
            // A probe's mark is sized by the zoom, not by its box.
            for (const TItem* item : DrawnBucket(key.kind, key.shape, routine != kEdgeProbes))
            {
                CNodeObj* node = item->GetNode();
                const uint32_t flags = FlagsOf(node);
                const int slot = node ? EdgeStateSlot(flags & kEdgeStateMask) : -1;
                // In a pick for names the faces already find a filled box, so its outline would
                // only repeat the hit. One whose fill is skipped keeps its outline, since nothing
                // else of it can be hit.
                if (slot < 0 || (namedByFaces && (flags & kFillSkip) == 0))
                    continue;
                m_edgeRuns[static_cast<size_t>(slot)].push_back({item, routine});
            }
        }
}

void C3DDrawList::DrawEdges(uint32_t state)
{
    const int slot = EdgeStateSlot(state);
    if (slot < 0)
        return;
    for (const TEdgeRef& ref : m_edgeRuns[static_cast<size_t>(slot)])
        DrawItemEdges(*ref.item, ref.routine);
}

// Draws one outline with its name loaded. The caller has set colour, width and depth range for the
// whole run; an object that needs others restores them before it returns.
void C3DDrawList::DrawItemEdges(const TItem& item, int routine)
{
    CNodeObj* node = item.GetNode();
    const uint32_t flags = FlagsOf(node);
    const bool hot = node == m_owner.GetHotObject();
    const bool boxSet = routine == kEdgeVolumetric || routine == kEdgePlanar;
    // Despite the name this also covers prisms, tetrahedra, pyramids, inclined blocks and probes.
    // Their outlines appear when the object is hot or has one of the bits in 0x2000C, and are
    // otherwise left to the shaded fill.
    const bool curved = !boxSet && routine != kEdgeBaffles && routine != kEdgeSelfDrawing;
    if (curved && !hot && !(flags & 0x2000C))
        return;
    const CPreprocObj& o = *item.object;
    const TPoint3d s = SizeOf(o);
    LoadName(node);
    // Only an object outlined in a colour or width of its own saves the state: a push and pop
    // per object would end the run of lines GL batches, at every one of 10^4 objects.
    const bool wireColour = !hot && (flags & kEdgeStateMask) == 0 && (flags & kNodeWireframe);
    const bool restyled = hot || wireColour;
    if (restyled)
        glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_VIEWPORT_BIT);
    if (hot)
    {
        glColor4fv(m_colours[kColCurrent]);
        // The hot outline moves to the nearest depth range in use, so the lines of a touching
        // neighbour cannot cover it. This is why the push above includes the viewport group.
        if (routine == kEdgeVolumetric)
        {
            glLineWidth(1.2f);
            glDepthRange(0, 0.997);
        }
        else if (routine == kEdgePlanar && o.m_nKind == kKindPPR)
        {
            glLineWidth(1.5f);
        }
    }
    else if (wireColour)
    {
        if (routine == kEdgeVolumetric && o.m_nKind == kKindRES)
            ColourRef(TableColour(230));
        else
            ColourRef(TableColour(GetKindTypeId(o.m_nKind)));
    }
    const auto inObjectAxes = [&](auto&& draw) {
        glPushMatrix();
        glMultMatrixd(item.matrix);
        draw();
        glPopMatrix();
    };
    switch (routine)
    {
    case kEdgeVolumetric:
    case kEdgePlanar: GLDrawBoxSetEdges(o.m_boxSet); break;
    case kEdgeBaffles: inObjectAxes([&] { DrawBaffleEdges(s.x, s.y, s.z); }); break;
    case kEdgeCylinders:
        inObjectAxes([&] {
            glTranslated(s.x / 2, s.y / 2, 0);
            DrawCylinderEdges(s.x / 2, s.y / 2, s.z);
        });
        break;
    case kEdgeDisks:
        inObjectAxes([&] {
            // No height and no shift: the ring lies in the disk's plane, halfway through the thin
            // cylinder its fill draws.
            glTranslated(s.x / 2, s.y / 2, 0);
            DrawCylinderEdges(s.x / 2, s.y / 2, 0);
        });
        break;
    case kEdgePrisms: inObjectAxes([&] { DrawPrismEdges(s.x, s.y, s.z); }); break;
    case kEdgeTetrahedra: inObjectAxes([&] { DrawCornerTetrahedron(s.x, s.y, s.z, true); }); break;
    case kEdgePyramids: inObjectAxes([&] { DrawCornerPyramid(s.x, s.y, s.z, true); }); break;
    case kEdgeCaps: inObjectAxes([&] { DrawDomeEdges(s.x, s.y, s.z); }); break;
    case kEdgeInclined: inObjectAxes([&] { DrawInclinedBlockEdges(s.x, s.y, s.z, item.incline); }); break;
    case kEdgeSelfDrawing:
        if (IRender* render = ParentRender(o.m_pComp))
            inObjectAxes([&] { render->DrawLines(item); });
        break;
    case kEdgeProbes:
    {
        // The fill's formula, so that the wire octahedron lies on the solid one.
        const double d = m_owner.GetDrawZoom() * std::max({m_rootBox.Size(0), m_rootBox.Size(1), m_rootBox.Size(2)}) / 50;
        inObjectAxes([&] {
            const double origin[3] = {0, 0, 0};
            GLDrawWireOctahedronUniform(origin, d);
        });
        break;
    }
    default: break;
    }
    if (restyled)
        glPopAttrib();
}

// Writes the node's description on the top face in its own axes. Without font lists or text
// nothing is drawn, and likewise when ComputeLabelScale finds no scale for the face.
void C3DDrawList::DrawDescription(const TItem& item)
{
    CNodeObj* node = item.GetNode();
    if (!node || node->GetDescription().isEmpty() || !m_fontLists.IsAllocated())
        return;
    QByteArray bytes;
    for (QChar c : node->GetDescription())
    {
        // The glyph lists are numbered by byte, so the text has to be in the one-byte code page. A
        // character outside it, or code 255, becomes a question mark.
        const int b = fx::UnicodeToCp1252(c.unicode());
        bytes.append(static_cast<char>(b < 0 || b == 255 ? '?' : b));
    }
    const CPreprocObj& o = *item.object;
    TPoint3d lo = o.m_frame.ParentToLocal(o.m_box.GetMin());
    TPoint3d hi = o.m_frame.ParentToLocal(o.m_box.GetMax());
    // Corners turned into the object's axes may swap, which makes a component negative; the sizes
    // used to place the text are therefore taken as absolute values.
    const TPoint3d size = hi - lo;
    const double sy = std::fabs(size.y), sz = std::fabs(size.z);
    double a = 0;
    if (!ComputeLabelScale(size, static_cast<int>(bytes.size()), m_fontW, m_fontH, a))
        return;
    // Everything is saved because glListBase changes the list base as well, which the smaller
    // attribute groups used elsewhere do not cover.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    ColourRef(TableColour(2));
    glPushMatrix();
    glMultMatrixd(item.matrix);
    // The baseline sits 0.8 of a line height below the upper edge: with sy = 2, a = 0.5 and a font
    // height of 1 it is at y = 1.6. The lift of 0.01 * a keeps the letters out of the face's
    // plane.
    glTranslated(0, sy - 0.8 * a * m_fontH, sz + 0.01 * a);
    glScaled(a, a, a);
    glListBase(m_fontLists.GetFirst());
    glCallLists(static_cast<GLsizei>(bytes.size()), GL_UNSIGNED_BYTE, bytes.constData());
    glPopMatrix();
    glPopAttrib();
}

// Can be called apart from Draw, so it updates the items and colours itself. It pushes no name, so
// in a selection the caller must already have one on the stack.
void C3DDrawList::DrawRootFrame()
{
    Update();
    ReadColours();
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glColor4fv(m_colours[kColEdges]);
    if (m_rootIsPackage)
    {
        LoadName(m_root);
        GLDrawWireBox(m_rootBox.xmin, m_rootBox.ymin, m_rootBox.zmin, m_rootBox.xmax, m_rootBox.ymax, m_rootBox.zmax);
    }
    else
    {
        // With no package the frame is a small cross at the origin that names no object. Its arms
        // are 5 % of the smallest side: 0.05 for a box of 2 x 1 x 3, and zero for a flat one.
        glLoadName(0);
        const TPoint3d s = m_rootBox.GetSize();
        const double h = 0.05 * std::min({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        glBegin(GL_LINES);
        glVertex3d(-h, 0, 0), glVertex3d(h, 0, 0);
        glVertex3d(0, -h, 0), glVertex3d(0, h, 0);
        glVertex3d(0, 0, -h), glVertex3d(0, 0, h);
        glEnd();
    }
    glPopAttrib();
}

// Root and package zones are left out, as are zones without a grid or whose owner group is
// skipped. The colour tests run from the strongest: current or hot, then a grid without settings,
// then the two kinds of zone with settings.
void C3DDrawList::DrawGridZones()
{
    if (!m_modelData)
        return;
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    for (int32_t i = 0; i < m_modelData->GetZoneCount(); ++i)
    {
        const CPreprocGrid* zone = m_modelData->GetZone(i);
        if (!zone || zone->IsRoot() || zone->IsPackageZone() || !zone->m_pGrid)
            continue;
        CNodeObj* node = zone->m_pGrid->GetOwnerGroup();
        if (!node || (FlagsOf(node) & kSymbolSkip))
            continue;
        LoadName(node);
        if (node == m_current || node == m_owner.GetHotObject())
            glColor4fv(m_colours[kColCurrent]);
        else if (!zone->m_pGrid->HasSettings())
            glColor4fv(m_colours[kColEdges]);
        else if (zone->m_pGrid->IsHtcZone())
            glColor4fv(m_colours[kColZoneKind]);
        else
            glColor4fv(m_colours[kColZone]);
        GLDrawWireBoxDivided(zone->m_box, 0);
    }
    glPopAttrib();
}

// Positions from lo in steps of tile, with hi itself left out: 0 to 2 by 0.5 gives 0, 0.5, 1 and
// 1.5. A range that is empty or reversed gives no lines.
std::vector<double> C3DDrawList::TileLines(double lo, double hi, double tile)
{
    std::vector<double> lines;
    // A tile size from a file that is not positive (or lines past counting) draws no grid:
    // "while z < zmax" would never end.
    if (!(tile > 0) || !std::isfinite(tile) || !std::isfinite(lo) || !std::isfinite(hi) || !((hi - lo) / tile <= 1e5))
        return lines;
    // Each position is computed from k rather than by adding to the last, so rounding errors do
    // not build up across a large room.
    for (int k = 0; lo + k * tile < hi; ++k)
        lines.push_back(lo + k * tile);
    return lines;
}

// Draws the tile grid at the height of the raised floor and of the drop ceiling, for a package
// root with room settings. Each surface counts only when its node stands in the expected place
// among the interior's children and is not hidden.
void C3DDrawList::DrawFloorTiles()
{
    if (!m_rootIsPackage || !m_doc)
        return;
    const auto* room = dynamic_cast<const CRoomSettings*>(m_doc->GetRoomSettings());
    const CPackageObj* package = m_doc->GetPackage();
    const CGroupObj* interior = package ? package->GetInterior() : nullptr;
    if (!room || !interior)
        return;
    const auto child = [interior](int i) -> const CNodeObj* {
        return i < interior->GetChildCount() ? interior->GetChildAt(i) : nullptr;
    };
    std::vector<double> heights;
    int next = 0;
    if (room->HasRaisedFloor)
        if (const CNodeObj* floor = child(0); floor && floor->GetNodeId() == GetRaisedFloorNodeId())
        {
            // The floor node takes child 0 even when hidden, so the ceiling is looked for after it
            // either way.
            next = 1;
            if (!(floor->GetFlags() & kNodeHidden))
                heights.push_back(room->RaisedFloorHeight);
        }
    // The ceiling height is measured from the raised floor: 2.4 above a floor at 0.6 puts the grid
    // at y = 3.0.
    if (room->HasDropCeiling)
        if (const CNodeObj* ceiling = child(next);
            ceiling && ceiling->GetNodeId() == GetDropCeilingNodeId() && !(ceiling->GetFlags() & kNodeHidden))
            heights.push_back(room->DropCeilingHeight + (room->HasRaisedFloor ? room->RaisedFloorHeight : 0));
    if (heights.empty())
        return;
    const TBox3d& b = m_rootBox;
    const std::vector<double> zs = TileLines(b.zmin, b.zmax, room->TileSize);
    const std::vector<double> xs = TileLines(b.xmin, b.xmax, room->TileSize);
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glLoadName(0);
    glColor4fv(m_colours[kColEdges]);
    glBegin(GL_LINES);
    for (double y : heights)
    {
        for (double z : zs)
            glVertex3d(b.xmin, y, z), glVertex3d(b.xmax, y, z);
        for (double x : xs)
            glVertex3d(x, y, b.zmin), glVertex3d(x, y, b.zmax);
    }
    glEnd();
    glPopAttrib();
}

// Uses the frame that Update stored for the current node, so it draws nothing while that node is
// outside the root. The size of the arrows follows the object's assembly in the component and
// library trees, and the whole model elsewhere.
void C3DDrawList::DrawCurrentAxes()
{
    if (!m_doc || !m_current || !m_currentInRoot)
        return;
    const double modelSize = m_doc->GetMaxModelSize();
    double extent = modelSize;
    const int tree = m_doc->GetTreeKind(m_current);
    if (tree == kTreeComponents || tree == kTreeLibrary)
    {
        // The assembly the object belongs to: the child of its tree's root that holds it.
        const CNodeObj* top = m_current;
        // Climbs while there is a grandparent and so stops one level below the root: from root > A
        // > B > current it ends at A. For the root itself it does not move.
        while (top->GetParent() && top->GetParent()->GetParent())
            top = top->GetParent();
        const TPoint3d size = top->GetSize();
        extent = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    }
    const double r = CurrentAxesRadius(extent, modelSize, m_owner.GetDrawViewportHeight(), m_owner.GetDrawZoom());
    const std::vector<TAxisArrow> arrows = CurrentAxesOf(m_currentFrame, m_rootBox, r);
    if (arrows.empty())
        return;
    glPushAttrib(GL_CURRENT_BIT | GL_LIGHTING_BIT);
    // The arrows pick as nothing: the name left over would be some other object's.
    glLoadName(0);
    for (const TAxisArrow& arrow : arrows)
    {
        const int n = arrow.rootAxis;
        ColourRef(arrow.colour);
        const TBox3d& b = arrow.shaft;
        GLDrawCylinderInBox(b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax, n, false);
        const TBox3d& h = arrow.head;
        glPushMatrix();
        if (arrow.direction < 0)
        {
            // Half a turn about a cross axis through the head puts the cone's point at its low end.
            const TPoint3d c = h.GetCenter();
            TPoint3d cross;
            // The axis after n, wrapping from 2 to 0. Being at right angles to the arrow, a half
            // turn about it reverses the cone without moving its box.
            cross[(n + 1) % 3] = 1;
            glTranslated(c.x, c.y, c.z);
            glRotated(180, cross.x, cross.y, cross.z);
            glTranslated(-c.x, -c.y, -c.z);
        }
        GLDrawCylinderInBox(h.xmin, h.ymin, h.zmin, h.xmax, h.ymax, h.zmax, n, true);
        glPopMatrix();
    }
    glPopAttrib();
}

// Gathers the points in root axes, from component shapes first and then from the package's groups
// through Process. The two arguments are stored because Process has no other way to recognise the
// chosen corner.
void C3DDrawList::CollectMeasurePoints(CNodeObj* measure, int measureIndex)
{
    m_measurePoints.clear();
    m_measureObject = measure;
    m_measureIndex = measureIndex;
    for (const auto& item : m_items)
    {
        CCompObj* comp = item->object ? item->object->m_pComp : nullptr;
        const CCompGeom* geom = comp ? comp->GetShape() : nullptr;
        if (!geom || (comp->GetFlags() & kSymbolSkip))
            continue;
        for (int32_t i = 0; i < geom->GetPointCount(); ++i)
        {
            TCompGeomPoint record;
            // A point the shape declines is passed over, yet the others keep their own index i, so
            // the number a pick returns is still the one the shape knows.
            if (geom->GetPoint(i, record))
                m_measurePoints.push_back(
                    {item->object->m_frame.LocalToParent(record.point), comp, comp == measure && i == measureIndex, i});
        }
    }
    // The corners of the package's groups, where the package is the drawn root or lies in it.
    CPackageObj* package = m_doc ? m_doc->GetPackage() : nullptr;
    CGroupObj* interior = package ? package->GetInterior() : nullptr;
    NodeFrame frame;
    if (interior && m_root && GetNodeFrameInAncestor(frame, interior, m_root))
        NodeTraversal(this, true).RunFrom(interior, frame);
}

// Runs while the document is measuring in the select mode; otherwise the list is emptied so that
// no stale points remain.
void C3DDrawList::DrawMeasurePoints()
{
    if (!m_doc || !m_doc->IsMeasuring() || m_doc->GetViewState().GetMouseMode() != CDocViewState::kSelect)
    {
        m_measurePoints.clear();
        return;
    }
    const double zoom = m_owner.GetDrawZoom();
    const CNodeObj* container = m_doc->GetCurrentContainer();
    double s = 0;
    if (m_doc->GetMode() == CFernixDoc::kModeComponents && container)
    {
        const TPoint3d size = container->GetSize();
        // Half the side of a marker: a hundredth of the container's largest side times the zoom,
        // so 2 at zoom 0.5 gives 0.01. The package case takes the model size and divides by 1.3 as
        // well.
        s = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}) / 100 * zoom;
    }
    else if (m_doc->GetMode() == CFernixDoc::kModePackage || m_doc->GetMode() == CFernixDoc::kModeComponents)
    {
        s = m_doc->GetMaxModelSize() / 100 * zoom / 1.3;
    }
    CollectMeasurePoints(m_measureObject, m_measureIndex);
    // Far to near in eye space, so the blended markers overlap in order.
    double mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    // The eye-space z from the third row of the column-major matrix. The translation is left out,
    // being equal for all points. Eye z grows towards the viewer, so ascending order is far to
    // near.
    const auto depth = [&mv](const TMeasurePoint& p) { return mv[2] * p.point.x + mv[6] * p.point.y + mv[10] * p.point.z; };
    std::stable_sort(m_measurePoints.begin(), m_measurePoints.end(),
                     [&depth](const TMeasurePoint& a, const TMeasurePoint& b) { return depth(a) < depth(b); });

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT | GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POINT_SMOOTH);
    glPointSize(7);
    // Every point is a box no one sees but a pick finds, named by its object and index.
    glColor4ub(0, 0, 0, 0);
    for (const TMeasurePoint& p : m_measurePoints)
    {
        if (p.chosen)
            continue;
        LoadName(p.node);
        // A second name above the object's, so a hit carries the pair of object and point index.
        // It must be popped before the next LoadName, which would otherwise overwrite the index
        // instead of the object.
        glPushName(static_cast<GLuint>(p.index));
        GLDrawBox(p.point.x - s, p.point.y - s, p.point.z - s, p.point.x + s, p.point.y + s, p.point.z + s);
        glPopName();
    }
    s *= 1.01;
    // The three-component colour brings alpha back to full, so the chosen point is visible under
    // the blending that hides the others.
    glColor3ub(0, 0, 255);
    for (const TMeasurePoint& p : m_measurePoints)
    {
        if (!p.chosen)
            continue;
        LoadName(p.node);
        glPushName(static_cast<GLuint>(p.index));
        DrawSphere(p.point.x, p.point.y, p.point.z, 2 * s, 8);
        glPopName();
    }
    glPopAttrib();
}

// Called by the traversal that CollectMeasurePoints starts. Depth 0 is the interior itself, whose
// corners are not offered. The corner number 0-7 serves as the point's index, and the result is
// true whether or not the node gave points.
bool C3DDrawList::Process(const TNodeVisit& visit)
{
    CGroupObj* group = visit.node ? visit.node->AsGroupObj() : nullptr;
    if (visit.depth == 0 || !group || (group->GetFlags() & kSymbolSkip))
        return true;
    for (int32_t corner = 0; corner < 8; ++corner)
    {
        TPoint3d p;
        if (group->GetBoxPoint(corner, p))
            m_measurePoints.push_back(
                {visit.frame.LocalToParent(p), group, group == m_measureObject && corner == m_measureIndex, corner});
    }
    return true;
}

// ---- GL resources ------------------------------------------------------------------------------

void C3DDrawList::CreateGLResources()
{
    // Needs the view's GL context to be current. The kind and font lists are made when not yet
    // allocated, so calling again does no harm but does not refresh their colours or font either.
    m_fan.CreateGLResources();
    m_vent.CreateGLResources();
    if (!m_kindLists.IsAllocated() && m_kindLists.Allocate(kKindCount))
        for (int k = 0; k < kKindCount; ++k)
        {
            glNewList(m_kindLists[k], GL_COMPILE);
            ColourRef(TableColour(GetKindTypeId(k)));
            glEndList();
        }
    if (!m_fontLists.IsAllocated() && m_fontLists.Allocate(256))
    {
        const QFont* font = AppFont(4);
        std::vector<TGlyphMetrics> metrics;
        BuildGlyphLists(font ? *font : QFont(), m_fontLists.GetFirst(), 0, 255, 0.01, &metrics);
        m_fontW = 0;
        // Start values beyond any real glyph, so the first one replaces them. Width and height
        // come from the first 128 characters alone: a top of 0.75 and a bottom of -0.25 give a
        // height of 1.0, which ComputeLabelScale and the label's position use.
        float top = -100, bottom = 100;
        for (int c = 0; c < 128; ++c)
        {
            const TGlyphMetrics& m = metrics[static_cast<size_t>(c)];
            m_fontW = std::max(m_fontW, m.advance);
            top = std::max(top, m.blackHeight);
            bottom = std::min(bottom, m.originY);
        }
        m_fontH = top - bottom;
    }
}

// The context that made the lists must be current here too. Drawing without the lists remains
// possible: CallKindList then sets colours directly and DrawDescription leaves the labels out.
void C3DDrawList::ReleaseGLResources()
{
    m_fan.ReleaseGLResources();
    m_vent.ReleaseGLResources();
    m_kindLists.Free();
    m_fontLists.Free();
}
