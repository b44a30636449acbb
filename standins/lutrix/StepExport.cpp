// The STEP export entries: the calls collect a tree of named, coloured solids and assemblies,
// and the end call writes it as one STEP file with its unit, author and organisation. One export
// at a time; Begin starts a new one.
#include "standins/lutrix/LutrixEntries.h"
#include "standins/lutrix/QuietMessages.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDF_Label.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_GTrsf.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum EShape : int32_t {
    kRect = 0, kBox = 1, kBaffle = 2, kCylinder = 3, kPrism = 5, kTetrahedron = 6, kPyramid = 7, kCap = 8,
    kPoint = 9, kDisk = 10, kIBlock = 11, kArbitrary = 12,
};

// One node of what is exported: a solid, or an assembly of nodes.
struct TExportNode
{
    std::string name;
    uint32_t colour = 0;
    TopoDS_Shape shape; // null for an assembly
    std::vector<std::unique_ptr<TExportNode>> children;
};

struct TExportState
{
    std::string title;
    double metresPerUnit = 0.001;
    TExportNode root;
    std::unique_ptr<TExportNode> param; // the open Param block
    std::unique_ptr<TExportNode> part;  // the open Part block
};

TExportState& State()
{
    static TExportState state;
    return state;
}

std::string Text(const char* text)
{
    return text ? text : "";
}

gp_Pnt Point(const double* v)
{
    return gp_Pnt(v[0], v[1], v[2]);
}

gp_Dir AxisDirection(int32_t axis)
{
    return axis == 0 ? gp::DX() : axis == 1 ? gp::DY() : gp::DZ();
}

TopoDS_Shape BoxOf(const double* v)
{
    const gp_Pnt lo(v[0], v[1], v[2]), hi(v[3], v[4], v[5]);
    if (!(hi.X() > lo.X() && hi.Y() > lo.Y() && hi.Z() > lo.Z()))
        return {};
    return BRepPrimAPI_MakeBox(lo, hi).Shape();
}

// The flat face within the corners, in their order; null when they span no plane.
TopoDS_Face PlanarFace(const std::vector<gp_Pnt>& corners)
{
    BRepBuilderAPI_MakePolygon polygon;
    for (const gp_Pnt& p : corners)
        polygon.Add(p);
    polygon.Close();
    if (!polygon.IsDone())
        return {};
    BRepBuilderAPI_MakeFace face(polygon.Wire(), true);
    return face.IsDone() ? face.Face() : TopoDS_Face();
}

// A quad (corners in the order 0, 1, 3, 2 around, as the model numbers them) moved by low and
// extruded by height; the plain face when the height is 0.
TopoDS_Shape ExtrudedQuad(const double* v, const gp_Vec& low, const gp_Vec& height)
{
    std::vector<gp_Pnt> corners;
    for (int corner : {0, 1, 3, 2})
        corners.push_back(Point(v + 3 * corner).Translated(low));
    const TopoDS_Face face = PlanarFace(corners);
    if (face.IsNull() || height.Magnitude() <= 0)
        return face;
    return BRepPrimAPI_MakePrism(face, height).Shape();
}

// A closed solid of flat faces, each given by its corners.
TopoDS_Shape Polyhedron(const std::vector<std::vector<gp_Pnt>>& faces)
{
    BRepBuilderAPI_Sewing sewing;
    for (const auto& corners : faces) {
        const TopoDS_Face face = PlanarFace(corners);
        if (face.IsNull())
            return {};
        sewing.Add(face);
    }
    sewing.Perform();
    TopExp_Explorer shells(sewing.SewedShape(), TopAbs_SHELL);
    if (!shells.More())
        return {};
    BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(shells.Current()));
    if (!solid.IsDone())
        return {};
    TopoDS_Solid result = solid.Solid();
    BRepLib::OrientClosedSolid(result);
    return result;
}

// The box's two other axes after the given one, in turn.
void CrossAxes(int32_t axis, int& u, int& w)
{
    u = (axis + 1) % 3;
    w = (axis + 2) % 3;
}

