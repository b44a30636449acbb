/*
 * Gives a tree node its stored form, its copying rules and neutral answers to general questions:
 * no size, an empty box, zero mass, which subclasses override where they have more to say.
 * Position and active state are also reachable as numbered parameters, and these need an active
 * document. Derived classes store the node part through the base-part helpers, while copies keep
 * their source's id until AssignNodeIds replaces it.
 */
#include "model/tree/NodeObj.h"

#include "foundation/AppFacade.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/services/NodeServices.h"
#include "model/tree/NodeTree.h"
#include "model/tree/ObjRefArchive.h"
#include "model/services/ReportItemSelection.h"
#include "foundation/ArchiveHelpers.h"
#include "model/services/UiOperations.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <cmath>

FX_IMPLEMENT_SERIAL(CNodeNotes, CObjBase, 0)
FX_IMPLEMENT_SERIAL(CNodeObj, CObjBase, VERSIONABLE_SCHEMA | CNodeObj::kSchema)

void CNodeNotes::Serialize(CArchive&)
{
    // The text stays in memory: a file records only that the node had notes.
}

CNodeObj::CNodeObj() = default;

// The parent stays null, so a copy belongs to no group until one takes it. Because the notes
// object is shared, a text set through one node shows in the other.
CNodeObj::CNodeObj(const CNodeObj& other)
    : CObjBase(other),
      IParamProperty(other),
      IConstraint(other),
      IObjFunc(other),
      ISelectedPropery(other),
      m_strName(other.m_strName),
      m_strDescription(other.m_strDescription),
      m_nFlags(other.m_nFlags),
      m_frame(other.m_frame),
      m_pNotes(other.m_pNotes),
      m_nodeId(other.m_nodeId)
{
}

// Subclass parts are already destroyed when this runs, so receivers of the hint can use the
// pointer for its identity and CNodeObj members, but virtual calls no longer reach overrides.
CNodeObj::~CNodeObj()
{
    // The document drops its current object when it is this node.
    GetAppFacade().NotifyUpdate(nullptr, 0, kHintHighNodeDestroyed, this);
}

void CNodeObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strName << m_nFlags;
        WriteNodeFrame(ar, m_frame);
        fx::WriteObjRef(ar, m_pNotes);
        WriteNodeId(ar, m_nodeId);
        ar << m_strDescription;
        return;
    }
    // The schema decides how far the record reaches: notes need 1, the id 2 and the description 3.
    // A schema 1 record therefore ends after the notes, and reading on would consume the next
    // object's bytes.
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ar >> m_strName >> m_nFlags;
    ReadNodeFrame(ar, m_frame);
    const TPoint3d& at = m_frame.translation;
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z))
        ThrowNotFinite(ar, *this, "position");
    if (schema >= 1)
        fx::ReadObjRef(ar, m_pNotes);
    else
        m_pNotes.Reset();
    // Reset first, so that a record without an id leaves the null id and not a previous value.
    m_nodeId = TNodeId();
    if (schema >= 2)
        ReadNodeId(ar, m_nodeId);
    m_strDescription.clear();
    if (schema >= 3)
        ar >> m_strDescription;
}

fx::RefPtr<CNodeObj> CNodeObj::Clone() const
{
    // Builds a plain CNodeObj; a subclass relying on this version would lose its own data in the
    // copy.
    return fx::MakeRef<CNodeObj>(*this);
}

bool CNodeObj::IsSizeValid(double, double, double) const
{
    return false;
}

void CNodeObj::SetSize(double, double, double) {}

TPoint3d CNodeObj::GetSize() const
{
    return {};
}

bool CNodeObj::HasSize() const
{
    return false;
}

bool CNodeObj::IsPlanar() const
{
    return false;
}

void CNodeObj::GetBox(TBox3d& box, const NodeFrame&) const
{
    box.SetEmpty();
}

void CNodeObj::GetActiveBox(TBox3d& box, const NodeFrame&) const
{
    box.SetEmpty();
}

double CNodeObj::GetMass() const
{
    return 0.0;
}

int32_t CNodeObj::GetIconIndex() const
{
    return -1;
}

int32_t CNodeObj::GetKindNameId() const
{
    return -1;
}

bool CNodeObj::HasEditableProps() const
{
    return false;
}

bool CNodeObj::EditProps(CDocFacade* doc, QWidget* parent)
{
    // A code of 1 counts only when an operation handled the request.
    const TUiResult result = CUiOperations::Invoke(*this, EUiOperation::EditProps, {doc, parent});
    return result.handled && result.code == 1;
}

QObject* CNodeObj::CreatePropsDialog(CDocFacade* doc, QWidget* parent)
{
    return CUiOperations::Invoke(*this, EUiOperation::CreatePropsDialog, {doc, parent}).dialog;
}

int32_t CNodeObj::EditNotes(QWidget* parent)
{
    // The dialog needs an object to edit, so one is made up front and removed below if its text is
    // still empty.
    if (!m_pNotes)
        m_pNotes = fx::MakeRef<CNodeNotes>();
    const TUiResult result =
        CUiOperations::Invoke(*m_pNotes, EUiOperation::EditNotes, {CDocFacade::GetActive(), parent, this});
    if (m_pNotes->GetText().isEmpty())
        m_pNotes.Reset();
    return result.code;
}

void CNodeObj::ModifyFlags(uint32_t set, uint32_t clear)
{
    // With flags 0x1, set 0x2 and clear 0x3, the OR gives 0x3 and the mask then leaves 0.
    m_nFlags = (m_nFlags | set) & ~clear;
}

