// The STEP export through the real conversion library, read back by OpenCASCADE's own reader:
// the tree of named, coloured solids and blocks, the header, and each solid where the model has
// it, whatever unit the file is written in.
#include "standins/LutrixFixtures.h"

#include "document/DocTestSupport.h"
#include "document/TreeBuilders.h"
#include "exchange/ConversionLibrary.h"
#include "exchange/StepExport.h"
#include "model/kinds/PropHandles.h"
#include "model/looks/VisualProps.h"
#include "model/tree/NodeObj.h"
#include "model/tree/PackageObj.h"
#include "parametric/HeatSinkPinsObj.h"

#include <gtest/gtest.h>

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Quantity_Color.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <StepData_StepModel.hxx>
#include <TCollection_AsciiString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TColStd_SequenceOfAsciiString.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <map>
#include <string>

using namespace fxtest;

namespace {

// Unit codes handed to ExportStep. The unit table in the first test pairs them with the unit name
// the file must carry; the rack unit has to come back as millimetre, as the file cannot name it.
constexpr int32_t kMillimetres = 0, kMetres = 2, kInches = 4, kRackUnits = 9; // U: 1.75 in, which STEP has no name for

// A node of the file as read: its name, colour, children, and the box of its solids in metres.
struct TReadNode
{
    std::string name;
    // Tells a node without a colour from a black one, as colour is 0 in both cases.
    bool hasColour = false;
    uint32_t colour = 0;
    int solids = 0;
    // Filled for shapes alone: an assembly keeps the default box, and its extent has to be taken
    // from its children.
    TBox3d box;
    std::vector<TReadNode> children;
};

// Gives an empty string for a label without a name attribute. Characters outside ASCII come back
// as '?', so names looked up by these tests have to be plain ASCII.
std::string NameOf(const TDF_Label& label)
{
    Handle(TDataStd_Name) name;
    if (!label.FindAttribute(TDataStd_Name::GetID(), name))
        return {};
    return TCollection_AsciiString(name->Get(), '?').ToCString();
}

// Packs the colour as 0x00BBGGRR, the layout of the integers the model's colours are compared
// with: red 0x99, green 0x66 and blue 0x33 give 0x00336699.
uint32_t Bgr(const Quantity_Color& colour)
{
    double r, g, b;
    // Quantity_Color holds linear values, so they have to be asked for as sRGB to get back the
    // bytes a colour was made from.
    colour.Values(r, g, b, Quantity_TOC_sRGB);
    // Rounded, not cut off: a channel of 153 is 0.6, and a product a hair below 153 would
    // otherwise become 152.
    const auto byte = [](double v) { return static_cast<uint32_t>(std::lround(v * 255)); };
    return byte(r) | byte(g) << 8 | byte(b) << 16;
}

// Reads a label and, by recursion, the components below it. The location passed in is the product
// of the placements of the assemblies above, so the boxes come out in the coordinates of the whole
// model and not in those of the part.
TReadNode ReadNode(const TDF_Label& label, const TopLoc_Location& placed, const Handle(XCAFDoc_ShapeTool)& shapes,
                   const Handle(XCAFDoc_ColorTool)& colours, double metresPerUnit)
{
    TReadNode node;
    TDF_Label definition = label;
    TopLoc_Location location = placed;
    // A component of an assembly is a reference: its placement is on the label itself, while name,
    // geometry and children belong to the definition it points to. The parent's location stands on
    // the left so that the component's own placement is applied first.
    if (XCAFDoc_ShapeTool::IsReference(label)) {
        XCAFDoc_ShapeTool::GetReferredShape(label, definition);
        location = placed * XCAFDoc_ShapeTool::GetLocation(label);
    }
    node.name = NameOf(definition);
    Quantity_Color colour;
    // A colour may sit on the definition or on the placed reference, as a surface or a general
    // colour. The surface colour is tried first and the definition before the reference; the first
    // one found stays, because hasColour shuts out the later type.
    for (const XCAFDoc_ColorType type : {XCAFDoc_ColorSurf, XCAFDoc_ColorGen})
        if (!node.hasColour && (colours->GetColor(definition, type, colour) || colours->GetColor(label, type, colour))) {
            node.hasColour = true;
            node.colour = Bgr(colour);
        }
    if (XCAFDoc_ShapeTool::IsAssembly(definition)) {
        TDF_LabelSequence components;
        XCAFDoc_ShapeTool::GetComponents(definition, components);
        // OpenCASCADE sequences count from 1 up to and including Length().
        for (int i = 1; i <= components.Length(); ++i)
            node.children.push_back(ReadNode(components.Value(i), location, shapes, colours, metresPerUnit));
        return node;
    }
    const TopoDS_Shape shape = XCAFDoc_ShapeTool::GetShape(definition).Moved(location);
    for (TopExp_Explorer it(shape, TopAbs_SOLID); it.More(); it.Next())
        ++node.solids;
    Bnd_Box box;
    // The tight box of the exact geometry, without triangulation and without the shape's tolerance
    // added. The plain Add may give a wider box, which the 1e-7 m comparisons would not accept.
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    // Get throws on a void box, so a shape without geometry keeps the default box.
    if (!box.IsVoid()) {
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        node.box = TBox3d{x0 * metresPerUnit, y0 * metresPerUnit, z0 * metresPerUnit,
                          x1 * metresPerUnit, y1 * metresPerUnit, z1 * metresPerUnit};
    }
    return node;
}

struct TReadFile
{
    TReadNode root;
    std::string author, organisation, description;
    std::string lengthUnit; // as the file names it
    // True when the file was transferred and has exactly one root. The header fields and the unit
    // may be filled even if this is false.
    bool read = false;
};

// Reads a STEP file into plain structures through an XCAF document that lives for this call. A
// file that cannot be read or transferred gives a default result with read false, so callers check
// that first.
TReadFile ReadStep(const QString& path)
{
    TReadFile file;
    Handle(XCAFApp_Application) application = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) document;
    application->NewDocument("MDTV-XCAF", document);
    STEPCAFControl_Reader reader;
    // Both modes steer the transfer, so they are set before it; names are what Find searches by,
    // and colours are what the second test compares.
    reader.SetNameMode(Standard_True);
    reader.SetColorMode(Standard_True);
    if (reader.ReadFile(QFile::encodeName(path).constData()) != IFSelect_RetDone || !reader.Transfer(document))
        return file;
    TColStd_SequenceOfAsciiString lengths, angles, solidAngles;
    reader.ChangeReader().FileUnits(lengths, angles, solidAngles);
    // Several length units are joined by commas, for example "metre,INCH", so a file that mixes
    // units fails the comparison with a single name.
    for (int i = 1; i <= lengths.Length(); ++i)
        file.lengthUnit += (i > 1 ? "," : "") + std::string(lengths.Value(i).ToCString());
    // The header is taken from the STEP model the reader still holds. Its lists count from 1, so
    // these are the first author, organisation and description line.
    APIHeaderSection_MakeHeader header(reader.Reader().StepModel());
    file.author = header.AuthorValue(1)->ToCString();
    file.organisation = header.OrganizationValue(1)->ToCString();
    file.description = header.DescriptionValue(1)->ToCString();
    // Stays at a millimetre if the document carries no length unit. The shapes' coordinates are in
    // the document's unit, which need not be the unit the file names.
    double metresPerUnit = 0.001;
    XCAFDoc_DocumentTool::GetLengthUnit(document, metresPerUnit);
    const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(document->Main());
    const Handle(XCAFDoc_ColorTool) colours = XCAFDoc_DocumentTool::ColorTool(document->Main());
    TDF_LabelSequence free;
    // Free shapes are those no assembly refers to, in other words the roots. The export has to
    // give a single root, so two loose parts side by side count as not read.
    shapes->GetFreeShapes(free);
    if (free.Length() == 1) {
        file.root = ReadNode(free.Value(1), TopLoc_Location(), shapes, colours, metresPerUnit);
        file.read = true;
    }
    // Closing is possible here because the tree holds copied strings and numbers, no handles into
    // the document.
    application->Close(document);
    return file;
}

