/*
 * Adds two probe nodes, an extra value and a mode to the plain dependent value, and carries them
 * through copying, comparison and the archive. The current archive form stores the nodes
 * themselves, while the older one yields only path strings. For those, reading sets a flag, and
 * RebindNodeRefs must run once the node tree can be searched; until then the read has not touched
 * the probes. Path and validity queries depend on the active document.
 */
#include "model/kinds/DependentPropObj.h"

#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/ObjRefArchive.h"
#include "platform/Archive.h"

namespace {
// Must stay above 1, because the reader takes a first byte of 0 or 1 for the older form.
constexpr uint8_t kProbeFormVersion = 2;
}

CDependentPropObjImpl::CDependentPropObjImpl(double constant)
    : CDependentPropImpl(constant), m_dExtraValue(constant)
{
}

// Names and the rebind flag are not copied, so RebindNodeRefs does nothing on a fresh copy.
CDependentPropObjImpl::CDependentPropObjImpl(const CDependentPropObjImpl& other)
    : CDependentPropImpl(other), m_pNode{other.m_pNode[0], other.m_pNode[1]}, m_dExtraValue(other.m_dExtraValue),
      m_nMode(other.m_nMode)
{
}

CDependentPropObjImpl& CDependentPropObjImpl::operator=(const CDependentPropObjImpl& other)
{
    if (this != &other)
        CDependentPropObjImpl::Assign(other);
    return *this;
}

CDependentPropObjImpl::~CDependentPropObjImpl() = default;

void CDependentPropObjImpl::Assign(const IDependentPropConst& other)
{
    CDependentPropImpl::Assign(other);
    if (const auto* probe = dynamic_cast<const CDependentPropObjImpl*>(&other)) {
        m_pNode[0] = probe->m_pNode[0];
        m_pNode[1] = probe->m_pNode[1];
        m_dExtraValue = probe->m_dExtraValue;
        m_nMode = probe->m_nMode;
    }
}

bool CDependentPropObjImpl::Compare(const IDependentPropConst& other) const
{
    const auto* probe = dynamic_cast<const CDependentPropObjImpl*>(&other);
    return probe && ComparePlain(other) && m_pNode[0] == probe->m_pNode[0] && m_pNode[1] == probe->m_pNode[1] &&
           m_dExtraValue == probe->m_dExtraValue && m_nMode == probe->m_nMode;
}

void CDependentPropObjImpl::SetNodeRef(int32_t index, CNodeObj* node)
{
    if (index == 0 || index == 1)
        m_pNode[index].Store(node);
}

CNodeObj* CDependentPropObjImpl::GetNodeRef(int32_t index) const
{
    return index == 0 || index == 1 ? m_pNode[index].Get() : nullptr;
}

QString CDependentPropObjImpl::GetNodeRefPath(int32_t index) const
{
    const CNodeObj* node = GetNodeRef(index);
    const CDocFacade* doc = CDocFacade::GetActive();
    const CGroupObj* container = doc ? doc->GetCurrentContainer() : nullptr;
    if (!node || !container || !node->IsDescendantOf(container))
        return {};
    return GetNodePath(node, container, true);
}

bool CDependentPropObjImpl::AreNodeRefsValid() const
{
    if (!IsFunction())
        return true;
    const CDocFacade* doc = CDocFacade::GetActive();
    const CGroupObj* root = doc ? doc->GetPackageRoot() : nullptr;
    if (!root)
        return false;
    if (m_pNode[0] && !m_pNode[0]->IsDescendantOf(root))
        return false;
    if (m_nMode == 0 && m_pNode[1] && !m_pNode[1]->IsDescendantOf(root))
        return false;
    return true;
}

void CDependentPropObjImpl::RebindNodeRefs(CNodeObj* root)
{
    // The flag is not cleared afterwards, so a later call binds again and replaces a named probe
    // that SetNodeRef changed in between.
    if (!m_bRebind)
        return;
    for (int32_t i = 0; i < 2; ++i) {
        // A null root clears each named probe, while a probe with an empty name keeps its node.
        if (!m_strNodeName[i].isEmpty())
            m_pNode[i].Store(root ? FindNodeByPath(root, m_strNodeName[i]) : nullptr);
    }
}

void WriteDependentPropObj(CArchive& ar, const CDependentPropObjImpl& value)
{
    ar << kProbeFormVersion;
    ar << static_cast<uint8_t>(value.IsFunction() ? 1 : 0);
    // From the is-function byte to the curve the layout equals that of WriteDependentProp, which
    // lets the reader call ReadDependentProp.
    value.WriteConstantAndCurve(ar);
    ar.WriteObject(value.GetNodeRef(0));
    ar.WriteObject(value.GetNodeRef(1));
    ar << value.GetExtraValue() << value.GetMode();
}

void ReadDependentPropObj(CArchive& ar, CDependentPropObjImpl& value)
{
    uint8_t version = 0;
    ar >> version;
    // A first byte of 2 means the versioned form; 1 means the older form in function mode, and 0
    // the older form in constant mode.
    const bool versioned = version >= kProbeFormVersion;
    if (versioned) {
        ReadDependentProp(ar, value);
        fx::ReadObjRef(ar, value.m_pNode[0]);
        fx::ReadObjRef(ar, value.m_pNode[1]);
    } else {
        // Before the version byte, its place held the is-function byte.
        value.ReadConstantAndCurve(ar, version != 0);
        ar >> value.m_strNodeName[0] >> value.m_strNodeName[1];
        value.m_bRebind = true;
    }
    // Both forms end with these two values, so they are read outside the branches.
    ar.ReadValues(value.m_dExtraValue, value.m_nMode);
}
