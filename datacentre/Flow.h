// One opening of a data-centre unit's body: the face it sits on, its rectangle on that face, the
// direction of the air through it and the tilt of that air. Layouts keep inlets and outlets in
// separate lists; the build turns each opening into a flow source.
#pragma once

#include "foundation/BoxGeometry.h"

#include <cstdint>
#include <vector>

class CArchive;

class CFlow
{
public:
    // Faces: 0 left (x = 0), 1 right (x = Width), 2 bottom, 3 top, 4 rear (z = 0), 5 front.
    static constexpr int32_t kFaceCount = 6;
    static constexpr int32_t kInlet = 0;
    static constexpr int32_t kOutlet = 1;
    // The record version of the current form; a smaller first word is the oldest form's face.
    static constexpr int32_t kRecordVersion = 11;
    static constexpr int32_t kOldestLastFace = 10;

    CFlow() = default;
    CFlow(int32_t face, int32_t direction, double offset1, double offset2, double size1, double size2,
          double angle = 0.0)
        : Face(face), Direction(direction), Offset1(offset1), Offset2(offset2), Size1(size1), Size2(size2), Angle(angle)
    {
    }

    bool IsZero() const { return Offset1 == 0 && Offset2 == 0 && Size1 == 0 && Size2 == 0; }
    bool IsValid() const { return Offset1 >= 0 && Offset2 >= 0 && Size1 > 0 && Size2 > 0; }
    // Valid, finite and on one of the six faces: only such an opening becomes a flow source.
    bool CanBuild() const;
    bool IsDifferent(const CFlow& other) const;

    // The opening's plate on the body of the sizes: its size (Size1, Size2, 0.001), its corner in
    // the body's axes, and the quarter turns about one of its own axes (-1 for none) that lay it
    // on the face. False for a face outside 0-5.
    bool GetPlacement(double width, double height, double depth, TPoint3d& size, TPoint3d& origin, int32_t& axis,
                      int32_t& turns) const;

    // The current form (52 bytes); reading accepts the oldest one (36 bytes) too.
    void Serialize(CArchive& ar);

    int32_t Face = 0;
    int32_t Direction = kInlet;
    double Offset1 = 0.0, Offset2 = 0.0;
    double Size1 = 0.0, Size2 = 0.0;
    double Angle = 0.0; // rad, 0 along the face normal
};

using CFlowArray = std::vector<CFlow>;

// A flow list: an int32 count, then the records. Reading appends; callers empty the list first.
void ReadFlowArray(CArchive& ar, CFlowArray& list);
void WriteFlowArray(CArchive& ar, const CFlowArray& list);
// The openings of the list that become flow sources.
int32_t CountBuildable(const CFlowArray& list);
bool FlowArraysDiffer(const CFlowArray& a, const CFlowArray& b);