bool CNodeObj::IsSelectedInReport(const IReportItemSelection& report, const CNodeObj* root) const
{
    // The path omits nodes with a generated bit; kNodeHidden plays no part. A generated part
    // directly under group A thus gives the path of A itself.
    return report.IsItemSelected(GetNodePath(this, root, true));
}

bool CNodeObj::HasParam(int32_t) const
{
    return false;
}

bool CNodeObj::GetParam(int32_t type, double& value) const
{
    const CDocFacade* doc = CDocFacade::GetActive();
    if (!doc)
        return false;
    if (type >= 0 && type <= 2) {
        NodeFrame inRoot;
        // A node outside the package tree has no position relative to it.
        if (!GetNodeFrameInAncestor(inRoot, this, doc->GetPackageRoot()))
            return false;
        value = inRoot.translation[type];
        return true;
    }
    if (type == 6) {
        // Reports the node's own flag; an inactive group above it does not change the answer.
        value = IsActive() ? 1.0 : 0.0;
        return true;
    }
    return false;
}

bool CNodeObj::SetParam(int32_t type, double value)
{
    CDocFacade* doc = CDocFacade::GetActive();
    if (!doc)
        return false;
    if (type >= 0 && type <= 2) {
        NodeFrame inRoot;
        if (!GetNodeFrameInAncestor(inRoot, this, doc->GetPackageRoot()))
            return false;
        // The shift is taken along a root axis but applied in the node's own axes, hence the
        // conversion. Moving x from 4 to 10 gives 6 along root x; for a node turned a quarter
        // about z, that becomes a move along its own y axis.
        TPoint3d shift;
        shift[type] = value - inRoot.translation[type];
        m_frame.TranslateLocal(inRoot.map.MapToLocal(shift));
        return true;
    }
    if (type == 6) {
        // Exactly zero disables the node and any other value enables it.
        doc->SetNodeDisabled(this, value == 0.0);
        return true;
    }
    return false;
}

bool CNodeObj::HasConstraint(int32_t type) const
{
    return IsConstraintForNodes(type);
}

bool CNodeObj::GetConstraintValue(int32_t, double&) const
{
    return false;
}

bool CNodeObj::HasObjFunc(int32_t type) const
{
    return type >= 0 && type <= 6;
}

bool CNodeObj::GetBoxPoint(int32_t index, TPoint3d& point) const
{
    if (index < 0 || index > 7)
        return false;
    TBox3d box;
    GetActiveBox(box, NodeFrame::Identity());
    // Each index bit picks the maximum on one axis: 5 is binary 101, giving xmax, ymin, zmax.
    point = {(index & 1) ? box.xmax : box.xmin, (index & 2) ? box.ymax : box.ymin, (index & 4) ? box.zmax : box.zmin};
    return true;
}

bool CNodeObj::IsDescendantOf(const CGroupObj* group) const
{
    if (!group)
        return false;
    for (const CGroupObj* p = m_pParent; p; p = p->GetParent())
        if (p == group)
            return true;
    return false;
}

fx::RefPtr<CNodeObj> CNodeObj::RemoveFromParent()
{
    if (!m_pParent)
        return nullptr;
    // The returned pointer may hold the last reference, so dropping it can destroy this node.
    return m_pParent->RemoveChildAt(m_pParent->IndexOfChild(this));
}

void ThrowNotFinite(const CArchive& ar, const CNodeObj& node, const char* what)
{
    AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                             QStringLiteral("the %1 of the object '%2' is not a finite number")
                                 .arg(QLatin1StringView(what), node.GetName()));
}

void ReadNodeObjBase(CArchive& ar, CNodeObj& node)
{
    // The qualified call bypasses virtual dispatch; otherwise a subclass calling this from its own
    // Serialize would enter itself again.
    ar.ReadBasePart(RUNTIME_CLASS(CNodeObj), [&] { node.CNodeObj::Serialize(ar); });
}

void WriteNodeObjBase(CArchive& ar, const CNodeObj& node)
{
    // Serialize is non-const because it also loads. The archive must be storing, in which case the
    // node is only read.
    ar.WriteBasePart(RUNTIME_CLASS(CNodeObj), [&] { const_cast<CNodeObj&>(node).CNodeObj::Serialize(ar); });
}

void AssignNodeIds(CNodeObj* node)
{
    if (!node)
        return;
    // Returning here keeps the walk out of the object's interior, so any parts inside it keep
    // their ids.
    if (node->AsCompObj() || node->AsParametricObj()) {
        node->SetNodeId(TNodeId::CreateRandom());
        return;
    }
    CGroupObj* group = node->AsGroupObj();
    if (!group)
        return;
    for (int32_t i = 0; i < group->GetChildCount(); ++i) {
        CNodeObj* child = group->GetChildAt(i);
        AssignNodeIds(child);
        if (CNewPcbObj* board = child->AsNewPcbObj()) {
            // One id goes to both the board and its board node so that they match. This follows
            // the recursive call, so it replaces any id given there.
            const TNodeId id = TNodeId::CreateRandom();
            child->SetNodeId(id);
            const IBoardNodeServices* boards = TServiceSlot<IBoardNodeServices>::Get();
            if (CNodeObj* boardNode = boards ? boards->GetBoardNode(board) : nullptr)
                boardNode->SetNodeId(id);
        }
    }
}
