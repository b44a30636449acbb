// Operations of the document that walk or reshape the whole package tree: radiation of small
// objects, modified texture libraries, the package's size, the submodel boundary, the rebuild of
// imported objects; and adding to the components tree and placing the current object.
#include "document/FernixDoc.h"

#include "document/DocEditScope.h"
#include "document/DocHistory.h"
#include "document/DocHints.h"
#include "document/GlobalSettings.h"
#include "document/GridPipeline.h"
#include "document/ImpObjUpdater.h"
#include "document/ModelUpdates.h"
#include "document/NodeCollector.h"
#include "document/ObjLib.h"
#include "document/PreprocModelData.h"
#include "document/SubmodelBoundary.h"
#include "document/TexturesLibsCollector.h"
#include "foundation/AppFacade.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "model/looks/TextureServices.h"
#include "model/looks/TexturesLib.h"
#include "model/looks/TexturesLibsContainer.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <vector>

namespace {

constexpr uint32_t kHintPlaced = kHintMovedResized | kHintGrid;

} // namespace

bool CFernixDoc::AddToComponents(CNodeObj* node, bool select)
{
    CGroupObj* components = GetComponentsRoot();
    // Without a node or a tree to take it there is nothing to add, and nothing to undo.
    if (!node || !components)
        return false;
    // The step holds both trees: in package mode one of the package tree alone could not take
    // the addition back.
    // One batch carries the selection's hints and the addition's.
    CDocUpdateBatch batch(this);
    CDocEditScope change(*this, 1);
    components->AddChild(fx::RefPtr<CNodeObj>(node));
    if (select)
        SetCurrentNode(node, true, true, true);
    change.Notify(kHintTreeStructure);
    change.Commit();
    batch.Send();
    return true;
}

bool CFernixDoc::AddImported(CNodeObj* node)
{
    if (!node || !m_history)
        return false;
    const fx::RefPtr<CNodeObj> hold(node);
    CDocUpdateBatch batch(this);
    CDocEditScope change(*this, 1);
    if (!m_history->PlaceImported(node))
        return false;
    node->SetName(MakeUniqueNodeName(node->GetParent(), node->GetName(), node));
    SetCurrentNode(node, true, false, true);
    change.Notify(kHintTreeStructure);
    change.Commit();
    batch.Send();
    return true;
}

void CFernixDoc::UpdateEmissivities()
{
    // Without global settings there is no minimum size to compare with.
    CGroupObj* package = GetPackageRoot();
    if (!m_globalSettings || !package)
        return;
    const double threshold = m_globalSettings->m_dMinComponentSize * GetModelData().GetExtent();
    CDocChangeScope change(this);
    CEmissivityUpdater updater(threshold);
    NodeTraversal(&updater, true).Run(package);
    if (!updater.HasChanged())
        return; // the scope drops the snapshot: no undo step
    SetModifiedFlag(true);
    change.Commit();
    NotifyUpdate(nullptr, kHintOtherObjects);
}

bool CFernixDoc::SaveModifiedTextureLibs()
{
    auto* container = dynamic_cast<CTexturesLibsContainer*>(TServiceSlot<ITextureServices>::Get());
    if (!container || !GetPackageRoot())
        return true;
    CTexturesLibsCollector collector;
    NodeTraversal(&collector, true).Run(GetPackageRoot());
    std::vector<CTexturesLib*> modified;
    for (const QString& name : collector.GetLibraryNames())
        if (CTexturesLib* library = container->FindLibrary(name); library && library->IsModified())
            modified.push_back(library);
    if (modified.empty())
        return true;
    switch (AfxMessageBox(LoadString(IDP_TEXTURES_LIBS_MODIFIED), MB_YESNOCANCEL, IDP_TEXTURES_LIBS_MODIFIED)) {
    case IDYES:
        for (CTexturesLib* library : modified)
            if (!container->SaveLibrary(library))
                return false;
        return true;
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CFernixDoc::ResizePackage(const TPoint3d& size, const int32_t* axisMask, bool probe)
{
    CPackageObj* package = GetPackage();
    if (probe || !package)
        return true;
    CDocChangeScope change(this);
    const TPoint3d delta = ResizePackageContents(package, size, axisMask);
    m_gridPipeline->ShiftPackageGrid(delta);
    SetModifiedFlag(true);
    NotifyUpdate(nullptr, kHintMovedResized | kHintGrid);
    change.Commit();
    return true;
}

bool CFernixDoc::SetSubmodelBoundary(CSmBoundaryData* data)
{
    CPackageObj* package = GetPackage();
    if (!package)
        return false;
    // Taking away a boundary the package does not have changes nothing: the grid stays valid.
    if (!data && !package->GetBoundaryData())
        return true;
    if (data) {
        // The cut releases components, so the current object goes before they do.
        SetCurrentNode(nullptr);
    }
    const TPoint3d shift = AttachSubmodelBoundary(package, data);
    if (data)
        m_gridPipeline->ShiftPackageGrid(shift);
    m_gridPipeline->RebuildAll();
    return true;
}

void CFernixDoc::RebuildImportedGeometry(CNodeObj* node)
{
    RebuildImportedObjects(node);
}

int32_t CFernixDoc::SetCurrentNodePlacement(const NodeFrame& placement)
{
    CNodeObj* node = GetCurrentNode();
    CGroupObj* container = GetCurrentContainer();
    if (!node || node == container)
        return 0;
    CGroupObj* parent = node->GetParent();
    // The placement is given in the container's coordinates; the frame is kept in the parent's.
    NodeFrame parentInContainer;
    if (!parent || !container || !GetNodeFrameInAncestor(parentInContainer, parent, container))
        return 0;
    NodeFrame frame = parentInContainer;
    frame.Invert();
    frame.Multiply(placement);
    CDocEditScope change(*this);
    node->SetFrame(frame);
    RecordCurrentInHistory();
    change.Notify(kHintPlaced);
    change.Commit();
    return 1;
}

CGroupObj* CFernixDoc::GetLibraryRoot() const
{
    if (CObjLib* library = GetOpenObjLib())
        return library->GetRoot();
    // Without a library object the facade's own root stands for the open library.
    return CDocFacade::GetLibraryRoot();
}
