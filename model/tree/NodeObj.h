// CNodeObj, the base of everything in the model tree: name, description, flag word, parent,
// placement, optional notes and a persistent node id, and the generic questions that other
// subsystems ask of any node. CNodeNotes holds a node's notes text.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeId.h"
#include "model/tree/ObjBase.h"
#include "model/kinds/ParamProperty.h"

#include <QtCore/QString>

#include <cstdint>
#include <utility>

class CArchive;
class CDocFacade;
class CGroupObj;
class CCompObj;
class CParametricObj;
class CContainerObj;
class CInteriorObj;
class CEnclosureObj;
class CESideObj;
class CPackageObj;
class CNewPcbObj;
class CNewPcbBoardGrp;
class IReportItemSelection;
class QObject;
class QWidget;

// Bits of the node flag word.
enum ENodeFlags : uint32_t {
    kNodeInactive = 0x1,          // switched off: left out of active boxes
    kNodeHidden = 0x2,            // not drawn
    kNodeCurrent = 0x4,           // part of the current object
    kNodeMultiSelected = 0x8,     // member of the document's multi-selection
    kNodeClosedAssembly = 0x10,   // the group is handled as one object
    kNodeSizeFixed = 0x20,        // second assembly bit; size fixed
    kNodePositionFixed = 0x40,
    kNodeNotRemovable = 0x80,
    kNodeNoDisassemble = 0x200,
    kNodeGridZone = 0x800,
    kNodeNotCopyable = 0x1000,
    kNodeNeverClosed = 0x2000,
    kNodeNoActiveParam = 0x4000,  // a group with it does not offer its active state as a parameter
    kNodeNoPropsDialog = 0x8000,
    kNodeNoVisualProps = 0x10000,
    kNodeWireframe = 0x20000,
    kNodeCustomLook = 0x40000,
    kNodeGenerated1 = 0x100000,   // generated parts of parametric objects, left out of node paths
    kNodeGenerated2 = 0x200000,
};
inline constexpr uint32_t kNodeGeneratedMask = kNodeGenerated1 | kNodeGenerated2;
// The restriction bits that a layout's generated children carry.
inline constexpr uint32_t kNodeLayoutRestrictions = 0x1DFE0;
// The AND of no flag words: every bit that the walks accumulate.
inline constexpr uint32_t kNodeFlagsAll = 0x7FFFF;

// The notes of a node. Its archive form is empty: a file keeps whether a node had notes.
class CNodeNotes : public CObjBase
{
    FX_DECLARE_SERIAL(CNodeNotes)

public:
    CNodeNotes() = default;
    explicit CNodeNotes(QString text) : m_strText(std::move(text)) {}
    void Serialize(CArchive& ar) override;

    const QString& GetText() const { return m_strText; }
    void SetText(const QString& text) { m_strText = text; }

private:
    QString m_strText;
};

class CNodeObj : public CObjBase, public IParamProperty, public IConstraint, public IObjFunc, public ISelectedPropery
{
    FX_DECLARE_SERIAL(CNodeObj)

public:
    static constexpr uint32_t kSchema = 3;

    CNodeObj();
    // Copies name, description, flags, frame and node id; shares the notes; no parent.
    CNodeObj(const CNodeObj& other);
    CNodeObj& operator=(const CNodeObj&) = delete;
    // Announces the end to the application (hint high word 0x2 with the node), then lets go of the notes.
    ~CNodeObj() override;

    void Serialize(CArchive& ar) override;

    // A new copy whose one owner is the returned pointer; every subclass returns its own copy.
    virtual fx::RefPtr<CNodeObj> Clone() const;

    // Typed casts: null, or the node itself for the class named and its subclasses.
    virtual CCompObj* AsCompObj() { return nullptr; }
    virtual CGroupObj* AsGroupObj() { return nullptr; }
    virtual CParametricObj* AsParametricObj() { return nullptr; }
    virtual CContainerObj* AsContainerObj() { return nullptr; }
    virtual CInteriorObj* AsInteriorObj() { return nullptr; }
    virtual CEnclosureObj* AsEnclosureObj() { return nullptr; }
    virtual CESideObj* AsESideObj() { return nullptr; }
    virtual CPackageObj* AsPackageObj() { return nullptr; }
    virtual CNewPcbObj* AsNewPcbObj() { return nullptr; }
    virtual CNewPcbBoardGrp* AsNewPcbBoardGrp() { return nullptr; }
    const CCompObj* AsCompObj() const { return const_cast<CNodeObj*>(this)->AsCompObj(); }
    const CGroupObj* AsGroupObj() const { return const_cast<CNodeObj*>(this)->AsGroupObj(); }
    const CParametricObj* AsParametricObj() const { return const_cast<CNodeObj*>(this)->AsParametricObj(); }
    const CNewPcbObj* AsNewPcbObj() const { return const_cast<CNodeObj*>(this)->AsNewPcbObj(); }

