// The working object of the STL import: reads one STL file into triangles and their box, builds
// the grid lines of the solid's voxel grid and turns the closed solid into axis-aligned boxes.
// The import window, the board import and the imported objects' rebuilds each use one.
#pragma once

#include "exchange/StlGridLines.h"
#include "exchange/StlRecords.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

class CStlObject;
class IProgressSink;
class QIODevice;
struct TImportProgress;

class CStlImportData
{
public:
    // The physical memory available to the process in bytes, or -1 when unknown.
    using MemoryQuery = std::function<int64_t()>;

    static constexpr double kTolerance = 1e-6;
    static constexpr int kSignificantDigits = 5;

    CStlImportData();

    void Clear();
    // The file to read (not owned) and its path, whose title names the solid.
    void Attach(QIODevice* file, const QString& path);
    void Detach() { m_file = nullptr; }
    // The import window's progress dialog: the file's name and share read, the grid's stage.
    // Its stop request is the user's confirmed Cancel.
    void SetLegend(IProgressSink* legend) { m_legend = legend; }
    // Available memory, as the cell array's check asks it (default: MemAvailable).
    void SetMemoryQuery(MemoryQuery query) { m_memoryQuery = std::move(query); }

    // False without an attached file, else ReadStl.
    bool Load();
    // False when the file is no STL file, breaks the grammar or ends early; GetError says why.
    // The triangles read before a failure stay.
    bool ReadStl();
    const QString& GetError() const { return m_error; }

    // The object's node is released and its line counts cleared; it takes name, box and triangles.
    void CopyToObject(CStlObject& object) const;
    // Clears, then takes the object's solid and settings and computes the reference volume.
    void SetFromObject(const CStlObject& object, int32_t unit);
    // Clears, then takes facets given with their normals (in the order given) and their volume.
    void SetTriangles(const TStlTriangleArray& triangles, double referenceVolume);

    // Every axis replaced by the given face lines, then the vertices mapped to them.
    bool SetGridLines(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z);
    // Lines from the facets' vertices, refined and thinned by the accuracy; the object (or none)
    // receives the counts found before refinement. False on Cancel, lack of memory or a vertex
    // that fits no line.
    bool BuildGridLines(CStlObject* object);
    bool MapVerticesToLines();
    // The boxes of the solid on its grid (built first unless lines were set). Shows progress when
    // asked (in the outer rebuild's dialog when given); message 1071 when the cells do not fit in
    // memory. True when boxes were made; on Cancel or failure there are none.
    bool Voxelise(CStlObject* object, double* relativeError, int32_t* sweepAxis, const TImportProgress* outer,
                  bool showProgress = false);

    const QString& GetName() const { return m_name; }
    // The name an ASCII file gives its solid; empty when it gives none.
    const QString& GetSolidName() const { return m_solidName; }
    const TBox3d& GetBox() const { return m_box; }
    const TStlTriangleArray& GetTriangles() const { return m_triangles; }
    const TStlBoxArray& GetBoxes() const { return m_boxes; }
    const CStlGridLines& GetGridLines(int axis) const { return m_lines[axis]; }
    double GetReferenceVolume() const { return m_referenceVolume; }
    double GetBoxVolume() const { return m_boxVolume; }
    double GetAccuracy() const { return m_accuracy; }
    void SetAccuracy(double percent) { m_accuracy = percent; }
    int32_t GetUnit() const { return m_unit; }
    void SetUnit(int32_t unit) { m_unit = unit; }
    bool AreGridLinesSet() const { return m_gridLinesSet; }

private:
    bool FindVertexLines(int axis, const std::vector<double>& lines);
    bool MarkCells(std::vector<uint8_t>& cells, const std::vector<double> lines[3], const TImportProgress* outer,
                   bool showProgress);
    bool ReportOutOfMemory();

    TBox3d m_box;
    TStlTriangleArray m_triangles;
    TStlBoxArray m_boxes;
    CStlGridLines m_lines[3];
    double m_accuracy = 1.0;
    double m_referenceVolume = 0.0;
    double m_boxVolume = 0.0;
    int32_t m_unit = 0;
    QIODevice* m_file = nullptr;
    QString m_path;
    IProgressSink* m_legend = nullptr;
    bool m_gridLinesSet = false;
    QString m_name;
    QString m_solidName;
    QString m_error;
    MemoryQuery m_memoryQuery;
};

// MemAvailable of /proc/meminfo in bytes, or -1 when it cannot be read.
int64_t AvailablePhysicalMemory();
