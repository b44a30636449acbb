// What the document needs of the parametric objects, IC packages, data-centre equipment and
// boards that lie above it: the object a create command makes, its layout set to the document's
// defaults, the rebuild of a pasted one, and where data-centre equipment stands in its room. The
// program installs the implementation; without one their create commands are disabled and no
// node is data-centre equipment.
#pragma once

#include "model/services/ServiceSlot.h"

#include "model/tree/ObjBase.h"

#include <cstdint>

class CFernixDoc;
class CNodeObj;
class CObject;
struct CRuntimeClass;
struct NodeFrame;

// The room values of a document's room settings that placement follows (m).
struct TDocRoomLevels
{
    double tileSize = 0.6096;
    bool raisedFloor = false;
    double raisedFloorHeight = 0.0;
    bool dropCeiling = false;
    double dropCeilingHeight = 0.0; // above the raised floor
};

class IDocObjectServices
{
public:
    // Whether a create command of these objects is known (its command enabled).
    virtual bool CanCreate(uint32_t commandId) const = 0;
    // A new object of the command (count 0), or null.
    virtual CNodeObj* Create(CFernixDoc& doc, uint32_t commandId) = 0;
    // A new object's layout takes the document's defaults and binds to the document.
    virtual void PrepareNew(CFernixDoc& doc, CNodeObj& node) = 0;
    // A pasted object regenerates its children and binds its board components.
    virtual void RebuildPasted(CFernixDoc& doc, CNodeObj& node) = 0;
    // The object turns its local axes in the Transform Local Triad dialog (an IC package whose
    // layout keeps one generated component, an LED).
    virtual bool HasLocalTriad(const CNodeObj& node) const { (void)node; return false; }
    // The look of a child that the parametric object's layout generated was changed by the user.
    virtual void NotifyLayoutChildVisual(CNodeObj& parametric, CNodeObj& child) { (void)parametric; (void)child; }

    // The values of room settings (a CRoomSettings held by its base).
    virtual TDocRoomLevels GetRoomLevels(const CObject& roomSettings) const = 0;
    // Data-centre equipment's vertical placement: 0 on the floor, 1 at the ceiling level, 2
    // hanging below it; -1 for a node that is not data-centre equipment.
    virtual int32_t GetEquipmentPlacement(const CNodeObj& node) const = 0;
    // A new project's room: its raised floor fitted to the package, as no step to undo.
    virtual void ApplyNewDocumentRoom(CFernixDoc& doc) { (void)doc; }
    // A floor tile, which snaps to the tile grid.
    virtual bool IsFloorTile(const CNodeObj& node) const = 0;
    // Components arrays, pin fin and radial heat sinks: a new one starts at the room's origin.
    virtual bool StartsAtOrigin(const CNodeObj& node) const { (void)node; return false; }
    // An IC package whose layout is the resistor model: its first child carries the user's name.
    virtual bool IsResistorModelPackage(const CNodeObj& node) const { (void)node; return false; }

    // ---- Parametric objects: sizes and layouts (Selected Size, Synchronize) ---------------------
    // Not parametric, the defaults: no live layout, every size axis free, no layout.
    // Whether the object's layout drives its size.
    virtual bool HasLiveLayout(const CNodeObj& node) const { (void)node; return false; }
    // Whether the user may change the object's size along the axis (0 x, 1 y, 2 z).
    virtual bool IsSizeEditable(const CNodeObj& node, int axis) const { (void)node, (void)axis; return true; }
    // The class of the object's layout; null without one.
    virtual const CRuntimeClass* GetLayoutClass(const CNodeObj& node) const { (void)node; return nullptr; }
    // The two objects' layouts differ (false when either has none).
    virtual bool LayoutsDiffer(const CNodeObj& a, const CNodeObj& b) const { (void)a, (void)b; return false; }
    // The object shares the source's layout (one more reference) and builds its children again.
    virtual void TakeLayout(CNodeObj& node, const CNodeObj& source) { (void)node, (void)source; }

    // ---- Layered boards (nodes answering AsNewPcbObj) ------------------------------------------
    // Each answers the object made on the board, already in the tree, or null when it made none.
    // The command's item: 32844 a cylinder block, 32940 a contact resistance (on current when
    // that is a resistor component).
    virtual CNodeObj* AddBoardItem(CNodeObj& board, CNodeObj* current, uint32_t commandId)
    {
        (void)board, (void)current, (void)commandId;
        return nullptr;
    }
    // An IC package of the resistor-model type.
    virtual CNodeObj* AddPackageToBoard(CNodeObj& board) { (void)board; return nullptr; }
    // The command's heat sink (32949-32951) attached to the board's IC package or resistor.
    virtual CNodeObj* AttachHeatSink(CNodeObj& board, CNodeObj& component, uint32_t commandId)
    {
        (void)board, (void)component, (void)commandId;
        return nullptr;
    }
    // Whether the component stands on a face of the board and may move to the other one.
    virtual bool CanChangeComponentSide(const CNodeObj& board, const CNodeObj& component) const
    {
        (void)board, (void)component;
        return false;
    }
    // The component moves to the board's other side; false when it did not.
    virtual bool ChangeComponentSide(CNodeObj& board, CNodeObj& component) { (void)board, (void)component; return false; }
    virtual double GetBoardThickness(const CNodeObj& board) const { (void)board; return 0.0; }
    // The frame of the board's board group, in the board.
    virtual void GetBoardGroupFrame(const CNodeObj& board, NodeFrame& frame) const { (void)board, (void)frame; }
    // The board sets its vias' properties from their sizes and the board.
    virtual void UpdateThermalVias(CNodeObj& board) { (void)board; }

    // Every parametric board of the subtree binds its components to the document's (an object
    // that came in through the clipboard or from the object library).
    virtual void MergeBoardComponents(CFernixDoc& doc, CNodeObj& subtree) { (void)doc, (void)subtree; }
    // After Undo or Redo replaced the document's board components (the replaced list is still
    // alive): the boards of a subtree the step left in place bind to the restored components.
    virtual void RebindBoardComponents(CFernixDoc& doc, CNodeObj& subtree, const CObject* replaced)
    {
        (void)doc, (void)subtree, (void)replaced;
    }

    // ---- Objects arrays (made by Create with the Objects Array command) ---------------------
    // The new array, in the wrapped object's old place, takes it in; its layout takes the
    // document's defaults. False when it did not.
    virtual bool WrapInArray(CFernixDoc& doc, CNodeObj& array, CNodeObj& wrapped)
    {
        (void)doc, (void)array, (void)wrapped;
        return false;
    }
    // The wrapped object taken out of the array again, its frame in the array's parent; null when
    // the node is no array.
    virtual fx::RefPtr<CNodeObj> UnwrapArray(CFernixDoc& doc, CNodeObj& array)
    {
        (void)doc, (void)array;
        return nullptr;
    }

protected:
    virtual ~IDocObjectServices() = default;
};

using TDocObjectServicesSlot = TServiceSlot<IDocObjectServices>;
