// The view manipulators: a drag in a view that moves or resizes the current object, or moves the
// selected grid line. The document makes one when the drag starts (BeginManipulation), the view
// feeds it the cursor's movement, and its end keeps or drops the whole drag as one undo step.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/BoxGeometry.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/ObjBase.h"

#include <cstdint>
#include <memory>

class CDocEditScope;
class CFernixDoc;
class CGroupObj;
class CNodeObj;
class CPackageObj;

class CDocManipulator
{
public:
    explicit CDocManipulator(CFernixDoc& doc) : m_doc(doc) {}
    virtual ~CDocManipulator();
    CDocManipulator(const CDocManipulator&) = delete;
    CDocManipulator& operator=(const CDocManipulator&) = delete;

    // The drag starts: the point is the direction vector of the drag (see BeginManipulation).
    // False when nothing can be dragged; nothing then changed.
    virtual bool Start(const TPoint3d& point) = 0;
    // The cursor moved: the vector from where the drag started, in the container's coordinates.
    virtual void Drag(const TPoint3d& point) = 0;
    // The drag ends: kept as one undo step (commit and confirmed) or taken back. True when kept.
    virtual bool End(bool commit) = 0;

    bool IsActive() const { return m_active != 0; }
    // The view's extent in model units, which the snapping radius scales with (0: the model's).
    void SetViewSize(double size) { m_viewSize = size; }
    double GetViewSize() const { return m_viewSize; }

protected:
    CFernixDoc& m_doc;
    int32_t m_active = 0;
    double m_viewSize = 0.0;
};

// Moves or resizes the current node inside the current container, snapping to the other objects'
// faces, to the project's snap grid or to a fifth of a floor tile.
class CCurObjManipulator : public CDocManipulator
{
public:
    using CDocManipulator::CDocManipulator;
    ~CCurObjManipulator() override;

    // What every drag of the current object sets up; false without a current node.
    bool Start(const TPoint3d& direction) override;

    CNodeObj* GetNode() const { return m_node.Get(); }
    double GetSnapRadius() const { return m_snapRadius; }
    double GetDefaultStep() const { return m_defaultStep; }
    const TDoubleArray& GetOwnLines(int axis) const { return m_ownLines[axis]; }
    const TDoubleArray& GetOtherLines(int axis) const { return m_otherLines[axis]; }

protected:
    // Opens the change: the object library's when the node lies there, else the document's.
    void OpenChange();
    // With commit the history records the node and the change is kept; notified either way.
    bool Finish(bool commit);
    // The drag is kept only when the user confirms it (when the preference asks).
    bool Confirmed(bool commit) const;
    // The step a coordinate rounds to along the container axis: the snap step or the default.
    double StepAlong(int axis) const;

    fx::RefPtr<CNodeObj> m_node;
    CGroupObj* m_container = nullptr;
    NodeFrame m_startFrame;       // in the parent
    TPoint3d m_startSize;
    NodeFrame m_frameInContainer; // at the start
    TPoint3d m_direction;         // container axes
    TPoint3d m_localDirection;    // the node's axes
    TBox3d m_box;                 // the node's box in the container at the start
    TBox3d m_limits;              // what the containers leave the node, in the container
    bool m_snapToAnchorLines = false;
    bool m_snapToGrid = false;
    TPoint3d m_snapSteps;
    TDoubleArray m_ownLines[3];
    TDoubleArray m_otherLines[3];
    double m_snapRadius = 0.0;
    double m_defaultStep = 0.0;
    bool m_floorTile = false;
    double m_tileSize = 0.0; // 0 without a usable tile grid

private:
    void CollectLines();
    std::unique_ptr<CDocEditScope> m_change;
};

class CCurObjManipulator_Pos : public CCurObjManipulator
{
public:
    using CCurObjManipulator::CCurObjManipulator;
    bool Start(const TPoint3d& direction) override;
    void Drag(const TPoint3d& movement) override;
    bool End(bool commit) override;

private:
    // The movement along one container axis after snapping.
    double Snapped(int axis, double d) const;
};

class CCurObjManipulator_Size : public CCurObjManipulator
{
public:
    using CCurObjManipulator::CCurObjManipulator;
    bool Start(const TPoint3d& direction) override;
    void Drag(const TPoint3d& movement) override;
    bool End(bool commit) override;
    // Shift held at the start: a resized room moves its contents with its upper faces.
    void SetKeepContents(bool keep) { m_keepContents = keep; }

private:
    // The dragged face's new coordinate along a container axis.
    double SnapFace(int axis, double coordinate) const;
    void DragPackage(const TPoint3d& size);
    void RestoreStart();

    bool m_resizingPackage = false;
    bool m_keepContents = false;
    CPackageObj* m_package = nullptr;
    TPoint3d m_minPackageSize;
    TGrowArray<NodeFrame> m_contentsFrames;
};

// Drags the selected grid line of the main grid along its axis in steps.
class CGridLineManipulator : public CDocManipulator
{
public:
    // Without stepping a line lands on a multiple of this.
    static constexpr double kDefaultStep = 0.00001;

    using CDocManipulator::CDocManipulator;
    ~CGridLineManipulator() override;
    bool Start(const TPoint3d& point) override;
    void Drag(const TPoint3d& values) override;
    bool End(bool commit) override;

private:
    int32_t m_axis = -1;
    double m_startCoordinate = 0.0;
    double m_step = kDefaultStep;
    std::unique_ptr<CDocEditScope> m_change;
};
