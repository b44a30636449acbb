// A copper drawing read for the layered board: the drawing's layers with their colours, its blocks
// and its traces (straight segments with a width, in drawing units), and per drawing layer the
// traces it holds, their bounds and the share of that rectangle they cover. Only polylines,
// SOLIDs and block inserts make traces; the reading library's types stay in the source file.
#pragma once

#include "exchange/DxfPairs.h"

#include <QtCore/QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DxfLayer
{
    std::string name;
    uint32_t colour = 0; // 0x00BBGGRR; white is kept as black so it shows on a white list
};

struct DxfTrace
{
    double xa = 0.0;
    double ya = 0.0;
    double xb = 0.0;
    double yb = 0.0;
    double width = 0.0;
    double area = 0.0;  // length times width
    int32_t layer = -1; // index into the layer list; -1 when the entity's layer is not in it
    int32_t line = 0;   // where the entity that made it starts in the file
};

struct DxfBlock
{
    std::string name;
    std::vector<DxfTrace> traces;
};

// What the entity callbacks hand over, read from the entity's own group pairs.
struct TDxfPolylineRecord
{
    double startWidth = 0.0; // the constant width (43) when both 40 and 41 are 0
    double endWidth = 0.0;
};

struct TDxfVertexRecord
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
};

struct TDxfInsertRecord
{
    std::string block;
    double px = 0.0;
    double py = 0.0;
    double sx = 1.0;
    double sy = 1.0;
};

struct TDxfSolidRecord
{
    double x[4] = {};
    double y[4] = {};
};

// Why a drawing was not read: a string id (the cause, or the memory message) and the line it
// concerns (0 when none).
struct TDxfLayerReadError
{
    uint32_t cause = 0;
    int32_t line = 0;
};

class CDXFCreationClass
{
public:
    // Traces a read may make in all, inserts included; more ends the read as out of memory.
    static constexpr size_t kMaxTraces = 10'000'000;

    // Reads a drawing after Reset. True with the lists filled; false with the lists empty and the
    // error filled.
    bool ReadFile(const QString& path, TDxfLayerReadError& error);
    bool ReadBytes(std::string_view bytes, TDxfLayerReadError& error);
    // The box's text for a failed read of that file.
    static QString DescribeReadError(const QString& path, const TDxfLayerReadError& error);

    // The reading library's callbacks, on the entity's records.
    void addLayer(const std::string& name, int32_t colourNumber);
    void addBlock(const std::string& name);
    void endBlock();
    void addPolyline(const TDxfPolylineRecord& polyline);
    void addVertex(const TDxfVertexRecord& vertex, const std::string& layerName);
    void addInsert(const TDxfInsertRecord& insert, const std::string& layerName);
    void addSolid(const TDxfSolidRecord& solid, const std::string& layerName);
    void endEntity();
    void AddSegment(const TDxfVertexRecord& a, const TDxfVertexRecord& b, double width,
                    const std::string& layerName);

    int32_t GetLayerCount() const { return static_cast<int32_t>(m_layers.size()); }
    const DxfLayer* GetLayer(int32_t index) const;
    const DxfLayer* FindLayer(std::string_view name) const;
    int32_t CountLayerTraces(const DxfLayer* layer) const;
    bool CollectLayerTraces(std::vector<const DxfTrace*>& traces, const DxfLayer* layer, double& xmin, double& xmax,
                            double& ymin, double& ymax, double& area) const;
    // The metal share of the layer in percent; false when it has no traces or the raster could
    // not be had (the memory message shown).
    bool ComputeLayerCoverage(const DxfLayer* layer, double& percentage);
    void Reset();

    const std::vector<DxfTrace>& GetTraces() const { return m_traces; }
    const std::vector<DxfBlock>& GetBlocks() const { return m_blocks; }
    // A layer or block name as the drawing's code page spells it.
    QString DecodeName(const std::string& name) const { return m_text.Decode(name); }
    static uint32_t PaletteColour(int32_t colourNumber);
    // Where the entity being reported starts; set by the reading adapter.
    void SetEntityLine(int32_t line) { m_entityLine = line; }

private:
    static DxfTrace TraceFromSolid(const TDxfSolidRecord& solid);
    int32_t LayerIndex(std::string_view name) const;
    std::vector<DxfTrace>& Target();
    void Append(DxfTrace trace);

    std::vector<DxfTrace> m_traces;
    std::vector<DxfLayer> m_layers;
    std::vector<DxfBlock> m_blocks;
    int32_t m_targetBlock = -1; // -1: the main list
    bool m_inPolyline = false;
    bool m_hasPrevious = false;
    double m_polylineWidth = 0.0;
    TDxfVertexRecord m_previous;
    double m_cellX = 0.0;
    double m_cellY = 0.0;
    size_t m_traceTotal = 0;
    int32_t m_entityLine = 0;
    TDxfTextCodec m_text;
};