// Depth first, the node itself before its children, so the first of several equal names wins. The
// pointer leads into the given tree and is good as long as that tree is.
const TReadNode* Find(const TReadNode& node, const std::string& name)
{
    if (node.name == name)
        return &node;
    for (const TReadNode& child : node.children)
        if (const TReadNode* found = Find(child, name))
            return found;
    return nullptr;
}

// Holds a document titled "Rack" with an empty package that each test fills. Export builds the
// records from that package and writes them to path; RecordBox then gives the model's own box to
// compare the file with.
class LutrixStepExport : public ::testing::Test
{
protected:
    LutrixStepExport() : data(doc)
    {
        doc.InitNewDocument();
        doc.SetTitle(QStringLiteral("Rack"));
        package = fx::MakeRef<CPackageObj>();
        app.conversionLibrary = m_library.get();
    }
    // The library is loaded here and not in the constructor, since a fatal assertion needs a
    // function that can return early without a value.
    void SetUp() override
    {
        const QString folder = QStringLiteral(FX_STANDIN_FOLDER);
        ASSERT_TRUE(m_library->Load(folder + QStringLiteral("/libLutrix.so"), folder)) << m_library->ErrorString().toStdString();
    }
    bool Export(int32_t unit)
    {
        package->RenewObjId();
        // The records are built anew for each export, so parts added since the last one are
        // included and RecordBox answers for the latest export. It has to be called after Export.
        data.Build(package.Get());
        problems.clear();
        return ExportStep(data, path, unit, QStringLiteral("Ann O'Hara"), QStringLiteral("Kelb"), problems, CConversionLibrary());
    }
    // Takes the first record whose component has this name, passing over records without a
    // component. A missing name is noted as a failure and gives a default box, so the test runs
    // on.
    TBox3d RecordBox(const char* name) const
    {
        for (const auto& record : data.GetObjectRecords())
            if (record->m_pComp && record->m_pComp->GetName() == QLatin1String(name))
                return record->m_box;
        ADD_FAILURE() << "no record " << name;
        return {};
    }

