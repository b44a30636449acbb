/*
 * Loads the conversion library behind a test facade, writes small STEP files with known solids
 * through OpenCASCADE, and measures the STL files that come back. Plain shapes go through
 * WriteStep, while the assembly needs an XCAF document to keep its instances. The STEP unit is
 * process-wide state, which WriteStep changes and puts back. The solids have simple dimensions, so
 * a test can work out the expected volumes by hand.
 */
#include "standins/LutrixFixtures.h"

#include "common/TestAppFacade.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <QtCore/QFile>

#include <string>

namespace {

bool WriteStep(const TopoDS_Shape& shape, const QString& path, const char* fileUnit)
{
    // Copied into a string, because the pointer from CVal refers to the setting that the next line
    // changes.
    const std::string previous = Interface_Static::CVal("write.step.unit");
    Interface_Static::SetCVal("write.step.unit", fileUnit);
    STEPControl_Writer writer;
    const bool written = writer.Transfer(shape, STEPControl_AsIs) == IFSelect_RetDone &&
                         writer.Write(QFile::encodeName(path).constData()) == IFSelect_RetDone;
    // Reached after a failed transfer or write too, since the result is kept in a variable and not
    // returned early.
    Interface_Static::SetCVal("write.step.unit", previous.c_str());
    return written;
}

} // namespace

CLoadedLutrix::CLoadedLutrix()
{
    const QString folder = QStringLiteral(FX_STANDIN_FOLDER);
    m_library.Load(folder + QStringLiteral("/libLutrix.so"), folder);
    m_facade = std::make_unique<CTestAppFacade>(folder);
    // The facade keeps a plain pointer to m_library. Members are destroyed in reverse order, so
    // the facade, declared after the library, goes first.
    m_facade->conversionLibrary = &m_library;
}

// Defined here because the header just forward-declares CTestAppFacade, and unique_ptr needs the
// complete type to delete it.
CLoadedLutrix::~CLoadedLutrix() = default;

CConversionLibrary CLoadedLutrix::InProcess() const
{
    // The lambda holds this, so the returned object must not be used after the fixture is gone.
    return CConversionLibrary([this](const char* name) { return m_library.Symbol(name); });
}

bool WriteBoxAndCylinderStep(const QString& path, const char* fileUnit)
{
    BRep_Builder builder;
    TopoDS_Compound both;
    builder.MakeCompound(both);
    builder.Add(both, BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape());
    // The cylinder spans x from 45 to 55 and the box ends at 10, so they stay two separate solids,
    // of 6000 and about 785 mm³.
    builder.Add(both, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50, 0, 0), gp::DZ()), 5.0, 10.0).Shape());
    return WriteStep(both, path, fileUnit);
}

bool WriteInstancedCubesStep(const QString& path)
{
    Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) document;
    application->NewDocument("MDTV-XCAF", document);
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    // Standard_False keeps the cube a simple shape and not an assembly, so that the components
    // below can refer to its label.
    const TDF_Label cube = shapes->AddShape(BRepPrimAPI_MakeBox(10.0, 10.0, 10.0).Shape(), Standard_False);
    const TDF_Label assembly = shapes->NewShape();
    for (const double x : {0.0, 100.0}) {
        gp_Trsf move;
        move.SetTranslation(gp_Vec(x, 0, 0));
        // Both components refer to the one cube label with their own location, so the geometry is
        // stored once.
        shapes->AddComponent(assembly, cube, TopLoc_Location(move));
    }
    // Rebuilds the assembly's shape from the components just added, so it must follow the loop and
    // precede the transfer.
    shapes->UpdateAssemblies();
    STEPCAFControl_Writer writer;
    const bool written = writer.Transfer(document, STEPControl_AsIs) &&
                         writer.Write(QFile::encodeName(path).constData()) == IFSelect_RetDone;
    // The application object is shared by the process, so the document is closed whether or not
    // writing worked.
    application->Close(document);
    return written;
}

bool WriteFaceOnlyStep(const QString& path)
{
    return WriteStep(BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), 0, 10, 0, 10).Shape(), path, "MM");
}

// Each triangle and the origin span a tetrahedron, and the triple product is six times its signed
// volume. For a closed surface the parts outside cancel, wherever the origin lies. Corners
// (1,0,0), (0,1,0), (0,0,1) give 1/6. Triangles wound inwards make the result negative.
double EnclosedVolume(const TStlTriangleArray& triangles)
{
    double six = 0;
    for (const TStlTriangle& t : triangles)
        six += DotProduct(t.vertices[0], CrossProduct(t.vertices[1], t.vertices[2]));
    return six / 6.0;
}

TStlReadResult ReadStlFile(const QString& path)
{
    TStlReadResult result;
    QFile file(path);
    // A file that cannot be opened is reported through the same error field that the tests check,
    // with the triangles left empty.
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    ParseStl(file.readAll(), result);
    return result;
}