// An elliptic cylinder filling the box along the axis.
TopoDS_Shape CylinderOf(const double* v, int32_t axis)
{
    int u, w;
    CrossAxes(axis, u, w);
    const double lo[3] = {v[0], v[1], v[2]}, hi[3] = {v[3], v[4], v[5]};
    const double ru = (hi[u] - lo[u]) / 2, rw = (hi[w] - lo[w]) / 2, length = hi[axis] - lo[axis];
    if (!(ru > 0 && rw > 0 && length > 0))
        return {};
    double centre[3];
    for (int i = 0; i < 3; ++i)
        centre[i] = (lo[i] + hi[i]) / 2;
    centre[axis] = lo[axis];
    // The ellipse's major axis along the longer of the two.
    const bool uMajor = ru >= rw;
    const gp_Dir major = AxisDirection(uMajor ? u : w);
    const gp_Ax2 frame(gp_Pnt(centre[0], centre[1], centre[2]), AxisDirection(axis), major);
    TopoDS_Edge edge;
    if (std::abs(ru - rw) <= 1e-12 * std::max(ru, rw))
        edge = BRepBuilderAPI_MakeEdge(gp_Circ(frame, ru)).Edge();
    else
        edge = BRepBuilderAPI_MakeEdge(gp_Elips(frame, std::max(ru, rw), std::min(ru, rw))).Edge();
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(edge).Wire(), true).Face();
    gp_Vec along(AxisDirection(axis));
    return BRepPrimAPI_MakePrism(face, along * length).Shape();
}

// Half an ellipsoid filling the box, its flat base at the low end along the axis (the high end
// when v[6] is negative).
TopoDS_Shape CapOf(const double* v, int32_t axis)
{
    int u, w;
    CrossAxes(axis, u, w);
    const double lo[3] = {v[0], v[1], v[2]}, hi[3] = {v[3], v[4], v[5]};
    double half[3], centre[3];
    for (int i = 0; i < 3; ++i) {
        half[i] = (hi[i] - lo[i]) / 2;
        centre[i] = (lo[i] + hi[i]) / 2;
    }
    const bool down = v[6] < 0;
    const double height = hi[axis] - lo[axis];
    centre[axis] = down ? hi[axis] : lo[axis];
    if (!(half[u] > 0 && half[w] > 0 && height > 0))
        return {};
    // The upper half of a unit sphere, then stretched to the box.
    gp_Dir up = AxisDirection(axis);
    if (down)
        up.Reverse();
    const TopoDS_Shape dome = BRepPrimAPI_MakeSphere(gp_Ax2(gp::Origin(), up), 1.0, 0.0, std::numbers::pi / 2).Shape();
    double scale[3];
    scale[u] = half[u];
    scale[w] = half[w];
    scale[axis] = height;
    gp_GTrsf stretch;
    stretch.SetValue(1, 1, scale[0]);
    stretch.SetValue(2, 2, scale[1]);
    stretch.SetValue(3, 3, scale[2]);
    stretch.SetTranslationPart(gp_XYZ(centre[0], centre[1], centre[2]));
    return BRepBuilderAPI_GTransform(dome, stretch, true).Shape();
}

