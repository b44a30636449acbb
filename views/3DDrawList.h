// C3DDrawList: the document's preprocessed model as the 3-D view draws it. Objects are filed once
// per rebuild into buckets by kind and shape; each fill pass walks its own buckets, chooses each
// object's look (the kind's colour set once per run, the object's own colour, or a face painter),
// and draws its geometry under its picking name. Outlines by selection state, the highlight
// overlay, labels, grid-zone frames, the tile grid, the current object's axes and the measure
// points follow. What each pass draws, and with which look, is also available as data.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeTraversal.h"
#include "model/tree/ObjBase.h"
#include "views/BoxFacePainters.h"
#include "views/Camera3D.h"
#include "views/GLDrawable.h"
#include "views/GLGadgets.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CCompObj;
class CFernixDoc;
class CNodeObj;
class CTexture;
class CPickNames;
class CPreprocModelData;
class CPreprocObj;

// What the draw list needs of its view.
class I3DDrawListOwner
{
public:
    virtual CFernixDoc* GetDrawDocument() const = 0;
    virtual CPickNames& GetPickNames() = 0;
    virtual double GetDrawZoom() const = 0;
    virtual int GetDrawViewportHeight() const = 0;
    // The object under the cursor, outlined in the current object's colour.
    virtual CNodeObj* GetHotObject() const = 0;

protected:
    virtual ~I3DDrawListOwner() = default;
};

class C3DDrawList : public IGLResListener, public INodeProcessor
{
public:
    static constexpr int kKindCount = 28;
    static constexpr int kShapeCount = 13;
    static constexpr int kBucketCount = kKindCount * kShapeCount;
    static constexpr uint32_t kFillSkip = 0x1 | 0x2 | 0x20000 | 0x100000;
    static constexpr uint32_t kSymbolSkip = 0x1 | 0x2 | 0x100000;

    enum EPass : int {
        kPassBoxes, kPassCylinders, kPassPrisms, kPassTetrahedra, kPassPyramids, kPassCaps, kPassProbes,
        kPassFans, kPassCoolingPipes, kPassPorousBlocks, kPassFlowSources, kPassDisks, kPassInclined,
        kPassSelfDrawing, kPassRects, kPassVents, kPassOpenings, kPassRegions, kPassBaffles, kPassCount
    };

    struct TItem
    {
        fx::RefPtr<CPreprocObj> object;
        double matrix[16] = {};
        int32_t flowSign = 0;
        double incline = 0;

        CNodeObj* GetNode() const;
        int32_t GetKind() const;
        int32_t GetShape() const;
    };

    // How an object of a fill pass gets its colour. Cylinders and disks take a whole-object
    // texture themselves (kLookShapeTexture, its colour kept for when it cannot be bound).
    enum ELook : int {
        kLookKindColour, kLookColour, kLookSolidPainter, kLookFacedPainter, kLookHitTester, kLookNone, kLookShapeTexture
    };
    struct TDrawStep
    {
        const TItem* item = nullptr;
        ELook look = kLookKindColour;
        uint32_t colour = 0;     // kLookColour, kLookShapeTexture: 0x00BBGGRR
        CTexture* texture = nullptr; // kLookShapeTexture
        int32_t mapping = 0;
        bool callsKindList = false; // the kind's colour list is called before this object
    };

    struct TMeasurePoint
    {
        TPoint3d point;
        CNodeObj* node = nullptr;
        bool chosen = false;
        int32_t index = -1;
    };

    explicit C3DDrawList(I3DDrawListOwner& owner);
    ~C3DDrawList() override;
    C3DDrawList(const C3DDrawList&) = delete;
    C3DDrawList& operator=(const C3DDrawList&) = delete;

