// CDocHistory: the creation defaults of a document (where the user placed the last object on a
// room side, inside the room and among the components, the sizes and name given last, and one
// properties template per kind), kept in the project file so they survive a save.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>

class CArchive;
class CCompObj;
class CGroupObj;
class CModelProps;
class CNodeObj;

class CDocHistory : public CObject
{
    FX_DECLARE_SERIAL(CDocHistory)

public:
    static constexpr uint32_t kSchema = 2;
    static constexpr int32_t kTemplateCount = 28;    // one per kind index
    static constexpr int32_t kSchema0Templates = 14; // files of schema 0 hold these, without a count
    // Where data-centre equipment is placed when the document has no room settings.
    static constexpr double kDefaultTileSize = 0.6096;

    // Empty, for loading: the document then comes from the archive.
    CDocHistory();
    explicit CDocHistory(CObject* document);
    CDocHistory(const CDocHistory&) = delete;
    CDocHistory& operator=(const CDocHistory&) = delete;
    ~CDocHistory() override;

    // The defaults of a new document: every size a tenth of the default room size, the package
    // frame at (t, 0, 2t) for the room settings' tile size t (kDefaultTileSize without room
    // settings), identity frames elsewhere, side 0, no templates, the name "Comp-1".
    void Reset(const TPoint3d& defaultRoomSize, std::optional<double> tileSize);

    // Schema 2; schema 0 holds 14 templates without a count, and before schema 2 there is no
    // data-centre flag. A side index outside 0-5 or more templates than kinds is damaged data.
    void Serialize(CArchive& ar) override;

    CObject* GetDocument() const { return m_pDocument; }
    void SetDocument(CObject* document) { m_pDocument = document; }

    // The room side used last: axis * 2 + end.
    int32_t GetSideIndex() const { return m_nSideIndex; }
    void SetSideIndex(int32_t index) { m_nSideIndex = index; }
    const NodeFrame& GetSideFrame() const { return m_sideFrame; }
    void SetSideFrame(const NodeFrame& frame) { m_sideFrame = frame; }
    const TPoint3d& GetSideSize() const { return m_sideSize; }
    void SetSideSize(const TPoint3d& size) { m_sideSize = size; }

    const NodeFrame& GetPackageFrame() const { return m_packageFrame; }
    void SetPackageFrame(const NodeFrame& frame) { m_packageFrame = frame; }
    // Whether the object placed last inside the package was data-centre equipment (a byte flag).
    bool IsDataCentre() const { return m_nDataCentre != 0; }
    void SetDataCentre(bool on) { m_nDataCentre = on ? 1 : 0; }
    const TPoint3d& GetPackageSize() const { return m_packageSize; }
    void SetPackageSize(const TPoint3d& size) { m_packageSize = size; }

    const NodeFrame& GetComponentsFrame() const { return m_componentsFrame; }
    void SetComponentsFrame(const NodeFrame& frame) { m_componentsFrame = frame; }
    const TPoint3d& GetComponentsSize() const { return m_componentsSize; }
    void SetComponentsSize(const TPoint3d& size) { m_componentsSize = size; }

    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }

    // The template of a kind (null when none, or for an index outside 0-27). Setting one keeps a
    // reference on it and lets the old one go.
    CModelProps* GetTemplate(int32_t kind) const;
    void SetTemplate(int32_t kind, CModelProps* props);
    void ReleaseTemplates();
    // After a component's properties were edited: the template of its kind becomes a clone of
    // them, and takes the component's heat power where both have one. Nothing for other nodes.
    void RecordTemplate(const CNodeObj* node);

    // ---- What the user did last (DocHistoryRecord.cpp) --------------------------------------
    // Where a node was moved or placed: on a room side the side and the node's frame in it; else
    // in package and grid mode the frame in the current container, one step further on, and
    // whether it is data-centre equipment; in components mode its frame in the current container.
    void RecordPosition(const CNodeObj* node);
    // The size given to a node other than a group or a monitor probe: a planar one gives two
    // dimensions.
    void RecordSize(const CNodeObj* node);
    void RecordName(const CNodeObj* node);
    // The next default position inside the package for an object of the node's size: one size
    // further along x, y, z, then back along them, the first that still fits.
    void AdvancePosition(NodeFrame& frame, const CNodeObj* node) const;

    // ---- Placing new objects (DocHistoryPlace.cpp) --------------------------------------------
    // A component made by a create command: out of any parent, the remembered size of where it
    // goes, a clone of its kind's template (made first when missing), fixed sizes of probes,
    // resistor models and heat pipes, placed, and named from the remembered name. False when
    // the placement was refused (message 497 in components mode).
    bool PrepareNewComponent(CCompObj* component);
    // Any other new node: with keepOwnFrame it keeps its frame and may go into the group at
    // groupName below the current container (package mode); a board takes "PCB-1" as its name.
    bool PrepareNewNode(CNodeObj* node, bool keepOwnFrame, const QString& groupName);
    // A pasted node keeps its frame from the clipboard; its unique name becomes the remembered one.
    bool PreparePastedNode(CNodeObj* node, const QString& groupName);
    // A new empty assembly (a grid zone when flagged 0x800; an HTC zone with htcZone) at the
    // origin of the interior; package mode only.
    bool PrepareNewAssembly(CGroupObj* group, bool htcZone);
    // Components mode: into the open current container (clamped into its box), else at the
    // origin of the components root.
    bool PlaceInComponents(CNodeObj* node, bool keepOwnFrame);
    // Onto the remembered room side, clamped into its box.
    bool PlaceOnSide(CNodeObj* node, bool keepOwnFrame);
    // Into the target group when it holds the same placement kind, else into the interior with
    // the position clamped into the package. Without its own frame, arrays and heat sinks start
    // at the origin and a board stands on edge; data-centre equipment stands at its level,
    // upright unless the last object placed was equipment, and floor tiles on the tile grid.
    bool PlaceInPackage(CNodeObj* node, bool keepOwnFrame, CGroupObj* targetGroup);

    // An imported object keeps its frame and goes where a new object of the current mode goes:
    // the components tree in components mode, else the interior (or a room side when it holds
    // room-side objects). False when refused.
    bool PlaceImported(CNodeObj* node) { return Place(node, true, nullptr); }

private:
    // Components mode, a room side, or the package with the next default position.
    bool Place(CNodeObj* node, bool keepOwnFrame, CGroupObj* targetGroup);

    CObject* m_pDocument = nullptr; // not owned
    int32_t m_nSideIndex = 0;
    NodeFrame m_sideFrame;
    TPoint3d m_sideSize;
    NodeFrame m_packageFrame;
    int32_t m_nDataCentre = 0; // stored as one byte
    TPoint3d m_packageSize;
    NodeFrame m_componentsFrame;
    TPoint3d m_componentsSize;
    QString m_strName;
    fx::RefPtr<CModelProps> m_templates[kTemplateCount];
};
