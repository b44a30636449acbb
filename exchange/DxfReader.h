// The model import's reader of ASCII DXF drawings, R12 and later. It builds no geometry: each
// entity leaves an axis-aligned box in world coordinates, and the boxes are merged per layer,
// per layer colour or per entity into import records.
#pragma once

#include "foundation/BoxGeometry.h"
#include "foundation/DirectionFrame.h"
#include "exchange/DxfPairs.h"

#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// One record per layer, per colour or per entity.
enum EDxfImportMethod : int32_t { kDxfByLayer = 0, kDxfByColor = 1, kDxfByEntity = 2 };

// A box that starts empty with the drawing format's own sentinels.
struct TDxfBox
{
    static constexpr double kEmptyMin = 2147483647.0;
    static constexpr double kEmptyMax = -2147483648.0;

    TPoint3d lo{kEmptyMin, kEmptyMin, kEmptyMin};
    TPoint3d hi{kEmptyMax, kEmptyMax, kEmptyMax};

    bool IsEmpty() const { return lo.x >= kEmptyMin || hi.x <= kEmptyMax; }
    void Include(const TPoint3d& p);
    void Include(const TDxfBox& b)
    {
        Include(b.lo);
        Include(b.hi);
    }
    TPoint3d GetSize() const { return hi - lo; }
};

struct TDxfImportRecord
{
    std::string name;
    int32_t color = -1; // from the LAYER table's group 62
    TDxfBox box;
};

inline bool IsEmptyImportRecord(const TDxfImportRecord& record)
{
    return record.box.IsEmpty();
}

// What a failed read says: the reader's own box (shown with an empty caption, before the common
// message; empty when it has none) and where the damage is.
struct TDxfReadFailure
{
    QString notice;
    QString where;
};

// What a read found in the drawing besides its boxes, for the message when it gives no
// component, and how its names are decoded.
struct TDxfDrawingNotes
{
    using TCounts = std::map<std::string, int>; // per entity keyword

    TDxfTextCodec text;
    bool hasLayerTable = false;
    std::optional<int64_t> units;                 // $INSUNITS as the drawing writes it
    TCounts entities;                             // model-space entities of ENTITIES
    std::set<std::string> layersWithoutRecord;    // layers of entities with a box, not in the table
    int paperSpaceEntities = 0;                   // left out
    // Entities that make boxes but were left out: without a point; on a layer that has no record
    // (by layer or colour); reaching in fewer than two axes (by entity).
    TCounts withoutPoint, onLayersWithoutRecord, withoutExtent;
};

// The metres in one drawing unit of the $INSUNITS code; none for "unitless" and for codes the
// format does not define.
std::optional<double> DxfUnitInMetres(int64_t code);
// The unit's name ("millimetres"); empty where DxfUnitInMetres has none.
QString DxfUnitName(int64_t code);

// One object per read: it holds the state of that read only.
class TDxfReader
{
public:
    // 1 with the records filled; 0 with the failure filled (records left empty).
    int Read(const QString& path, int32_t method, std::vector<TDxfImportRecord>& records, TDxfReadFailure& failure);
    // The same over the file's bytes.
    int ReadBytes(std::string_view bytes, int32_t method, std::vector<TDxfImportRecord>& records,
                  TDxfReadFailure& failure);
    // Of the last read, a failed one included as far as it came.
    const TDxfDrawingNotes& GetNotes() const { return m_notes; }

    static int ClassifyControl(std::string_view word);
    static int ClassifySection(std::string_view word);
    static int ClassifyTable(std::string_view word);
    static int ClassifyEntity(std::string_view word);

private:
    struct TNode
    {
        std::string entity;
        std::string layer;
        TDxfBox box;
    };
    // The vertices that follow a POLYLINE: where they go and how they are placed.
    struct TPolyline
    {
        size_t node = 0;
        bool world = false; // a 3D polyline, mesh or polyface: vertices in world coordinates
        TDirectionFrame frame{};
        TPoint3d normal{0, 0, 1};
        double elevation = 0;
        double thickness = 0;
        bool closed = false;
        // Of a 2D polyline: its first and its last vertex in its own plane, each with its bulge
        // (the arc to the next vertex).
        std::optional<std::pair<TPoint3d, double>> first, last;
    };
    class TEntity;

    void ProcessObject(size_t first, size_t end);
    void ProcessHeader(size_t first, size_t end);
    void ProcessTable(size_t first, size_t end);
    void ProcessTableEntry(size_t first, size_t end);
    void ProcessEntity(std::string_view keyword, size_t first, size_t end);
    // Ends the polyline in progress; a closed one takes its closing arc.
    void EndPolyline();
    void Finish(std::vector<TDxfImportRecord>& records);
    [[noreturn]] void Fail(QString where, QString notice = {}) const;
    double Number(size_t index) const;

    std::vector<TDxfPair> m_pairs;
    int32_t m_method = 0;
    int m_section = 0;
    int m_table = 0;
    bool m_layerRecords = false;
    std::optional<TPolyline> m_polyline;
    TPoint3d m_drawingMin;
    bool m_done = false;
    std::vector<TNode> m_nodes; // the first is the placeholder
    std::vector<TDxfImportRecord> m_records;
    TDxfDrawingNotes m_notes;
};

// Reads the drawing at path into records; 0 when the read fails (failure says why and where).
int ReadDxfDrawing(const QString& path, int32_t method, std::vector<TDxfImportRecord>& records,
                   TDxfReadFailure& failure, TDxfDrawingNotes* notes = nullptr);
