// Whole elements files against their golden copies: a room with a component of every kind that
// has a record, side plates of a porous volume, radiation surfaces, probes and an imported
// object's properties; the same parts in a grid zone (a nested block and a widened block with
// the element classes of sloped shapes); and a submodel that leaves out its room sides.
#include "solver/SolverFileReader.h"
#include "solver/SolverFilesSupport.h"
#include "solver/SolverTestSupport.h"

#include "document/BoundaryDataFixture.h"
#include "grid/FragmentSerials.h"
#include "grid/GridLayoutServices.h"
#include "grid/SolvElemsContainer.h"
#include "model/tree/EnclosureObj.h"
#include "model/kinds/Props_PVR.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/ServiceSlot.h"
#include "model/tree/PackageObj.h"
#include "solver/ElementsFile.h"
#include "solver/GridFile.h"
#include "solver/ObjectNumbers.h"
#include "solver/ZelExport.h"
#include "standins/zeldata/ZelData.h"

#include <map>

using namespace fxtest;
using namespace solverread;

namespace {

// The link ids of the export read back, by the path of each component below the root.
void CollectPaths(const CZelNode* node, const std::string& path, std::map<std::string, int32_t>& ids)
{
    if (node->GetKind() == CZelNode::kComponent) {
        ids[path] = static_cast<const CZelNodeComponent*>(node)->GetLinkId();
        return;
    }
    const auto* group = static_cast<const CZelNodeGroup*>(node);
    for (int32_t i = 0; i < group->GetNodeCount(); ++i)
        CollectPaths(group->GetNode(i), path + "/" + group->GetNode(i)->GetName().toStdString(), ids);
}

// An imported object whose layout keeps the properties of its parts.
class CImportedLayouts : public IGridLayoutServices
{
public:
    bool GetHeatSinkGridInfo(const CNodeObj*, THeatSinkGridInfo&) const override { return false; }
    bool GetImportedObjectPlanes(const CNodeObj*, std::vector<double>[3]) const override { return false; }
    bool IsImportedObject(const CNodeObj* object) const override { return object == imported; }
    CModelProps* GetLayoutProps(const CNodeObj* object) const override
    {
        return object == imported ? props.Get() : nullptr;
    }

