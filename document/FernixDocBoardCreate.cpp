// The create commands that a layered board answers (items, IC packages, heat sinks, thermal vias,
// the side of a component), the objects array around the current object and the assemblies that
// a construction dialog builds.
#include "document/FernixDoc.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/DocHistory.h"
#include "document/NodeCollector.h"
#include "document/NodeRoles.h"
#include "document/ObjectServices.h"
#include "foundation/AppFacade.h"
#include "model/kinds/ObjKinds.h"
#include "model/services/UiOperations.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QObject>

namespace {

constexpr double kViaSide = 0.012; // m

// The component a board command works on: an IC package or a resistor component.
bool IsBoardComponent(const CNodeObj* node)
{
    const CCompObj* comp = node ? node->AsCompObj() : nullptr;
    return IsIcPackageNode(node) || (comp && comp->GetKindIndex() == kKindRES);
}

// A node an array may wrap: not a part of the trees' own frame (a root, a container, the room, its
// enclosure, interior or sides), which the room and the saved file expect where they are.
bool CanWrapInArray(CNodeObj* node)
{
    CGroupObj* parent = node ? node->GetParent() : nullptr;
    return parent && !node->AsContainerObj() && !node->AsPackageObj() && !node->AsEnclosureObj() &&
           !node->AsInteriorObj() && !node->AsESideObj();
}

} // namespace

CNodeObj* CFernixDoc::FindLayeredBoard(CNodeObj* node)
{
    for (CNodeObj* up = node; up; up = up->GetParent())
        if (up->AsNewPcbObj())
            return up;
    return nullptr;
}

void CFernixDoc::AnnounceCreated(CNodeObj* node, uint32_t hint)
{
    CDocUpdateBatch batch(this);
    SetCurrentNode(node, true, true, true);
    NotifyUpdate(nullptr, hint);
    batch.Send();
}

bool CFernixDoc::CreateOnBoard(const std::function<CNodeObj*(IDocObjectServices&, CNodeObj& board)>& make)
{
    IDocObjectServices* services = TDocObjectServicesSlot::Get();
    CNodeObj* board = FindLayeredBoard(GetCurrentNode());
    if (!services || !board)
        return false;
    RefreshBeforeNodeChange();
    CNodeObj* made = nullptr;
    {
        CDocEditScope change(*this, CDocEditScope::kLibraryAndDocument);
        made = make(*services, *board);
        if (!made)
            return false; // the board made nothing: both changes close unkept
        change.CommitInto(GetTreeKind(made) == kTreeLibrary);
    }
    AnnounceCreated(made, kHintAfterPropsDialog);
    return true;
}

void CFernixDoc::OnInsertBoardItem(uint32_t id)
{
    CNodeObj* current = GetCurrentNode();
    if (CreateOnBoard([id, current](IDocObjectServices& s, CNodeObj& board) { return s.AddBoardItem(board, current, id); }))
        return;
    OnInsertComponent(id);
}

void CFernixDoc::OnInsertPackageOnBoard(uint32_t id)
{
    if (CreateOnBoard([](IDocObjectServices& s, CNodeObj& board) { return s.AddPackageToBoard(board); }))
        return;
    OnInsertObject(id);
}

void CFernixDoc::OnInsertHeatSink(uint32_t id)
{
    CNodeObj* current = GetCurrentNode();
    if (IsBoardComponent(current) &&
        CreateOnBoard([id, current](IDocObjectServices& s, CNodeObj& board) { return s.AttachHeatSink(board, *current, id); }))
        return;
    OnInsertObject(id);
}

bool CFernixDoc::CanCreateOnBoard(uint32_t id) const
{
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    CNodeObj* current = GetCurrentNode();
    CNodeObj* board = FindLayeredBoard(current);
    switch (id) {
    case ID_INSERT_ATTACH_THERMAL_VIA:
        return services && board;
    case ID_INSERT_CHANGE_SIDE:
        return services && board && board != current && IsBoardComponent(current) &&
               services->CanChangeComponentSide(*board, *current);
    case ID_INSERT_OBJECTS_ARRAY:
        return services && CanWrapInArray(current) && services->CanCreate(id);
    default:
        return false;
    }
}

void CFernixDoc::OnAttachThermalVia()
{
    IDocObjectServices* services = TDocObjectServicesSlot::Get();
    CNodeObj* current = GetCurrentNode();
    CNodeObj* board = FindLayeredBoard(current);
    if (!services || !board)
        return;
    RefreshBeforeNodeChange();
    CNodeObj* component = current != board && IsBoardComponent(current) ? current : nullptr;
    // A component's via goes beside it; the board's own into the board, in its coordinates.
    CGroupObj* receiver = component ? component->GetParent() : board->AsGroupObj();
    if (!receiver)
        return;
    const double thickness = services->GetBoardThickness(*board);
    fx::RefPtr<CCompObj> via = CreateCompObj(kKindTHV, kShapeBox);
    if (!via)
        return;
    CDocEditScope change(*this, CDocEditScope::kLibraryAndDocument);
    via->SetSize(kViaSide, kViaSide, thickness);
    NodeFrame frame;
    if (component) {
        // Centred under the component and through the board; a component narrower than the via
        // gives negative offsets, which keep it centred.
        const TPoint3d size = component->GetSize();
        frame = component->GetFrame();
        frame.TranslateLocal({(size.x - kViaSide) / 2, (size.y - kViaSide) / 2, -thickness});
    } else {
        services->GetBoardGroupFrame(*board, frame);
    }
    via->SetFrame(frame);
    via->SetName(MakeUniqueNodeName(receiver, LoadString(IDS_THERMAL_VIA_NAME)));
    receiver->AddChild(via);
    if (receiver->AsNewPcbObj() && component) {
        TGrowArray<CNodeObj*> pair;
        pair.Add(component);
        pair.Add(via.Get());
        const QString name = component->GetName();
        AssembleNodes(pair, false, &name, true);
    }
    // Wherever the via went (an assembly or a package on the board too), the board sets it.
    services->UpdateThermalVias(*board);
    change.CommitInto(GetTreeKind(via.Get()) == kTreeLibrary);
    AnnounceCreated(via.Get(), kHintAfterPropsDialog);
}

