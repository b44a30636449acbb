// The sample geometry that "make run"'s Import opens: an L-shaped bracket with three bolt holes,
// made here with OpenCASCADE as resources/samples/Bracket.step and, meshed, Bracket.stl
// (FX_REGENERATE_GOLDEN=1 rewrites both). The shipped files must be that bracket.
#include "standins/LutrixFixtures.h"

#include "exchange/ConversionLibrary.h"

#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPControl_Writer.hxx>
#include <StlAPI_Writer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Ax2.hxx>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <numbers>

namespace {

// Millimetres: a 60 mm wide angle, legs 40 mm, 5 mm thick, a 6 mm hole in the upright and two in
// the base.
constexpr double kWidth = 60, kLeg = 40, kThick = 5, kHoleRadius = 3;
// The L section is the full base, 40 x 5 = 200, plus the upright above it, 35 x 5 = 175, so the
// corner counts once. Over 60 mm that is 22500 mm³; the three holes take about 424, leaving about
// 22076.
const double kBracketVolume =
    kWidth * (kLeg * kThick + (kLeg - kThick) * kThick) - 3 * std::numbers::pi * kHoleRadius * kHoleRadius * kThick;

// Extrudes the L profile, drawn in the plane x = 0, along x by the width, then cuts the holes. A
// failed cut gives a null shape, which WriteBracket checks for.
TopoDS_Shape MakeBracket()
{
    BRepBuilderAPI_MakePolygon profile;
    for (const auto& [y, z] : {std::pair{0.0, 0.0}, {kLeg, 0.0}, {kLeg, kThick}, {kThick, kThick}, {kThick, kLeg}, {0.0, kLeg}})
        profile.Add(gp_Pnt(0, y, z));
    profile.Close();
    const TopoDS_Shape angle =
        BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(profile.Wire(), true).Face(), gp_Vec(kWidth, 0, 0)).Shape();
    TopTools_ListOfShape holes;
    // The cylinders start 1 mm outside the material and are 7 mm long, so they run from -1 to 6
    // through the 5 mm plate. Sticking out on both sides avoids end faces that coincide with the
    // plate's faces.
    holes.Append(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(15, 25, -1), gp::DZ()), kHoleRadius, kThick + 2).Shape());
    holes.Append(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(45, 25, -1), gp::DZ()), kHoleRadius, kThick + 2).Shape());
    // This one runs along y through the upright, 25 mm up, between the two base holes in x.
    holes.Append(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(30, -1, 25), gp::DY()), kHoleRadius, kThick + 2).Shape());
    BRepAlgoAPI_Cut cut;
    TopTools_ListOfShape arguments;
    arguments.Append(angle);
    cut.SetArguments(arguments);
    cut.SetTools(holes);
    cut.Build();
    return cut.IsDone() ? cut.Shape() : TopoDS_Shape();
}

bool WriteBracket(const QString& stepPath, const QString& stlPath)
{
    const TopoDS_Shape bracket = MakeBracket();
    if (bracket.IsNull())
        return false;
    // A process-wide OpenCASCADE setting that the writer takes up, so it is set before the
    // transfer.
    Interface_Static::SetCVal("write.step.unit", "MM");
    STEPControl_Writer step;
    if (step.Transfer(bracket, STEPControl_AsIs) != IFSelect_RetDone ||
        step.Write(QFile::encodeName(stepPath).constData()) != IFSelect_RetDone)
        return false;
    // StlAPI_Writer writes the triangulation stored in the shape, so meshing has to come first.
    // For the 3 mm holes the angle decides: a chord over 0.25 rad strays about 0.023 mm from the
    // circle, within the 0.05 mm allowed.
    BRepMesh_IncrementalMesh mesh(bracket, 0.05, Standard_False, 0.25);
    StlAPI_Writer stl;
    stl.ASCIIMode() = Standard_False;
    return stl.Write(bracket, QFile::encodeName(stlPath).constData());
}

void ExpectTheBracket(const TStlReadResult& stl, const char* what)
{
    ASSERT_TRUE(stl.error.isEmpty()) << what << ": " << stl.error.toStdString();
    // The 0.5 % is about 110 mm³. That leaves room for the facets of the round holes, yet one
    // missing hole, about 141 mm³, fails.
    EXPECT_NEAR(EnclosedVolume(stl.triangles), kBracketVolume, kBracketVolume * 0.005) << what;
    // The three minima come first, then the three maxima, so axis + 3 is the maximum belonging to
    // axis.
    const double expected[6] = {0, 0, 0, kWidth, kLeg, kLeg};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(stl.bounds.Min(axis), expected[axis], 1e-3) << what;
        EXPECT_NEAR(stl.bounds.Max(axis), expected[axis + 3], 1e-3) << what;
    }
}

struct TOneSolid
{
    QString stlPath;
    std::vector<TStlReadResult> solids;
    // Called through a plain function pointer, with the struct passed as the user pointer. The
    // solids share one STL path, so the file is read during the call, before another solid could
    // replace it.
    static void OnSolid(void* user)
    {
        auto* call = static_cast<TOneSolid*>(user);
        call->solids.push_back(ReadStlFile(call->stlPath));
    }
};

TEST(BracketSample, TheShippedSamplesAreTheBracketThisMakes)
{
    const QString samples = QStringLiteral(FX_SOURCE_DIR "/resources/samples");
    // Runs ahead of the checks, so freshly written samples are checked in the same run.
    if (qEnvironmentVariableIntValue("FX_REGENERATE_GOLDEN") == 1) {
        ASSERT_TRUE(WriteBracket(samples + QStringLiteral("/Bracket.step"), samples + QStringLiteral("/Bracket.stl")));
    }

    QTemporaryDir out;
    const QString made = out.filePath(QStringLiteral("Bracket.stl"));
    // The bracket is also made in a temporary folder and measured first, which tells a wrong
    // recipe from a shipped file that no longer matches it.
    ASSERT_TRUE(WriteBracket(out.filePath(QStringLiteral("Bracket.step")), made));
    ExpectTheBracket(ReadStlFile(made), "made");
    ExpectTheBracket(ReadStlFile(samples + QStringLiteral("/Bracket.stl")), "shipped STL (regenerate with FX_REGENERATE_GOLDEN=1)");

    // The shipped STEP file, imported as the window imports it: one solid in millimetres.
    CLoadedLutrix lutrix;
    ASSERT_TRUE(lutrix.IsLoaded()) << lutrix.ErrorString().toStdString();
    TOneSolid call{out.filePath(QStringLiteral("STLTEMP.STL")), {}};
    EXPECT_EQ(CConversionLibrary().ConvertStep(samples + QStringLiteral("/Bracket.step"), call.stlPath, &TOneSolid::OnSolid,
                                               nullptr, &call),
              kLutrixDone);
    // ASSERT, because the next line indexes the first solid.
    ASSERT_EQ(call.solids.size(), 1u);
    ExpectTheBracket(call.solids[0], "shipped STEP (regenerate with FX_REGENERATE_GOLDEN=1)");
}

} // namespace