    // Declared before app, and so destroyed after it: app is given a pointer to this object.
    std::unique_ptr<CInstalledLibrary> m_library = std::make_unique<CInstalledLibrary>();
    CDocTestApp app;
    CActiveFernixDoc doc;
    fx::RefPtr<CPackageObj> package;
    CPreprocModelData data;
    QStringList problems;
    QTemporaryDir folder;
    // Its initialiser uses folder, so folder has to stay declared above it.
    QString path = folder.filePath(QStringLiteral("rack.step"));
};

void ExpectBox(const TBox3d& read, const TBox3d& expected, double tolerance, const std::string& what)
{
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(read.Min(axis), expected.Min(axis), tolerance) << what << " axis " << axis;
        EXPECT_NEAR(read.Max(axis), expected.Max(axis), tolerance) << what << " axis " << axis;
    }
}

// Exports one model in four units. The boxes read back are turned into metres, so the same
// expected numbers hold for each unit; a scale applied twice or left out would show at once.
TEST_F(LutrixStepExport, EverySolidReadsBackWhereTheModelHasItInAnyUnit)
{
    AddComp(package.Get(), kKindSBL, "Block", {0.1, 0.2, 0.3}, {0.01, 0.02, 0.03});
    CCompObj* plate = AddComp(package.Get(), kKindPLT, "Plate", {0, 0, 0.5}, {0.1, 0.1, 0});
    fx::RefPtr<IScalarProp> thickness;
    ASSERT_TRUE(plate->GetProps()->GetThicknessProp(thickness));
    thickness->SetValue(0.002);
    const char* shaped[] = {"Cylinder", "Prism", "Tetrahedron", "Pyramid", "Cap", "IBlock", "Baffle"};
    const int32_t shapes[] = {kShapeCylinder, kShapePrism, kShapeTetrahedron, kShapePyramid, kShapeCap, kShapeIBlock, kShapeBaffle};
    for (int i = 0; i < 7; ++i) {
        CCompObj* comp = AddComp(package.Get(), shapes[i] == kShapeBaffle ? kKindPLT : kKindSBL, shaped[i],
                                 {0.2 * i, 1, 0}, {0.04, 0.05, 0.06}, shapes[i]);
        comp->GetFrame().RotateQuarterTurns(0, 1); // their own axes are not the model's
    }
    // Baffle is the last child at this point because the loop adds it last. Point must be added
    // after this line, or the thickness would go to the wrong component.
    CCompObj* baffle = dynamic_cast<CCompObj*>(package->GetChildAt(package->GetChildCount() - 1));
    ASSERT_TRUE(baffle->GetProps()->GetThicknessProp(thickness));
    // Half of this, 0.002, is what the expected box below gains at either end of z.
    thickness->SetValue(0.004);
    AddComp(package.Get(), kKindSBL, "Point", {3, 3, 3}, {0, 0, 0}, kShapePoint);

    const struct
    {
        int32_t unit;
        const char* fileUnit; // what the file says its numbers are in
    } units[] = {{kMetres, "metre"}, {kMillimetres, "millimetre"}, {kInches, "INCH"}, {kRackUnits, "millimetre"}};
    for (const auto& [unit, fileUnit] : units) {
        SCOPED_TRACE(unit);
        ASSERT_TRUE(Export(unit)) << problems.join(QLatin1Char('|')).toStdString();
        const TReadFile file = ReadStep(path);
        ASSERT_TRUE(file.read);
        EXPECT_EQ(file.root.name, "Rack");
        EXPECT_EQ(file.author, "Ann O'Hara");
        EXPECT_EQ(file.organisation, "Kelb");
        EXPECT_EQ(file.description, "Rack.hqd");
        EXPECT_EQ(file.lengthUnit, fileUnit);
        EXPECT_FALSE(Find(file.root, "Point")) << "a point is no solid";

        const TReadNode* block = Find(file.root, "Block");
        ASSERT_TRUE(block);
        EXPECT_EQ(block->solids, 1);
        ExpectBox(block->box, RecordBox("Block"), 1e-7, "Block");
        // The plate starts at its plane and is as thick as its kind.
        const TReadNode* plateRead = Find(file.root, "Plate");
        ASSERT_TRUE(plateRead);
        ExpectBox(plateRead->box, {0, 0, 0.5, 0.1, 0.1, 0.502}, 1e-7, "Plate");
        for (const char* name : shaped) {
            const TReadNode* node = Find(file.root, name);
            ASSERT_TRUE(node) << name;
            EXPECT_EQ(node->solids, 1) << name;
            TBox3d expected = RecordBox(name);
            if (std::string(name) == "Baffle") // grown by half its thickness on both sides
                expected = {expected.xmin, expected.ymin, expected.zmin - 0.002, expected.xmax, expected.ymax, expected.zmax + 0.002};
            // The tolerance is 1e-5 m, a hundredth of a millimetre, against 1e-7 m for the plain
            // block and plate.
            ExpectBox(node->box, expected, 1e-5, name);
        }
    }
}

