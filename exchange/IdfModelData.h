// Plain-value forms of the IDF board model: what our reader makes, and what tests build boards
// from. Each answers its interface from its members.
#pragma once

#include "exchange/IdfModel.h"

// The ends are fixed by the constructor; there is no default form, so a segment cannot exist
// without its points.
struct CIdfLineData final : IIdfLineSegment
{
    TIdfPoint start, end;
    CIdfLineData(TIdfPoint s, TIdfPoint e) : start(s), end(e) {}
    TIdfPoint GetStart() const override { return start; }
    TIdfPoint GetEnd() const override { return end; }
};

// The reader makes an arc just for angles other than 0 and a full turn; those two become a line
// and a circle.
struct CIdfArcData final : IIdfArcSegment
{
    TIdfPoint start, end;
    double angle;
    CIdfArcData(TIdfPoint s, TIdfPoint e, double a) : start(s), end(e), angle(a) {}
    TIdfPoint GetStart() const override { return start; }
    TIdfPoint GetEnd() const override { return end; }
    double GetAngle() const override { return angle; }
};

// The radius is in metres like the centre; the reader derives it from the distance between two
// points of the loop.
struct CIdfCircleData final : IIdfCircleSegment
{
    TIdfPoint center;
    double radius;
    CIdfCircleData(TIdfPoint c, double r) : center(c), radius(r) {}
    TIdfPoint GetCenter() const override { return center; }
    double GetRadius() const override { return radius; }
};

// The list is returned by value, but its elements are shared: later changes to the member do not
// reach a list already handed out, while the segments are the same objects.
struct CIdfCurveData final : IIdfCurve
{
    std::vector<TIdfSegmentPtr> segments;
    std::vector<TIdfSegmentPtr> GetSegments() const override { return segments; }
};

struct CIdfOutlineData final : IIdfOutline
{
    double bottomZ = 0.0, topZ = 0.0;
    // Starts as an empty curve, not null, so an outline that was given no curve can still be asked
    // for its segments.
    TIdfCurvePtr curve = std::make_shared<CIdfCurveData>();
    std::vector<TIdfCurvePtr> cutouts;
    // Unset means that no usable value was given; zero is not used for that.
    std::optional<double> conductivity, thetaJB, thetaJC;

    double GetTopZ() const override { return topZ; }
    double GetBottomZ() const override { return bottomZ; }
    TIdfCurvePtr GetCurve() const override { return curve; }
    std::vector<TIdfCurvePtr> GetCutouts() const override { return cutouts; }
    std::optional<double> GetThermalConductivity() const override { return conductivity; }
    std::optional<double> GetThetaJB() const override { return thetaJB; }
    std::optional<double> GetThetaJC() const override { return thetaJC; }
};

// A hole whose kind is not set counts as kOther.
struct CIdfHoleData final : IIdfHole
{
    TIdfPoint center;
    double diameter = 0.0;
    int kind = kOther;
    TIdfPoint GetCenter() const override { return center; }
    double GetDiameter() const override { return diameter; }
    int GetKind() const override { return kind; }
};

// One object plays both roles, the placement and its geometry, so the two share one lifetime. The
// defaults describe a placed component on the top side, without offset or rotation.
struct CIdfPlacementData final : IIdfPlacement, IIdfPlacementGeometry
{
    QString packageName, partNumber, refDes;
    TIdfPoint location;
    double mountingOffset = 0.0, rotation = 0.0;
    int side = kTop;
    bool placed = true;

    QString GetPackageName() const override { return packageName; }
    QString GetPartNumber() const override { return partNumber; }
    QString GetRefDes() const override { return refDes; }
    // The reference points into this object and is valid just as long as the placement lives, so
    // keep the placement's pointer while using it.
    const IIdfPlacementGeometry& GetGeometry() const override { return *this; }
    TIdfPoint GetLocation() const override { return location; }
    double GetMountingOffset() const override { return mountingOffset; }
    double GetRotation() const override { return rotation; }
    int GetSide() const override { return side; }
    bool IsPlaced() const override { return placed; }
};

// The names and power belong to the whole component, while the thermal values sit on each outline.
struct CIdfComponentData final : IIdfComponent
{
    QString packageName, partNumber;
    std::vector<TIdfOutlinePtr> outlines;
    std::optional<double> power;

    QString GetPackageName() const override { return packageName; }
    QString GetPartNumber() const override { return partNumber; }
    std::vector<TIdfOutlinePtr> GetOutlines() const override { return outlines; }
    std::optional<double> GetPower() const override { return power; }
};

// Filled in while still held as this type; once handed out as TIdfBoardPtr it is read-only to its
// users.
struct CIdfBoardData final : IIdfBoard
{
    QString name;
    std::vector<TIdfOutlinePtr> outlines;
    std::vector<TIdfHolePtr> holes;
    std::vector<TIdfPlacementPtr> placements;

    QString GetBoardName() const override { return name; }
    std::vector<TIdfOutlinePtr> GetOutlines() const override { return outlines; }
    std::vector<TIdfHolePtr> GetHoles() const override { return holes; }
    std::vector<TIdfPlacementPtr> GetPlacements() const override { return placements; }
};

struct CIdfLibraryData final : IIdfLibrary
{
    std::vector<TIdfComponentPtr> components;
    std::vector<TIdfComponentPtr> GetComponents() const override { return components; }
};
