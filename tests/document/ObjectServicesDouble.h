// The objects of the subsystems above the document, as the editing tests need them: each create
// command the double knows makes a box block (or a group) with the role the test gives it; the
// room's levels are the test's. Installed for the double's lifetime.
#pragma once

#include "document/ObjectServices.h"
#include "model/kinds/ObjKinds.h"
#include "model/services/ServiceSlot.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace fxtest {

// A stand-in for a layered board: a group that answers AsNewPcbObj.
class CBoardDouble : public CGroupObj
{
public:
    CNewPcbObj* AsNewPcbObj() override { return reinterpret_cast<CNewPcbObj*>(this); }
};

// What a node made by the double is to the document.
struct TObjectRole
{
    int32_t placement = -1; // data-centre equipment's vertical placement, -1 for none
    bool tile = false;
    bool startsAtOrigin = false;
    bool resistorModel = false;
};

class CObjectServicesDouble : public IDocObjectServices
{
public:
    using TRole = TObjectRole;

    CObjectServicesDouble() : m_scope(this) {}

    bool CanCreate(uint32_t id) const override { return makers.count(id) != 0; }
    CNodeObj* Create(CFernixDoc&, uint32_t id) override
    {
        const auto found = makers.find(id);
        if (found == makers.end())
            return nullptr;
        // The double keeps one reference on what it made, so a role is never read off a freed
        // node's address.
        fx::RefPtr<CNodeObj> node = found->second();
        const auto role = roleOfCommand.find(id);
        if (role != roleOfCommand.end())
            roles[node.Get()] = role->second;
        made.push_back(node);
        return node.Get();
    }
    void PrepareNew(CFernixDoc&, CNodeObj&) override {}
    void RebuildPasted(CFernixDoc&, CNodeObj&) override {}
    TDocRoomLevels GetRoomLevels(const CObject&) const override { return room; }
    int32_t GetEquipmentPlacement(const CNodeObj& node) const override { return Role(node).placement; }
    bool IsFloorTile(const CNodeObj& node) const override { return Role(node).tile; }
    bool StartsAtOrigin(const CNodeObj& node) const override { return Role(node).startsAtOrigin; }
    bool IsResistorModelPackage(const CNodeObj& node) const override { return Role(node).resistorModel; }

    // ---- The board: it makes blocks on itself, or nothing with boardMakesItems false ----------
    CNodeObj* AddBoardItem(CNodeObj& board, CNodeObj* current, uint32_t) override
    {
        boardCalls.push_back(current);
        return MakeOnBoard(*board.AsGroupObj());
    }
    CNodeObj* AddPackageToBoard(CNodeObj& board) override { return MakeOnBoard(*board.AsGroupObj()); }
    CNodeObj* AttachHeatSink(CNodeObj&, CNodeObj& component, uint32_t) override
    {
        boardCalls.push_back(&component);
        return MakeOnBoard(*component.GetParent());
    }
    bool CanChangeComponentSide(const CNodeObj&, const CNodeObj&) const override { return sideAllowed; }
    bool ChangeComponentSide(CNodeObj&, CNodeObj& component) override
    {
        boardCalls.push_back(&component);
        if (sideChanges)
            component.GetFrame().RotateQuarterTurns(0, 2);
        return sideChanges;
    }
    double GetBoardThickness(const CNodeObj&) const override { return boardThickness; }
    void GetBoardGroupFrame(const CNodeObj&, NodeFrame& frame) const override { frame = boardGroupFrame; }
    void UpdateThermalVias(CNodeObj&) override { ++viaUpdates; }

    // ---- The objects array: a group holding the wrapped object at its own origin -------------
    bool WrapInArray(CFernixDoc&, CNodeObj& array, CNodeObj& wrapped) override
    {
        NodeFrame inside = wrapped.GetFrame();
        inside.translation = {};
        wrapped.SetFrame(inside);
        array.AsGroupObj()->AddChild(fx::RefPtr<CNodeObj>(&wrapped));
        return true;
    }
    fx::RefPtr<CNodeObj> UnwrapArray(CFernixDoc&, CNodeObj& array) override
    {
        CGroupObj* group = array.AsGroupObj();
        if (!group || group->GetChildCount() == 0)
            return nullptr;
        fx::RefPtr<CNodeObj> wrapped = group->RemoveChildAt(0);
        NodeFrame back = wrapped->GetFrame();
        back.translation = array.GetFrame().translation;
        wrapped->SetFrame(back);
        return wrapped;
    }

    // A command that makes a block of the size with the role.
    void AddBlock(uint32_t id, const TPoint3d& size, const TRole& role)
    {
        makers[id] = [size] {
            fx::RefPtr<CCompObj> comp = CreateCompObj(kKindSBL, kShapeBox);
            comp->SetSize(size.x, size.y, size.z);
            return fx::RefPtr<CNodeObj>(std::move(comp));
        };
        roleOfCommand[id] = role;
    }
    void AddMaker(uint32_t id, std::function<fx::RefPtr<CNodeObj>()> make, const TRole& role = {})
    {
        makers[id] = std::move(make);
        roleOfCommand[id] = role;
    }

    std::map<uint32_t, std::function<fx::RefPtr<CNodeObj>()>> makers;
    std::vector<fx::RefPtr<CNodeObj>> made;
    std::map<uint32_t, TRole> roleOfCommand;
    std::map<const CNodeObj*, TRole> roles;
    TDocRoomLevels room;
    bool boardMakesItems = true;
    bool sideChanges = true;
    double boardThickness = 0.0016;
    NodeFrame boardGroupFrame;
    int viaUpdates = 0;
    bool sideAllowed = true; // the board's answer to whether a component may change side
    std::vector<CNodeObj*> boardCalls; // the current object or component of each board call
    std::set<const CNodeObj*> madeByBoard;

private:
    CNodeObj* MakeOnBoard(CGroupObj& group)
    {
        if (!boardMakesItems)
            return nullptr;
        fx::RefPtr<CCompObj> item = CreateCompObj(kKindSBL, kShapeCylinder);
        item->SetName("Board item");
        group.AddChild(item);
        madeByBoard.insert(item.Get());
        made.push_back(fx::RefPtr<CNodeObj>(item.Get()));
        return item.Get();
    }

    TRole Role(const CNodeObj& node) const
    {
        const auto found = roles.find(&node);
        return found == roles.end() ? TRole{} : found->second;
    }

    TServiceScope<IDocObjectServices> m_scope;
};

} // namespace fxtest