// Covers the two sources of a colour, the component's own and its kind's, and that a composite
// part arrives as an assembly of single solids.
TEST_F(LutrixStepExport, BlocksAndColoursReadBack)
{
    CCompObj* own = AddComp(package.Get(), kKindSBL, "Own", {0, 0, 0}, {0.01, 0.01, 0.01});
    own->GetVisualProps()->SetColor(0x00336699);
    // Own gets both a colour and this flag. Kind gets neither, and must read back in the colour
    // the application gives its kind.
    own->ModifyFlags(kNodeCustomLook, 0);
    AddComp(package.Get(), kKindSBL, "Kind", {0.1, 0, 0}, {0.01, 0.01, 0.01});
    auto sink = fx::MakeRef<CHeatSinkPinsObj>();
    sink->SetName(QStringLiteral("Sink"));
    sink->ResetToDefaults(nullptr);
    sink->Rebuild();
    package->AddChild(sink);
    ASSERT_TRUE(Export(kMillimetres));
    const TReadFile file = ReadStep(path);
    ASSERT_TRUE(file.read);

    const TReadNode* ownRead = Find(file.root, "Own");
    const TReadNode* kindRead = Find(file.root, "Kind");
    ASSERT_TRUE(ownRead && kindRead);
    EXPECT_TRUE(ownRead->hasColour);
    EXPECT_EQ(ownRead->colour, 0x00336699u);
    EXPECT_EQ(kindRead->colour, app.GetColor(GetKindTypeId(kKindSBL)));
    const TReadNode* block = Find(file.root, "Sink");
    ASSERT_TRUE(block);
    EXPECT_GT(block->children.size(), 1u) << "the sink's parts in one assembly";
    for (const TReadNode& part : block->children) {
        // rfind with position 0 looks at the start alone, which makes it a test for the prefix
        // "Sink-".
        EXPECT_EQ(part.name.rfind("Sink-", 0), 0u) << part.name;
        EXPECT_EQ(part.solids, 1) << part.name;
    }
}

// Makes the write fail in two ways, by a folder that blocks the target and by a parent folder that
// does not exist, then checks that a good write replaces an existing file.
TEST_F(LutrixStepExport, AFailedWriteLeavesWhatWasThereAndAnswersNotWritten)
{
    AddComp(package.Get(), kKindSBL, "Block", {0, 0, 0}, {0.01, 0.01, 0.01});
    // A folder in the target's place: the file is written beside it, and cannot replace it.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("rack.step/kept")));
    EXPECT_FALSE(Export(kMillimetres));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("rack.step/kept"))).isDir());
    // The filter lists plain files, so the blocking folder rack.step does not count and a leftover
    // temporary file would.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList()) << "no temporary left";
    path = folder.filePath(QStringLiteral("no-folder/rack.step"));
    EXPECT_FALSE(Export(kMillimetres));

    // Written, a file replaces the old one whole.
    path = folder.filePath(QStringLiteral("model.step"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // These bytes are not STEP, so a successful read afterwards shows that the new content took
    // their place.
    old.write("old file");
    old.close();
    EXPECT_TRUE(Export(kMillimetres));
    EXPECT_TRUE(ReadStep(path).read);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("model.step")});
}

} // namespace