    // Takes the document, rebuilds when the model data or its stamp changed, and refreshes the
    // current object's frame and box.
    void Update();
    bool Rebuild();
    void Clear();
    void ClearItems();
    const TBox3d& GetRootBox() const { return m_rootBox; }
    // The largest absolute extent of the root box (the size textures and flow arrows follow).
    double GetRootExtent() const { return m_rootExtent; }
    CNodeObj* GetRoot() const { return m_root; }
    bool IsRootPackage() const { return m_rootIsPackage; }
    int GetRebuildCount() const { return m_rebuilds; }
    const std::vector<std::unique_ptr<TItem>>& GetItems() const { return m_items; }
    // The objects filed under (kind, shape); shape 4 is filed as 1.
    static int BucketIndex(int kind, int shape);
    const std::vector<TItem*>& GetBucket(int kind, int shape) const;
    // The buckets a fill pass walks, in order, as kind * 13 + shape.
    static std::vector<int> GetPassBuckets(int pass);
    // The fill passes in drawing order, and those of the highlight overlay.
    static const std::vector<int>& GetFillOrder();
    static const std::vector<int>& GetOverlayOrder();
    // The tile grid's lines from lo up to below hi; none for a tile size that is not positive
    // and finite or that would give more than 10^5 lines.
    static std::vector<double> TileLines(double lo, double hi, double tile);
    // The buckets some outline routine walks.
    static std::vector<int> GetEdgeBuckets();
    // The objects a fill pass draws now, each with its look.
    std::vector<TDrawStep> PlanPass(int pass) const;
    // While an object is highlighted every pass draws it alone, without its own look; a face
    // (0-5) limits box-set faces to that one, -1 is the whole object.
    void SetHighlight(CNodeObj* node, int face);
    // Face names for every face (the look of every object is then the hit tester).
    void SetFacePicking(int mode) { m_facePicking = mode; }

    // ---- Picking -------------------------------------------------------------------------------
    // One pick, a point or every region of a rubber band: the scene's projection before the pick
    // matrix narrows it, and the viewport. The boxes are projected into the window once for a
    // camera and a rebuild; each selection pass then sends GL only the objects whose boxes can
    // reach its region, given in viewport pixels (GL's, y up). Only the box counts, so objects
    // behind others are named.
    // A pick for names only (a rubber band) leaves out the outlines its faces already name.
    void BeginPick(const double projection[16], const int viewport[4], bool namesOnly);
    void SetPickRegion(double x0, double y0, double x1, double y1);
    void EndPick();

    // ---- Drawing (a context current) -----------------------------------------------------------
    void Draw(int facePicking, CNodeObj* highlight, int highlightFace, CNodeObj* measure, int measureIndex);
    void DrawRootFrame();
    void DrawGridZones();
    void CreateGLResources() override;
    void ReleaseGLResources() override;
    bool HasGLResources() const { return m_kindLists.IsAllocated(); }
    const TGLDisplayLists& GetKindLists() const { return m_kindLists; }
    const TGLDisplayLists& GetFontLists() const { return m_fontLists; }
    float GetFontCellWidth() const { return m_fontW; }
    float GetFontHeight() const { return m_fontH; }

    // INodeProcessor: group corners for the measure points.
    bool Process(const TNodeVisit& visit) override;

