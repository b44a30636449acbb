// C2DDrawList: the model as one plan view draws it. From the document's preprocessed model it
// builds draw items in view coordinates, sorted by depth, draws them through the view's world
// context with the kind colours or the objects' own looks, and answers the view's picking
// questions: the object under a point (topmost first), the objects in a rectangle, and the
// characteristic point under the cursor while measuring.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeTraversal.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QColor>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class C2DWorldDC;
class CFernixDoc;
class CNodeObj;
class CPreprocModelData;
class CPreprocObj;
class CTexture;
class IPreprocModelData;

// What the draw list needs of its view.
class I2DDrawListOwner
{
public:
    virtual CFernixDoc* GetDrawDocument() const = 0;
    // Model coordinates to view coordinates (x right, y up, z the depth).
    virtual const NodeFrame& GetViewFrame() const = 0;
    virtual void InvalidateView() = 0;
    // The device's pixels per inch (the probe and measure discs are given in millimetres).
    virtual int GetLogPixelsX() const { return 96; }
    virtual int GetLogPixelsY() const { return 96; }

protected:
    virtual ~I2DDrawListOwner() = default;
};

class CModelProps;

// The flow direction's sign (-1, 0, +1) of fans, ducts and flow sources; 0 for every other kind.
int FlowSignOf(const CModelProps* props, int32_t kind);
// The local axis (0-2) of a porous block's main flow for its resistance mode (0 library, 1 custom
// filter); -1 for another mode or another kind.
int MainFlowAxisOf(const CModelProps* props);

// One drawn object, or one box of an object's box set.
struct C2DDrawItem
{
    TBox3d box;       // view coordinates
    NodeFrame frame;  // object to view
    fx::RefPtr<CPreprocObj> object;
    int32_t flowSign = 0;
    uint32_t colour = 0; // 0x00BBGGRR, with 0x02000000 marking no fill in the kind colours
    CTexture* texture = nullptr;
    bool noFill = false;
    double incline = 0;
    int32_t zoneDepth = 0; // nesting depth of the grid zone the object lies in
    std::vector<TBox3d> boxes;
    std::vector<std::pair<TPoint3d, TPoint3d>> segments;

    CNodeObj* GetNode() const;
    int32_t GetShapeIndex() const;
    int32_t GetKindIndex() const;
};

// A measuring candidate: a point and its index among the object's points or the box corners.
struct TPointRecord
{
    TPoint3d point;
    TPoint3d second;
    int32_t index = -1;
};

class C2DDrawList : public INodeProcessor
{
public:
    static constexpr int kKindCount = 28;
    static constexpr uint32_t kNoFillMarker = 0x02000000;
    static constexpr uint32_t kExcludedFlags = 0x100003; // disabled, hidden or generated: not drawn

    explicit C2DDrawList(I2DDrawListOwner& owner);
    ~C2DDrawList() override;
    C2DDrawList(const C2DDrawList&) = delete;
    C2DDrawList& operator=(const C2DDrawList&) = delete;

    void Reset();
    // Document, items (rebuilt only when the model data changed), current object, simplified drawing.
    void Refresh();
    void BuildItems();
    void UpdateCurrentObject();
    void Draw(C2DWorldDC& dc, bool noHighlight, bool faded, int pass);
    CNodeObj* HitTest(const C2DWorldDC& dc, QPoint point);
    void CollectInRect(const C2DWorldDC& dc, const QRect& rect, std::vector<CNodeObj*>& out);

    // ---- State the view reads -----------------------------------------------------------------------
    const std::vector<std::unique_ptr<C2DDrawItem>>& GetItems() const { return m_items; }
    CNodeObj* GetContainer() const { return m_container; }
    const TBox3d& GetContainerBox() const { return m_containerBox; }
    bool IsContainerPackage() const { return m_containerIsPackage; }
    CNodeObj* GetCurrentObject() const { return m_currentObject; }
    const NodeFrame& GetCurrentFrame() const { return m_currentFrame; }
    const TBox3d& GetCurrentBox() const { return m_currentBox; }
    CNodeObj* GetHoveredObject() const { return m_hovered; }
    CNodeObj* GetMeasureObject() const { return m_measureObject; }
    int32_t GetMeasurePoint() const { return m_measurePoint; }
    double GetArrowLength() const { return m_arrowLength; }
    bool IsSimplifiedDrawing() const { return m_simplified; }
    void SetSimplifiedDrawing(bool on) { m_simplified = on; }
    CPreprocModelData* GetModelData() const { return m_modelData; }
    I2DDrawListOwner& GetOwner() const { return m_owner; }

