// "ConvertBoard": the board's outline less its cutouts and drilled holes, as a face with inner
// wires, extruded by the thickness and written as STL in metres.
#include "standins/lutrix/BoardDescription.h"
#include "standins/lutrix/LutrixEntries.h"
#include "standins/lutrix/QuietMessages.h"
#include "standins/lutrix/MeshedStl.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Message_ProgressRange.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>

namespace {

constexpr int32_t kWritten = 0, kFailed = 1, kCancelled = 2;
constexpr double kDegree = std::numbers::pi / 180.0;

gp_Pnt At(const TBoardPoint& p)
{
    return gp_Pnt(p.x, p.y, 0);
}

TopoDS_Edge CircleEdge(const gp_Pnt& centre, double radius)
{
    return BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(centre, gp::DZ()), radius)).Edge();
}

// The arc from a to b of the included angle (counterclockwise when positive): its centre lies on
// the chord's bisector, so both ends are exactly on it.
TopoDS_Edge ArcEdge(const TBoardPoint& a, const TBoardPoint& b)
{
    const double theta = b.angle * kDegree;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    const double offset = chord / 2 / std::tan(theta / 2);
    const gp_Pnt centre((a.x + b.x) / 2 - dy / chord * offset, (a.y + b.y) / 2 + dx / chord * offset, 0);
    const double radius = chord / 2 / std::sin(std::abs(theta) / 2);
    const gp_Dir axis = theta > 0 ? gp::DZ() : -gp::DZ();
    const Handle(Geom_TrimmedCurve) arc = GC_MakeArcOfCircle(gp_Circ(gp_Ax2(centre, axis), radius), At(a), At(b), true);
    return BRepBuilderAPI_MakeEdge(arc).Edge();
}

// The loop's wire, run counterclockwise for the outline and clockwise for what is cut out of it.
std::optional<TopoDS_Wire> LoopWire(const TBoardLoop& loop, bool counterclockwise)
{
    BRepBuilderAPI_MakeWire wire;
    if (loop.IsCircle()) {
        const gp_Pnt centre = At(loop.points[0]);
        wire.Add(CircleEdge(centre, centre.Distance(At(loop.points[1]))));
    } else {
        for (size_t i = 1; i < loop.points.size(); ++i) {
            const TBoardPoint& a = loop.points[i - 1];
            const TBoardPoint& b = loop.points[i];
            if (At(a).Distance(At(b)) <= 0)
                continue; // a repeated point adds no segment
            wire.Add(b.angle == 0 ? BRepBuilderAPI_MakeEdge(At(a), At(b)).Edge() : ArcEdge(a, b));
            if (!wire.IsDone())
                return std::nullopt;
        }
    }
    if (!wire.IsDone() || !wire.Wire().Closed())
        return std::nullopt;
    TopoDS_Wire result = wire.Wire();
    if ((SignedLoopArea(loop) > 0) != counterclockwise)
        result.Reverse();
    return result;
}

TopoDS_Wire HoleWire(const TBoardHole& hole)
{
    TopoDS_Wire wire = BRepBuilderAPI_MakeWire(CircleEdge(gp_Pnt(hole.x, hole.y, 0), hole.diameter / 2)).Wire();
    wire.Reverse();
    return wire;
}

int32_t Convert(const char* boardPath, const char* stlPath, int32_t (*progress)())
{
    std::remove(stlPath); // an old file never passes for this board
    std::ifstream in(boardPath, std::ios::binary);
    if (!in)
        return kFailed;
    std::ostringstream text;
    text << in.rdbuf();
    TBoardDescription board;
    std::string error;
    if (!ReadBoardDescription(text.str(), board, error))
        return kFailed;
    // One step for the outline, one a cutout, one a hole: the caller's count of the work.
    const auto step = [progress] { return progress && progress() != 0; };

    const std::optional<TopoDS_Wire> outline = LoopWire(board.outline, true);
    if (!outline)
        return kFailed;
    BRepBuilderAPI_MakeFace face(gp_Pln(gp::XOY()), *outline, true);
    if (!face.IsDone())
        return kFailed;
    if (step())
        return kCancelled;
    for (const TBoardLoop& cutout : board.cutouts) {
        const std::optional<TopoDS_Wire> wire = LoopWire(cutout, false);
        if (!wire)
            return kFailed;
        face.Add(*wire);
        if (step())
            return kCancelled;
    }
    // Holes finer than the precision are not worth a mesh of their own.
    for (const TBoardHole& hole : board.holes) {
        if (hole.diameter >= board.holesPrecision)
            face.Add(HoleWire(hole));
        if (step())
            return kCancelled;
    }
    if (!face.IsDone() || !BRepCheck_Analyzer(face.Face()).IsValid())
        return kFailed;
    BRepPrimAPI_MakePrism prism(face.Face(), gp_Vec(0, 0, board.thickness));
    if (!prism.IsDone())
        return kFailed;
    return WriteMeshedStl(prism.Shape(), stlPath, Message_ProgressRange()) ? kWritten : kFailed;
}

} // namespace

int32_t ConvertBoard(const char* boardPath, const char* stlPath, int32_t (*progress)())
{
    QuietMessages();
    if (!boardPath || !stlPath)
        return kFailed;
    try {
        return Convert(boardPath, stlPath, progress);
    } catch (const Standard_Failure&) {
        return kFailed;
    } catch (...) {
        return kFailed;
    }
}