    const CNodeObj* imported = nullptr;
    fx::RefPtr<CProps_SBL> props = fx::MakeRef<CProps_SBL>();
};

class ElementsGoldenTest : public ::testing::Test
{
protected:
    ElementsGoldenTest()
    {
        // Fragments are numbered over the whole process: each file starts from the same number.
        SetFragmentSerialStart(1000);
    }
    QString PathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A part of every kind with a record, spaced through the group.
    void AddParts(CGroupObj* group, const TPoint3d& at, double s)
    {
        auto place = [&](double x, double y, double z) { return TPoint3d{at.x + x * s, at.y + y * s, at.z + z * s}; };
        AddComp(group, kKindSBL, "Block", place(0.1, 0.1, 0.1), {0.2 * s, 0.2 * s, 0.2 * s});
        AddComp(group, kKindPLT, "Plate", place(0.5, 0.1, 0.3), {0.2 * s, 0.2 * s, 0.0});
        AddComp(group, kKindCTR, "Contact", place(0.1, 0.1, 0.3), {0.2 * s, 0.2 * s, 0.0});
        AddComp(group, kKindPPR, "Perforation", place(0.1, 0.5, 0.5), {0.3 * s, 0.3 * s, 0.0});
        AddComp(group, kKindFAN, "Fan", place(0.6, 0.6, 0.5), {0.1 * s, 0.1 * s, 0.0});
        AddComp(group, kKindFSR, "Supply", place(0.8, 0.8, 0.8), {0.1 * s, 0.1 * s, 0.1 * s});
        AddComp(group, kKindHS2, "Heat 2D", place(0.3, 0.8, 0.2), {0.1 * s, 0.1 * s, 0.0});
        AddComp(group, kKindHS3, "Heat 3D", place(0.8, 0.1, 0.1), {0.1 * s, 0.1 * s, 0.1 * s});
        // On the group's floor, where its side plates close it.
        CCompObj* porous = AddComp(group, kKindPVR, "Porous", place(0.4, 0.4, 0.0), {0.2 * s, 0.2 * s, 0.2 * s});
        static_cast<CProps_PVR*>(porous->GetProps())->SetResistanceType(CProps_PVR::kLibraryFilter);
        AddComp(group, kKindRGN, "Region", place(0.1, 0.8, 0.6), {0.1 * s, 0.1 * s, 0.1 * s});
        AddComp(group, kKindRNT, "Network", place(0.6, 0.3, 0.1), {0.1 * s, 0.1 * s, 0.05 * s});
        AddComp(group, kKindTEC, "Cooler", place(0.3, 0.3, 0.8), {0.1 * s, 0.1 * s, 0.05 * s});
        AddComp(group, kKindSBL, "Pyramid", place(0.6, 0.1, 0.6), {0.2 * s, 0.2 * s, 0.2 * s}, kShapePyramid);
        AddComp(group, kKindPLT, "Baffle", place(0.2, 0.6, 0.2), {0.2 * s, 0.1 * s, 0.1 * s}, kShapeBaffle);
        group->AddChild(MakeProbe(QStringLiteral("Probe")));
    }
    // A patch of the kind over the middle of a room side, beside the side's default wall.
    static void AddSidePatch(CSolverDoc& doc, int axis, int side, int32_t kind, const char* name)
    {
        CESideObj* sideGroup = doc.GetPackage()->GetEnclosure()->GetSide(axis, side);
        const CNodeObj* wall = sideGroup->GetChildAt(0);
        fx::RefPtr<CCompObj> patch = CreateCompObj(kind, kShapeRect);
        patch->SetName(QString::fromLatin1(name));
        const TPoint3d size = wall->GetSize();
        patch->SetSize(size.x * 0.4, size.y * 0.4, 0.0);
        NodeFrame frame = wall->GetFrame();
        frame.TranslateLocal({size.x * 0.3, size.y * 0.3, 0.0});
        patch->SetFrame(frame);
        sideGroup->AddChild(patch);
    }
    // The openings of the room and a renamed wall; the ceiling's wall keeps its default name.
    static void AddRoomSides(CSolverDoc& doc)
    {
        AddSidePatch(doc, 2, 0, kKindEVT, "Vent");
        AddSidePatch(doc, 0, 0, kKindEOP, "Opening");
        AddSidePatch(doc, 0, 1, kKindEWP, "Wall");
        AddSidePatch(doc, 1, 1, kKindEFN, "Duct");
    }
    // Grid, export and elements written; the elements file parsed against the grid file and the
    // export's numbers, then compared with its golden copy.
    TElementsFile WriteAndCompare(CSolverDoc& doc, const char* golden)
    {
        doc.Generated();
        // What the pre-solve processing adds: the porous volumes' side plates, radiation surfaces.
        if (auto* root = dynamic_cast<CSolvElemsContainer*>(doc.GetGridPipeline().GetSolverElements())) {
            root->BuildBoundaryPlates();
            root->BuildRadiationSurfaces();
        }
        QString error;
        CObjectNumberMap numbers;
        EXPECT_TRUE(WriteGridFile(doc, PathOf("grid.dat"), &error)) << error.toStdString();
        EXPECT_TRUE(WriteZelFile(doc, PathOf("zel.dat"), numbers, &error)) << error.toStdString();
        EXPECT_TRUE(WriteElementsFile(doc, PathOf("elements.dat"), numbers, &error)) << error.toStdString();
        const std::vector<TGridBlock> grid = ReadGridFile(ReadText(PathOf("grid.dat")));
        TElementsFile file;
        EXPECT_NO_THROW(file = ReadElementsFile(ReadText(PathOf("elements.dat")), &grid, numbers.GetCount()));
        ExpectGolden(PathOf("elements.dat"), QString::fromLatin1(golden));
        // Every element names its object by the number the export read back gives it.
        const fx::RefPtr<CZelData> zel = ReadZelFile(PathOf("zel.dat"), &error);
        EXPECT_TRUE(zel && zel->GetRootObject()) << error.toStdString();
        std::map<std::string, int32_t> ids;
        if (zel && zel->GetRootObject())
            CollectPaths(zel->GetRootObject(), "", ids);
        for (const TElementBlock& block : file.blocks)
            for (const TElementRecord& record : block.elements) {
                const auto found = ids.find(record.path);
                EXPECT_EQ(found == ids.end() ? kObjectNotNumbered : found->second, record.object) << record.path;
            }
        return file;
    }

