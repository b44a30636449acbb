// Writes the model's components as triangulated solids into STL files, binary or ASCII, in a
// length unit of the user's choice: one file, or one file per object.
#pragma once

#include "foundation/BoxGeometry.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class CPreprocModelData;
class CPreprocObj;
class CUnitsTable;
class QIODevice;

// The facets of one STL solid as they are written: coordinates from metres into the unit, then
// 32-bit floats; a binary stream counts them for its header.
class CStlFacetStream
{
public:
    CStlFacetStream(QIODevice& device, bool binary, const CUnitsTable* units, int32_t unit);

    // "FernixModel solid" and a zero count, or "solid " and the name (control characters as "_").
    void WriteHeader(const QString& solidName);
    // The count at byte 80, or "endsolid".
    void WriteFooter();
    void WriteStlFacet(const TPoint3d& normal, const TPoint3d& a, const TPoint3d& b, const TPoint3d& c);
    int32_t GetFacetCount() const { return m_count; }
    bool IsBinary() const { return m_binary; }

private:
    TPoint3d ToUnit(const TPoint3d& p) const;

    QIODevice& m_device;
    bool m_binary;
    const CUnitsTable* m_units;
    int32_t m_unit;
    int32_t m_count = 0;
};

// Bit 0 of the corner number is x max, bit 1 y max, bit 2 z max.
void GetStlBoxCorners(const TBox3d& box, TPoint3d corners[8]);
// (B - A) x (C - A) normalised (zero for a facet without area), turned away from P.
void WriteStlOrientedFacet(CStlFacetStream& stream, const TPoint3d& p, const TPoint3d& a, const TPoint3d& b,
                           const TPoint3d& c);
// The six quads of a hexahedron, each as two facets turned away from the opposite face.
void WriteStlBoxFacets(CStlFacetStream& stream, const TPoint3d corners[8]);
// The record's facets by its shape; none for the shapes that have no solid to show. The count
// written.
int32_t WriteStlObjectFacets(const CPreprocObj& record, CStlFacetStream& stream);

// A record whose placement or box is not a finite number: it is left out and listed.
bool IsStlExportable(const CPreprocObj& record);

// Writes the model (one file at path, or one per object named from the path and the object's
// path in the model); every file is saved whole or not at all. What could not be written is
// listed in problems. False when the user declined to replace files or anything was not written.
bool ExportStl(const QString& path, bool binary, int32_t unit, bool singleFile, const CPreprocModelData& model,
               QStringList& problems);