TopoDS_Shape ShapeOf(int32_t shape, const double* v, int32_t axis)
{
    const gp_Vec along(AxisDirection(axis));
    switch (shape) {
    case kRect:
    case kBox:
    case kDisk:
    case kArbitrary:
        return BoxOf(v);
    case kBaffle:
        return ExtrudedQuad(v, along * -v[15], along * (2 * v[15]));
    case kIBlock:
        return ExtrudedQuad(v, gp_Vec(), along * v[15]);
    case kPrism: {
        const TopoDS_Face end = PlanarFace({Point(v), Point(v + 3), Point(v + 6)});
        if (end.IsNull() || !(v[15] > 0))
            return {};
        return BRepPrimAPI_MakePrism(end, along * v[15]).Shape();
    }
    case kTetrahedron: {
        const gp_Pnt p[4] = {Point(v), Point(v + 3), Point(v + 6), Point(v + 9)};
        return Polyhedron({{p[0], p[1], p[2]}, {p[0], p[1], p[3]}, {p[0], p[2], p[3]}, {p[1], p[2], p[3]}});
    }
    case kPyramid: {
        const gp_Pnt p[5] = {Point(v), Point(v + 3), Point(v + 6), Point(v + 9), Point(v + 12)};
        return Polyhedron({{p[0], p[1], p[3], p[2]}, {p[0], p[1], p[4]}, {p[1], p[3], p[4]}, {p[3], p[2], p[4]},
                           {p[2], p[0], p[4]}});
    }
    case kCylinder:
        return CylinderOf(v, axis);
    case kCap:
        return CapOf(v, axis);
    default: // a point, and what the model has no solid for
        return {};
    }
}

bool AllFinite(const double* v)
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

Quantity_Color ColourOf(uint32_t bgr)
{
    return Quantity_Color((bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0,
                          Quantity_TOC_sRGB);
}

void Name(const TDF_Label& label, const std::string& name)
{
    TDataStd_Name::Set(label, TCollection_ExtendedString(name.c_str(), Standard_True));
}

// The node's shape label in the document, with its children as components.
TDF_Label AddNode(const TExportNode& node, const Handle(XCAFDoc_ShapeTool)& shapes, const Handle(XCAFDoc_ColorTool)& colours)
{
    TDF_Label label;
    if (!node.shape.IsNull()) {
        label = shapes->AddShape(node.shape, Standard_False);
    } else {
        label = shapes->NewShape();
        for (const auto& child : node.children)
            shapes->AddComponent(label, AddNode(*child, shapes, colours), TopLoc_Location());
    }
    Name(label, node.name);
    colours->SetColor(label, ColourOf(node.colour), XCAFDoc_ColorSurf);
    return label;
}

// The file's length unit as OpenCASCADE names it, when the unit is one of them; else none, and
// the file is written in millimetres.
const char* FileUnitName(double metresPerUnit)
{
    static const struct
    {
        const char* name;
        double metres;
    } units[] = {{"MM", 1e-3}, {"M", 1.0}, {"CM", 1e-2}, {"INCH", 0.0254}, {"FT", 0.3048}, {"MIL", 2.54e-5},
                 {"UM", 1e-6}, {"KM", 1e3}, {"MI", 1609.344}, {"UIN", 2.54e-8}};
    for (const auto& unit : units)
        if (std::abs(metresPerUnit - unit.metres) <= 1e-9 * unit.metres)
            return unit.name;
    return nullptr;
}

Handle(TCollection_HAsciiString) Ascii(const std::string& text)
{
    return new TCollection_HAsciiString(text.c_str());
}

// Writes the document to a new file beside path and renames it over path once it is whole.
bool WriteStep(const Handle(TDocStd_Document)& document, const std::string& path, const std::string& author,
               const std::string& company, const std::string& originTitle)
{
    // The numbers are the document's, in its unit; the file states that unit when STEP has a
    // name for it, else millimetres, to which OpenCASCADE scales the numbers.
    const char* unit = FileUnitName(State().metresPerUnit);
    STEPCAFControl_Controller::Init(); // the setting exists only once the STEP controller does
    const std::string previousUnit = Interface_Static::CVal("write.step.unit");
    Interface_Static::SetCVal("write.step.unit", unit ? unit : "MM");
    struct TRestoreUnit
    {
        const std::string& unit;
        ~TRestoreUnit() { Interface_Static::SetCVal("write.step.unit", unit.c_str()); }
    } restore{previousUnit};
    STEPCAFControl_Writer writer;
    writer.SetNameMode(Standard_True);
    writer.SetColorMode(Standard_True);
    if (!writer.Transfer(document, STEPControl_AsIs))
        return false;

    APIHeaderSection_MakeHeader header(writer.ChangeWriter().Model());
    const size_t slash = path.find_last_of('/');
    header.SetName(Ascii(slash == std::string::npos ? path : path.substr(slash + 1)));
    header.SetAuthorValue(1, Ascii(author));
    header.SetOrganizationValue(1, Ascii(company));
    header.SetOriginatingSystem(Ascii("FernixDC"));
    header.SetPreprocessorVersion(Ascii("Lutrix"));
    header.SetDescriptionValue(1, Ascii(originTitle));

    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // The permissions a new file of the user's gets, not the private ones of a temporary.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    if (writer.Write(temporary.c_str()) != IFSelect_RetDone || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int32_t End(const char* path, const char* author, const char* company, const char* originTitle)
{
    TExportState& state = State();
    // Blocks left open still belong to the model.
    if (state.part)
        state.root.children.push_back(std::move(state.part));
    if (state.param)
        state.root.children.push_back(std::move(state.param));
    if (!path || !*path)
        return 1;
    Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) document;
    application->NewDocument("MDTV-XCAF", document);
    XCAFDoc_DocumentTool::SetLengthUnit(document, state.metresPerUnit);
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    state.root.name = state.title;
    state.root.colour = 0xFFFFFF;
    AddNode(state.root, shapes, colours);
    shapes->UpdateAssemblies();
    const bool written = WriteStep(document, path, Text(author), Text(company), Text(originTitle));
    application->Close(document);
    state = TExportState();
    return written ? 0 : 1;
}

} // namespace