    virtual bool IsSizeValid(double x, double y, double z) const;
    virtual void SetSize(double x, double y, double z);
    virtual TPoint3d GetSize() const;
    virtual bool HasSize() const;
    virtual bool IsPlanar() const;
    // The node's box (active box: inactive parts left out) in the target frame, which maps the
    // node's coordinates into the target's.
    virtual void GetBox(TBox3d& box, const NodeFrame& frame) const;
    virtual void GetActiveBox(TBox3d& box, const NodeFrame& frame) const;
    virtual double GetMass() const;
    virtual int32_t GetIconIndex() const;
    // The string id of the node's kind name; -1 for none.
    virtual int32_t GetKindNameId() const;
    virtual bool HasEditableProps() const;
    // The modal property dialog (through the UI registry); true on OK, false when none is shown.
    virtual bool EditProps(CDocFacade* doc, QWidget* parent);
    // The modeless property dialog, or null.
    virtual QObject* CreatePropsDialog(CDocFacade* doc, QWidget* parent);
    // The notes dialog on the node's notes (made when missing, dropped again when left empty);
    // the dialog's result.
    virtual int32_t EditNotes(QWidget* parent);
    // flags := (flags | set) & ~clear: clear wins.
    virtual void ModifyFlags(uint32_t set, uint32_t clear);
    // Whether the node's path below root (hidden nodes left out) is a selected report item.
    virtual bool IsSelectedInReport(const IReportItemSelection& report, const CNodeObj* root) const;

    // IParamProperty: 0-2 position relative to the active document's package root, 6 active state.
    bool HasParam(int32_t type) const override;
    bool SetParam(int32_t type, double value) override;
    bool GetParam(int32_t type, double& value) const override;
    // IConstraint: whether design studies offer the quantity for nodes.
    bool HasConstraint(int32_t type) const override;
    bool GetConstraintValue(int32_t type, double& value) const override;
    // IObjFunc: types 0-6.
    bool HasObjFunc(int32_t type) const override;

    // A corner (0-7, x fastest, then y, then z) of the active box in the node's own frame;
    // false above 7.
    bool GetBoxPoint(int32_t index, TPoint3d& point) const;

    // True for the parent, grandparent and further ancestors; false for the node itself.
    bool IsDescendantOf(const CGroupObj* group) const;
    // The parent removes the node; the parent's reference passes to the caller. Null without a parent.
    fx::RefPtr<CNodeObj> RemoveFromParent();

    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    const QString& GetDescription() const { return m_strDescription; }
    void SetDescription(const QString& text) { m_strDescription = text; }
    uint32_t GetFlags() const { return m_nFlags; }
    void SetFlags(uint32_t flags) { m_nFlags = flags; }
    bool HasFlags(uint32_t bits) const { return (m_nFlags & bits) != 0; }
    bool IsActive() const { return (m_nFlags & kNodeInactive) == 0; }
    CGroupObj* GetParent() const { return m_pParent; }
    const NodeFrame& GetFrame() const { return m_frame; }
    NodeFrame& GetFrame() { return m_frame; }
    void SetFrame(const NodeFrame& frame) { m_frame = frame; }
    CNodeNotes* GetNotes() const { return m_pNotes.Get(); }
    void SetNotes(CNodeNotes* notes) { m_pNotes.Store(notes); }
    const TNodeId& GetNodeId() const { return m_nodeId; }
    void SetNodeId(const TNodeId& id) { m_nodeId = id; }

protected:
    // Only groups set it, as they take and give up children.
    friend class CGroupObj;
    void SetParent(CGroupObj* parent) { m_pParent = parent; }

private:
    QString m_strName;
    QString m_strDescription;
    uint32_t m_nFlags = 0;
    CGroupObj* m_pParent = nullptr; // not a reference
    NodeFrame m_frame;
    fx::RefPtr<CNodeNotes> m_pNotes;
    TNodeId m_nodeId;
};

// Base parts of derived classes from their schema 1 on: the class tag of exactly CNodeObj, then the
// node part under the schema stored with it (bad class, 6, for any other tag).
void ReadNodeObjBase(CArchive& ar, CNodeObj& node);
// A read that met a position or size that is no finite number refuses the file, naming the node.
[[noreturn]] void ThrowNotFinite(const CArchive& ar, const CNodeObj& node, const char* what);
void WriteNodeObjBase(CArchive& ar, const CNodeObj& node);

// Gives fresh node ids to a subtree: a component or a parametric object gets one for itself only;
// a group visits its children, and a layered board child then gets a new id shared with its board node.
void AssignNodeIds(CNodeObj* node);
