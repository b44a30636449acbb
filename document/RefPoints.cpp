/*
 * Keeps a stored reference point and a measurement between a start and an end point, where the end
 * can be attached to a numbered point of a model node. GetAttachedPoint turns that attachment into
 * coordinates of the document's current container, and both attaching and setting a distance go
 * through it. Setting a distance moves the attached node, not just the end point. Serialize covers
 * the reference point alone; the measurement travels through SaveMeasureState and
 * LoadMeasureState, whose orders must match.
 */
#include "document/RefPoints.h"

#include "foundation/ArchiveHelpers.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <utility>

namespace {

// A reference point of the object in its own axes: a component's shape points, the box corners of
// any other node.
bool GetObjectPoint(const CNodeObj& object, int32_t index, TPoint3d& point)
{
    if (const CCompObj* comp = object.AsCompObj()) {
        TCompGeomPoint record;
        // A component without a shape has no points; it does not fall back to its box corners.
        if (!comp->GetShape() || !comp->GetShape()->GetPoint(index, record))
            return false;
        point = record.point;
        return true;
    }
    return object.GetBoxPoint(index, point);
}

} // namespace

FX_IMPLEMENT_SERIAL(CRefPoints, CObject, VERSIONABLE_SCHEMA | CRefPoints::kSchema)

void CRefPoints::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WritePoint3d(ar, m_refPoint);
        return;
    }
    m_pDocument = ar.m_pDocument;
    CheckArchiveSchema(ar, kSchema);
    ReadPoint3d(ar, m_refPoint);
}

void CRefPoints::SaveMeasureState(CArchive& ar) const
{
    WritePoint3d(ar, m_measureStart);
    WritePoint3d(ar, m_measureEnd);
    ar << m_bFixedStart;
    ar.WriteObject(m_pAttachedObject);
    ar << m_nAttachedPoint;
}

void CRefPoints::LoadMeasureState(CArchive& ar)
{
    ReadPoint3d(ar, m_measureStart);
    ReadPoint3d(ar, m_measureEnd);
    ar >> m_bFixedStart;
    m_pAttachedObject = ReadObjectOf<CNodeObj>(ar);
    ar >> m_nAttachedPoint;
}

void CRefPoints::GetMeasureVector(TPoint3d& vector, double& length) const
{
    vector = m_measureEnd - m_measureStart;
    length = vector.Length();
}

void CRefPoints::ResetMeasure()
{
    // The start point and its fixed flag stay, so the measured length becomes zero at the present
    // start.
    m_pAttachedObject = nullptr;
    m_nAttachedPoint = -1;
    m_measureEnd = m_measureStart;
}

CDocFacade* CRefPoints::GetDocFacade() const
{
    // A null document, or one that is no CDocFacade, falls back to the active one. That may be
    // null too, so callers test the result.
    if (auto* doc = dynamic_cast<CDocFacade*>(m_pDocument))
        return doc;
    return CDocFacade::GetActive();
}

bool CRefPoints::GetAttachedPoint(CDocFacade& doc, TPoint3d& point, NodeFrame& frame) const
{
    TPoint3d local;
    if (!m_pAttachedObject || !GetObjectPoint(*m_pAttachedObject, m_nAttachedPoint, local))
        return false;
    // Fails when no frame relative to the current container can be had. The frame is also handed
    // to the caller, which can shift it to move the node.
    if (!GetNodeFrameInAncestor(frame, m_pAttachedObject, doc.GetCurrentContainer()))
        return false;
    point = frame.LocalToParent(local);
    return true;
}

void CRefPoints::AttachMeasureEnd(CNodeObj* object, int32_t pointIndex, bool keepStart)
{
    // Index -1 means the present attachment, whatever object was passed, and resolves its point
    // again, for instance after the node has moved.
    if (pointIndex == -1) {
        object = m_pAttachedObject;
        pointIndex = m_nAttachedPoint;
    }
    CDocFacade* doc = GetDocFacade();
    if (!object || !doc)
        return;
    // Resolve against the candidate first, so an object without that point changes nothing.
    CNodeObj* const previousObject = std::exchange(m_pAttachedObject, object);
    const int32_t previousPoint = std::exchange(m_nAttachedPoint, pointIndex);
    TPoint3d point;
    NodeFrame frame;
    if (!GetAttachedPoint(*doc, point, frame)) {
        m_pAttachedObject = previousObject;
        m_nAttachedPoint = previousPoint;
        return;
    }
    // Measurements chain: with the end at (1,0,0), attaching to (1,2,0) makes (1,0,0) the start
    // and the length 2. The start must take the old end before that is overwritten.
    if (!keepStart && !m_bFixedStart)
        m_measureStart = m_measureEnd;
    m_measureEnd = point;
}

int32_t CRefPoints::SetMeasureDistance(const TPoint3d& distance)
{
    const TPoint3d target = m_measureStart + distance;
    CDocFacade* doc = GetDocFacade();
    TPoint3d point;
    NodeFrame frame;
    // With nothing to move, the end point alone goes to the target, which counts as success.
    if (!m_pAttachedObject || !doc || !GetAttachedPoint(*doc, point, frame)) {
        m_measureEnd = target;
        return 1;
    }
    // Brings the end to where the attached point really is, so a failure below leaves it on the
    // node and not at the target.
    m_measureEnd = point;
    if (doc->GetCurrentNode() != m_pAttachedObject)
        doc->SetCurrentNode(m_pAttachedObject);
    // The placement call acts on the current node, so if the selection did not take, going on
    // would move another node.
    if (doc->GetCurrentNode() != m_pAttachedObject)
        return 0;
    // Target and point share the container's axes, so their difference adds directly to the
    // translation and the rotation stays: from x = 1.5 to 2 the node shifts by 0.5.
    frame.translation = frame.translation + (target - point);
    if (doc->SetCurrentNodePlacement(frame) != 1)
        return 0;
    // The attached point now lies at the target, so the end point follows it there.
    m_measureEnd = target;
    return 1;
}