    CFixedSolverClock m_clock;
    CGridTestApp m_app;
    QTemporaryDir m_dir;
};

bool HasRecord(const std::vector<TElementRecord>& records, const std::string& kind)
{
    for (const TElementRecord& record : records)
        if (record.kind == kind)
            return true;
    return false;
}

TEST_F(ElementsGoldenTest, EveryKindWithItsRecord)
{
    CImportedLayouts layouts;
    TServiceScope<IGridLayoutServices> scope(&layouts);
    CSolverDoc doc(m_app);
    doc.GetGlobalSettings()->m_bRadiation = 1;
    doc.GetGlobalSettings()->m_nRadiationModel = CGlobalSettings::kRadiationAdvanced;
    AddParts(doc.Interior(), {0, 0, 0}, 1.0);
    AddRoomSides(doc);
    CGroupObj* imported = AddGroup(doc.Interior(), "Imported");
    AddComp(imported, kKindSBL, "Part", {0.85, 0.45, 0.05}, {0.1, 0.1, 0.1});
    layouts.imported = imported;
    const TElementsFile file = WriteAndCompare(doc, "elements_kinds.dat");
    ASSERT_EQ(file.blocks.size(), 1u);
    for (const char* kind : {"SOLID", "PLATE", "PERF", "VENT", "OPEN", "WALL", "FAN", "MSRC", "HSRC", "POROUS",
                             "REGION", "DELPHI", "TEC", "TRICELL"}) {
        EXPECT_TRUE(HasRecord(file.blocks[0].elements, kind)) << kind;
    }
    EXPECT_TRUE(HasRecord(file.blocks[0].others, "PLATE")) << "the porous volume's side plates";
    EXPECT_TRUE(HasRecord(file.blocks[0].others, "RADSRF"));
    EXPECT_EQ(file.probes.size(), 1u);
    EXPECT_EQ(file.arbitraryProps, 1);
}

TEST_F(ElementsGoldenTest, APartsZoneIsANestedAndAWidenedBlock)
{
    CSolverDoc doc(m_app);
    CGroupObj* zone = AddZoneGroup(doc.Interior(), "Zone");
    AddParts(zone, {0.3, 0.3, 0.3}, 0.4);
    AddComp(doc.Interior(), kKindSBL, "Outside", {0.05, 0.05, 0.05}, {0.1, 0.1, 0.1});
    const TElementsFile file = WriteAndCompare(doc, "elements_zoned.dat");
    ASSERT_EQ(file.blocks.size(), 2u);
    EXPECT_TRUE(HasRecord(file.blocks[0].others, "GRDBLK"));
    for (const char* kind : {"SOLID", "PLATE", "HSRC", "TRICELL"}) {
        EXPECT_TRUE(HasRecord(file.blocks[1].elements, kind)) << kind;
    }
}

TEST_F(ElementsGoldenTest, ASubmodelWithoutItsRoomSides)
{
    CSolverDoc doc(m_app);
    doc.GetPackage()->SetBoundaryData(BoundaryData().Get());
    AddComp(doc.Interior(), kKindSBL, "Block", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
    AddComp(doc.Interior(), kKindHS3, "Heat 3D", {0.6, 0.6, 0.6}, {0.2, 0.2, 0.2});
    AddRoomSides(doc);
    const TElementsFile file = WriteAndCompare(doc, "elements_submodel.dat");
    ASSERT_EQ(file.blocks.size(), 1u);
    for (const TElementRecord& record : file.blocks[0].elements) {
        EXPECT_NE(record.kind, "OPEN");
        EXPECT_NE(record.kind, "VENT");
        EXPECT_EQ(record.path.find("[Room Wall Patch]"), std::string::npos);
    }
    EXPECT_TRUE(HasRecord(file.blocks[0].elements, "WALL")) << "a renamed wall stays";
}

} // namespace
