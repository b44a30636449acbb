// CRefPoints: the project's reference point, kept in the project file, and the state of the
// distance measurement (its two points and the object the end point follows), kept only in undo
// snapshots.
#pragma once

#include "foundation/BoxGeometry.h"
#include "platform/RuntimeClass.h"

#include <cstdint>

class CDocFacade;
class CNodeObj;
struct NodeFrame;

class CRefPoints : public CObject
{
    FX_DECLARE_SERIAL(CRefPoints)

public:
    static constexpr uint32_t kSchema = 0;

    CRefPoints() = default;
    explicit CRefPoints(CObject* document) : m_pDocument(document) {}

    // Only the reference point; a newer schema is refused (bad schema).
    void Serialize(CArchive& ar) override;

    // The measurement as an undo snapshot keeps it: start, end, the fixed-start switch, the
    // attached object as an object reference of the archive, and its point index.
    void SaveMeasureState(CArchive& ar) const;
    void LoadMeasureState(CArchive& ar);

    // End minus start, and its length.
    void GetMeasureVector(TPoint3d& vector, double& length) const;
    // Detaches the end point and puts it onto the start point.
    void ResetMeasure();
    void SetMeasureStart(const TPoint3d& point) { m_measureStart = point; }
    // The end point onto a reference point of an object (a point of a component's shape, a box
    // corner of any other node), in the current container's coordinates; index -1 uses the object
    // and point attached before. Unless keepStart or the fixed-start switch is set, the old end
    // point first becomes the start. Nothing changes when the object has no such point.
    void AttachMeasureEnd(CNodeObj* object, int32_t pointIndex, bool keepStart);
    // The end point at start + distance. An attached object is moved there as the current object
    // (one undoable change): 1 when it moved, 0 when it could not; 1 without an object.
    int32_t SetMeasureDistance(const TPoint3d& distance);

    CObject* GetDocument() const { return m_pDocument; }
    void SetDocument(CObject* document) { m_pDocument = document; }

    TPoint3d m_refPoint;
    TPoint3d m_measureStart;
    TPoint3d m_measureEnd;
    int32_t m_bFixedStart = 1;              // 0: a new end point first moves the old one into the start
    CNodeObj* m_pAttachedObject = nullptr;  // not owned; the end point follows its point
    int32_t m_nAttachedPoint = -1;          // -1 none

private:
    CDocFacade* GetDocFacade() const;
    // The attached point and the object's frame, both in the current container.
    bool GetAttachedPoint(CDocFacade& doc, TPoint3d& point, NodeFrame& frame) const;

    CObject* m_pDocument = nullptr; // not owned
};