void ExportLutrixBegin(const char* documentTitle)
{
    QuietMessages();
    State() = TExportState();
    State().title = Text(documentTitle);
}

void ExportLutrixUnit(const char*, double metresPerUnit)
{
    if (std::isfinite(metresPerUnit) && metresPerUnit > 0)
        State().metresPerUnit = metresPerUnit;
}

void ExportLutrixParamBegin()
{
    TExportState& state = State();
    if (state.param) // an unclosed block keeps what it has
        state.root.children.push_back(std::move(state.param));
    state.param = std::make_unique<TExportNode>();
}

void ExportLutrixParamEnd(const char* name, uint32_t colour)
{
    TExportState& state = State();
    if (!state.param)
        return;
    state.param->name = Text(name);
    state.param->colour = colour;
    state.root.children.push_back(std::move(state.param));
}

void ExportLutrixPartBegin()
{
    TExportState& state = State();
    if (state.part)
        state.root.children.push_back(std::move(state.part));
    state.part = std::make_unique<TExportNode>();
}

void ExportLutrixPartEnd(int32_t inBlock, const char* name, uint32_t colour)
{
    TExportState& state = State();
    if (!state.part)
        return;
    state.part->name = Text(name);
    state.part->colour = colour;
    TExportNode& parent = inBlock && state.param ? *state.param : state.root;
    parent.children.push_back(std::move(state.part));
}

void ExportLutrixProcessObject(int32_t inPart, int32_t inBlock, int32_t shape, const char* name, uint32_t colour,
                               const double values[16], int32_t axis)
{
    if (!values || !AllFinite(values) || axis < 0 || axis > 2)
        return;
    TExportState& state = State();
    try {
        auto node = std::make_unique<TExportNode>();
        node->shape = ShapeOf(shape, values, axis);
        if (node->shape.IsNull())
            return;
        node->name = Text(name);
        node->colour = colour;
        TExportNode& parent = inPart && state.part ? *state.part : inBlock && state.param ? *state.param : state.root;
        parent.children.push_back(std::move(node));
    } catch (const Standard_Failure&) {
        // a shape OpenCASCADE cannot make is left out
    }
}

int32_t ExportLutrixEnd(const char* path, const char* author, const char* company, const char* originTitle)
{
    try {
        return End(path, author, company, originTitle);
    } catch (...) {
        State() = TExportState();
        return 1;
    }
}