    // ---- Colours of the draw in progress ------------------------------------------------------------
    uint32_t GetKindColour(int kind) const { return m_kindColours[static_cast<size_t>(kind)]; }
    QColor GetKindPenColour(int kind) const { return m_kindPens[static_cast<size_t>(kind)]; }
    bool IsKindFilled(int kind) const { return m_kindFilled[static_cast<size_t>(kind)]; }
    QColor GetOutlinePenColour() const { return m_outlinePen; }
    C2DWorldDC* GetWorldDC() const { return m_dc; }

    // INodeProcessor: the package's group corners while measuring.
    bool Process(const TNodeVisit& visit) override;

    // Drawing of one item by its shape and kind (DrawItemRenderers.cpp).
    void DrawItem(C2DDrawItem& item);
    // The vias of the layered board an item lies in, seen along the board's thickness.
    void DrawBoardVias(const C2DDrawItem& item);
    void DrawBoardTraces(const C2DDrawItem& item);
    void DrawTileGrid();

private:
    void SortItems(double tolerance);
    void DrawItems(int pass);
    void DrawGridZones();
    void DrawMeasurePoints();
    bool PickNearestPoint();
    void AppendObjectPoints(const C2DDrawItem& item, bool onlyMeasurePoint);
    void PrepareColours(bool faded);
    void ResolveLook(C2DDrawItem& item, bool faded);
    TBox3d ToView(const TBox3d& box) const;
    TPoint3d ToView(const TPoint3d& p) const;
    bool IsExcluded(const CNodeObj* node) const;
    bool IsMeasuring() const;
    bool IsHovering() const;

    I2DDrawListOwner& m_owner;
    CFernixDoc* m_doc = nullptr;
    CPreprocModelData* m_builtData = nullptr;
    int32_t m_builtStamp = 0;
    bool m_builtCutsPending = false;
    CPreprocModelData* m_modelData = nullptr;
    CNodeObj* m_container = nullptr;
    TBox3d m_containerBox;
    bool m_containerIsPackage = false;
    CNodeObj* m_currentObject = nullptr;
    NodeFrame m_currentFrame;
    TBox3d m_currentBox;
    std::vector<std::unique_ptr<C2DDrawItem>> m_items;
    double m_arrowLength = 8.0;
    std::vector<TPointRecord> m_points;
    bool m_collectAllCorners = false;
    TBox3d m_pickBox;
    bool m_simplified = false;
    CNodeObj* m_measureObject = nullptr;
    int32_t m_measurePoint = -1;
    CNodeObj* m_hovered = nullptr;
    C2DWorldDC* m_dc = nullptr;
    bool m_noHighlight = false;
    std::array<uint32_t, kKindCount> m_kindColours{};
    std::array<QColor, kKindCount> m_kindPens{};
    std::array<bool, kKindCount> m_kindFilled{};
    QColor m_outlinePen, m_zonePen, m_markedZonePen, m_highlightPen, m_multiPen;
};

// Whether an item goes before another in drawing order: stable by maximum depth, neighbours within
// the tolerance one group, then non-rectangles first and enclosing zones first.
void SortDrawItemsByDepth(std::vector<std::unique_ptr<C2DDrawItem>>& items, double tolerance);
// A colour of the table (0x00BBGGRR) as a Qt colour.
QColor ColorOfRef(uint32_t colour);
// The classic flow arrow at p along v (shape A ends at p, shape B leaves it).
void Draw2DArrow(C2DWorldDC& dc, const TPoint2d& p, const TPoint2d& v, bool outgoing);