void CFernixDoc::OnChangeSide()
{
    IDocObjectServices* services = TDocObjectServicesSlot::Get();
    CNodeObj* current = GetCurrentNode();
    CNodeObj* board = FindLayeredBoard(current);
    if (!services || !board || board == current || !IsBoardComponent(current))
        return;
    RefreshBeforeNodeChange();
    CDocEditScope change(*this);
    if (!services->ChangeComponentSide(*board, *current))
        return;
    change.Notify(kHintGeometryInPlace);
    change.Commit();
}

void CFernixDoc::OnInsertObjectsArray()
{
    IDocObjectServices* services = TDocObjectServicesSlot::Get();
    const fx::RefPtr<CNodeObj> wrapped(GetCurrentNode());
    CGroupObj* parent = CanWrapInArray(wrapped.Get()) ? wrapped->GetParent() : nullptr;
    if (!services || !parent || !m_history || IsEditInProgress())
        return;
    RefreshBeforeNodeChange();
    fx::RefPtr<CNodeObj> array;
    {
        CDocEditScope change(*this);
        const int32_t index = parent->IndexOfChild(wrapped.Get());
        const NodeFrame frame = wrapped->GetFrame();
        array.Store(services->Create(*this, ID_INSERT_OBJECTS_ARRAY));
        if (!array || index < 0)
            return;
        (void)parent->ReplaceChild(index, array.Get());
        NodeFrame arrayFrame = array->GetFrame();
        arrayFrame.translation = frame.translation;
        array->SetFrame(arrayFrame);
        if (!services->WrapInArray(*this, *array, *wrapped)) {
            (void)parent->ReplaceChild(index, wrapped.Get());
            return;
        }
        const QString name = MakeUniqueNodeName(parent, wrapped->GetName(), array.Get());
        array->SetName(name);
        m_history->SetName(name);
        change.CommitBeforeNotify();
    }
    CDocUpdateBatch batch(this);
    SetCurrentNode(array.Get(), false, true, true);
    NotifyUpdate(nullptr, kHintAfterPropsDialog);
    batch.Send();
    // The user sets the array up in its property dialog; its Cancel gives the object back.
    SetCreatingObject(true);
    OnObjectProperties();
    if (!IsEditInProgress())
        SetCreatingObject(false);
}

bool CFernixDoc::UnwrapCreatedArray(CNodeObj* array)
{
    IDocObjectServices* services = TDocObjectServicesSlot::Get();
    CGroupObj* parent = array ? array->GetParent() : nullptr;
    if (!services || !parent)
        return false;
    const fx::RefPtr<CNodeObj> held(array);
    fx::RefPtr<CNodeObj> wrapped = services->UnwrapArray(*this, *array);
    if (!wrapped)
        return false;
    (void)parent->ReplaceChild(parent->IndexOfChild(array), wrapped.Get());
    SetCurrentNode(wrapped.Get(), false, true, false);
    NotifyUpdate(nullptr, kHintTreeStructure);
    return true;
}

bool CFernixDoc::CanConstructObject() const
{
    return CUiOperations::IsHandled(*this, EUiOperation::CreateConstructionDlg);
}

void CFernixDoc::OnConstructObject(uint32_t id)
{
    if (!m_history || IsEditInProgress())
        return;
    RefreshBeforeNodeChange();
    fx::RefPtr<CGroupObj> assembly(new CGroupObj);
    auto change = std::make_unique<CDocEditScope>(*this, CDocEditScope::kLibraryAndDocument);
    if (!m_history->PrepareNewNode(assembly.Get(), false, QString()))
        return; // the assembly goes with its last reference; both changes close unkept
    m_constructIntoLibrary = GetTreeKind(assembly.Get()) == kTreeLibrary;
    AnnounceCreated(assembly.Get(), kHintAfterPropsDialog);
    TUiArgs args;
    args.doc = this;
    args.related = assembly.Get();
    args.page = static_cast<int32_t>(id - ID_CONSTRUCT_BLOCK_WITH_HOLE);
    QObject* dialog = CUiOperations::Invoke(*this, EUiOperation::CreateConstructionDlg, args).dialog;
    if (!dialog) {
        // Without its dialog nothing was built: the empty assembly goes and no step is kept.
        NotifyUpdate(nullptr, DetachNode(assembly.Get(), true) | kHintTreeStructure);
        return;
    }
    m_constructEdit = std::move(change);
    m_constructed = assembly;
    m_propsDialog = dialog;
    SetEditInProgress(true);
}

void CFernixDoc::EndConstructEdit(bool ok)
{
    if (!m_constructEdit)
        return;
    std::unique_ptr<CDocEditScope> change = std::move(m_constructEdit);
    const fx::RefPtr<CNodeObj> assembly = std::move(m_constructed);
    SetEditInProgress(false);
    m_propsDialog = nullptr;
    if (!ok) {
        // Cancel takes the assembly out again: the model is as it was, so no step is kept.
        if (assembly && assembly->GetParent())
            NotifyUpdate(nullptr, kHintTreeStructure | DetachNode(assembly.Get(), true));
        change.reset();
    } else {
        change->CommitInto(m_constructIntoLibrary);
        change.reset();
    }
    if (CNodeObj* node = GetCurrentNode(); node && m_history)
        m_history->RecordTemplate(node);
}