    // ---- Draw-call state the passes read ---------------------------------------------------------
    CNodeObj* GetHighlight() const { return m_highlight; }
    uint32_t GetFaceMask() const { return m_faceMask; }
    // The points of the last draw while measuring, far to near in eye space.
    const std::vector<TMeasurePoint>& GetMeasurePoints() const { return m_measurePoints; }

private:
    void ReadColours();
    // Picks the painter, texture or colour for one object of the pass.
    void ChooseLook(int pass, TDrawStep& step) const;
    void ApplyLook(const TDrawStep& step);
    void EndLook(const TDrawStep& step);
    void RunPass(int pass);
    void DrawObject(int pass, const TDrawStep& step);
    void DrawFlowSourceFaces(const TItem& item, bool custom);
    void DrawFlowArrows(int pass);
    // The outlines to draw, filed by selection state in one walk over the buckets; then those of
    // one state, in routine and bucket order.
    void CollectEdgeRuns();
    void DrawEdges(uint32_t state);
    void DrawItemEdges(const TItem& item, int routine);
    void DrawDescription(const TItem& item);
    void DrawFloorTiles();
    // The traces of the board whose body (or precise outline) the part draws; in its axes, where
    // matrix (the part's) is null, else moved into them only when there are traces.
    void DrawBoardTraces(const CCompObj* part, const double* matrix) const;
    void DrawCurrentAxes();
    void DrawMeasurePoints();
    // The objects' shape points and the corners of the package's groups, in root coordinates;
    // the chosen one is the measure object's point of that index.
    void CollectMeasurePoints(CNodeObj* measure, int measureIndex);
    void LoadName(CNodeObj* node);
    void CallKindList(int kind);
    // The objects of a bucket a pass sends to GL: while selecting, those whose boxes can reach the
    // pick region, unless the pass draws what reaches past the box (not cullable).
    const std::vector<TItem*>& DrawnBucket(int kind, int shape, bool cullable) const;
    // The window bounds of every bucket's boxes under the scene's projection and modelview,
    // unless they were projected for the same ones and items already.
    void ProjectPickBounds();
    // Files the objects whose boxes can reach the region by bucket, once per selection pass.
    void CullBucketsToRegion();

    I3DDrawListOwner& m_owner;
    CFernixDoc* m_doc = nullptr;
    CPreprocModelData* m_modelData = nullptr;
    int32_t m_stamp = 0;
    bool m_cutsPending = false;
    CNodeObj* m_root = nullptr;
    TBox3d m_rootBox;
    double m_rootExtent = 0;
    bool m_rootIsPackage = false;
    CNodeObj* m_current = nullptr;
    bool m_currentInRoot = false;
    NodeFrame m_currentFrame;
    TBox3d m_currentBox;
    int m_facePicking = 0;
    CNodeObj* m_highlight = nullptr;
    int m_highlightFace = -1;
    uint32_t m_faceMask = 0xFFFFFFFF;
    CBoxFaceHitTester m_hitTester;
    CSolidBoxFacePainter m_solidPainter;
    CFacedBoxFacePainter m_facedPainter;
    C3DPainter* m_painter = nullptr;
    bool m_shapeTextured = false; // the cylinder of the current step has its texture bound
    float m_colours[6][4] = {};
    TGLDisplayLists m_kindLists;
    // The outline glyphs of the labels (codes 0-254) and their largest advance and height.
    TGLDisplayLists m_fontLists;
    float m_fontW = 0;
    float m_fontH = 0;
    TGLFanGadget m_fan;
    TGLVentGadget m_vent;
    std::vector<std::unique_ptr<TItem>> m_items;
    std::array<std::vector<TItem*>, kBucketCount> m_buckets;
    std::vector<TMeasurePoint> m_measurePoints;
    CNodeObj* m_measureObject = nullptr;
    int m_measureIndex = -1;
    int m_rebuilds = 0;
    bool m_selecting = false; // a GL_SELECT pass: no looks, no lighting
    bool m_cullToPickVolume = false;
    struct TEdgeRef
    {
        const TItem* item;
        int routine;
    };
    static constexpr int kEdgeStateCount = 5;
    std::array<std::vector<TEdgeRef>, kEdgeStateCount> m_edgeRuns;
    struct TPickState
    {
        bool active = false;
        bool namesOnly = false;
        bool regionSet = false;
        double projection[16] = {};
        int viewport[4] = {};
        double region[4] = {};      // x0, y0, x1, y1
    };
    TPickState m_pick;
    // What the window bounds below were projected for; they hold from pick to pick until the
    // camera, the viewport or the items change.
    struct TProjectedFor
    {
        bool valid = false;
        int rebuild = 0;
        double clip[16] = {};
        int viewport[4] = {};
    };
    TProjectedFor m_projectedFor;
    // While picking: the window bounds of each bucket's boxes, in bucket order, and the objects
    // of each bucket that can reach the region of the selection pass.
    std::array<std::vector<TWindowBounds>, kBucketCount> m_pickBounds;
    std::array<std::vector<TItem*>, kBucketCount> m_pickBuckets;
};
