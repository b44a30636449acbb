// Parses the bytes of an ASCII or binary STL file into triangles and their bounding box. Every
// failure says why in words a user can act on; what was read before it stays.
#pragma once

#include "exchange/StlRecords.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

struct TStlReadResult
{
    TStlTriangleArray triangles;
    // Grown by every finite vertex read, also those of facets dropped as degenerate.
    TBox3d bounds;
    // Empty after success.
    QString error;
    bool ascii = false;
    // An ASCII file's name after "solid" on its first line (UTF-8), trimmed; empty when none.
    QString solidName;
};

// The share of the bytes parsed so far (0 to 100), called whenever it grew.
using StlReadProgress = std::function<void(int percent)>;

// ASCII when the text before the first NUL of the first 1024 bytes holds "facet" and "endfacet".
bool IsAsciiStl(const QByteArray& bytes);
// Coordinates are rounded to 5 significant digits and then to float precision; normals are
// computed from the vertices, and facets without area or with a coordinate that is not finite
// are dropped.
bool ParseStl(const QByteArray& bytes, TStlReadResult& result, const StlReadProgress& progress = {});
