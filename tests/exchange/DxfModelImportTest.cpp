// A DXF drawing made into components: plates and blocks turned to their flat side, the kinds the
// user picks, a group named after the file, one undo step, and the messages of a damaged file.
#include "common/TestPrompt.h"
#include "exchange/DxfModelImport.h"
#include "exchange/DxfReader.h"
#include "exchange/ImportFixtures.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompObj.h"
#include "platform/CommandIds.h"

#include <gtest/gtest.h>

#include <functional>

using fxtest::CImportProject;
using fxtest::DxfPairs;

namespace {

// The table holds three layers, Floor, Wall and Rack, and entities must be on one of them to be
// taken by Layers or Colors. There is no HEADER section, so the drawing names no unit and no
// $EXTMIN.
QByteArray OneLayerDrawing(const QByteArray& entities)
{
    return DxfPairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "3"}, {0, "LAYER"},
                     {2, "Floor"}, {0, "LAYER"}, {2, "Wall"}, {0, "LAYER"}, {2, "Rack"}, {0, "ENDTAB"},
                     {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}}) +
           entities + DxfPairs({{0, "ENDSEC"}, {0, "EOF"}});
}

// Writes three corners, as groups 10 to 30, 11 to 31 and 12 to 32, with no fourth.
QByteArray Face(const char* layer, TPoint3d a, TPoint3d b, TPoint3d c)
{
    // The nine markers are filled in the order of the arg calls. arg writes a double with six
    // significant digits, so a coordinate that needs more would reach the file rounded.
    return QByteArray("0\n3DFACE\n8\n") + layer +
           QStringLiteral("\n10\n%1\n20\n%2\n30\n%3\n11\n%4\n21\n%5\n31\n%6\n12\n%7\n22\n%8\n32\n%9\n")
               .arg(a.x).arg(a.y).arg(a.z).arg(b.x).arg(b.y).arg(b.z).arg(c.x).arg(c.y).arg(c.z)
               .toLatin1();
}

// Answers each question with a script step (none: nothing changes, as Stop).
class CScriptedKinds : public CDxfKindChoice
{
public:
    // Step i answers question i, counted from 0. A step gets the choice object itself, so it can
    // set the kind, the prototype or the assumed-for-all flag, as a user would in the dialog.
    std::vector<std::function<void(CScriptedKinds&, int32_t, CCompObj&)>> script;
    int asked = 0;

    void AskKind(int32_t kindClass, CCompObj& component) override
    {
        // Both a question past the end of the script and an empty std::function change nothing, so
        // a test without a script gets the default kinds.
        if (asked < static_cast<int>(script.size()) && script[static_cast<size_t>(asked)])
            script[static_cast<size_t>(asked)](*this, kindClass, component);
        // Counted whether or not a step ran, so that a test can tell how often the import asked.
        ++asked;
    }
};

// The index is not checked here: callers assert the group's child count first.
CCompObj* Part(const CGroupObj& group, int i)
{
    return group.GetChildAt(i)->AsCompObj();
}

int32_t KindOf(const CCompObj& part)
{
    return part.GetProps()->GetKindIndex();
}

} // namespace

TEST(DxfModelImport, FlatBoxesBecomePlatesTurnedToTheirFlatAxisAndVolumesBlocks)
{
    CImportProject project;
    // Floor spans (1, 0, 0) to (3, 0, 0), Wall (5, 1, 1) to (5, 4, 3) and Rack (1, 1, 1) to (4, 3,
    // 5). Each layer holds one entity, so these are also the boxes of the three components.
    const QByteArray entities =
        QByteArray("0\nLINE\n8\nFloor\n10\n1\n20\n0\n30\n0\n11\n3\n21\n0\n31\n0\n") + // flat in y and z: z wins
        Face("Wall", {5, 1, 1}, {5, 4, 1}, {5, 4, 3}) +                                // flat in x
        Face("Rack", {1, 1, 1}, {2, 2, 2}, {4, 3, 5});                                 // a volume
    const QString path = project.Write(QStringLiteral("Hall.dxf"), OneLayerDrawing(entities));
    // With no script the defaults apply: a plate for a flat box and a solid block for a volume.
    CScriptedKinds kinds;
    {
        CTestPrompt landed; // where the drawing went
        // Queued before the import, because the message is shown before ImportDxfModel returns.
        // The enclosing scope keeps this prompt to the one import.
        landed.QueueAnswer(IDOK);
        ASSERT_TRUE(ImportDxfModel(project.doc, path, kDxfByLayer, kinds));
    }
    // One question for each component, since nothing was assumed for all.
    EXPECT_EQ(kinds.asked, 3);
    // Taken after the import, so it already counts the new group; the undo check at the end
    // therefore expects one less.
    const int32_t inRoom = project.Interior()->GetChildCount();
    const CGroupObj* group = project.Imported()->AsGroupObj();
    ASSERT_TRUE(group);
    // A new project is in package mode: the drawing goes into the room, and the mode stays.
    EXPECT_EQ(group->GetParent(), project.Interior());
    EXPECT_EQ(project.doc.GetMode(), CFernixDoc::kModePackage);
    EXPECT_EQ(group->GetName(), QStringLiteral("Hall.dxf"));
    ASSERT_EQ(group->GetChildCount(), 3);
    const struct
    {
        const char* name;
        int32_t kind, shape;
        // The size is in local axes. For the wall, local x takes the y span 4 - 1 = 3, local y the
        // z span 3 - 1 = 2, and the thickness along local z is 0.
        TPoint3d at, size;
        int localZAlong; // the world axis of local z
    } expected[] = {
        {"Floor", kKindPLT, 0, {1, 0, 0}, {2, 0, 0}, 2},
        {"Wall", kKindPLT, 0, {5, 1, 1}, {3, 2, 0}, 0}, // (dy, dz, 0)
        {"Rack", kKindSBL, 1, {1, 1, 1}, {3, 2, 4}, 2},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& e = expected[i];
        const CCompObj* part = Part(*group, i);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->GetName(), QString::fromLatin1(e.name));
        EXPECT_EQ(KindOf(*part), e.kind) << e.name;
        EXPECT_EQ(part->GetShapeIndex(), e.shape) << e.name;
        // Exact comparison holds here because all the coordinates are small whole numbers, which a
        // double stores without rounding.
        EXPECT_EQ(part->GetFrame().translation, e.at) << e.name;
        EXPECT_EQ(part->GetSize(), e.size) << e.name;
        EXPECT_EQ(part->GetFrame().GetLocalAxis(2), e.localZAlong) << e.name;
    }
    // The wall's local x runs along world y and its local y along world z.
    EXPECT_EQ(Part(*group, 1)->GetFrame().GetLocalAxis(0), 1);
    // With local z along world x, the local axes follow world y, z, x. That is a cyclic order,
    // which a turn alone can give, without mirroring the plate.
    EXPECT_EQ(Part(*group, 1)->GetFrame().GetLocalAxis(1), 2);
    // One step: Undo takes the whole group away.
    ASSERT_TRUE(project.doc.CanUndo());
    // A single Undo is called on purpose: had each component been recorded as a step of its own,
    // the group would still be in the room afterwards.
    project.doc.OnEditUndo();
    EXPECT_EQ(project.Interior()->GetChildCount(), inRoom - 1);
}

TEST(DxfModelImport, EntitiesAreNumberedOnlyWhenTheyMakeAComponent)
{
    CImportProject project;
    // The first face is flat in z but reaches in x and y, which is enough for a component. The
    // line after it runs along x only and makes none.
    const QByteArray entities = Face("Rack", {1, 1, 1}, {2, 2, 1}, {3, 1, 1}) +
                                QByteArray("0\nLINE\n8\nFloor\n10\n1\n20\n1\n30\n0\n11\n3\n21\n1\n31\n0\n") +
                                Face("Rack", {1, 1, 1}, {2, 2, 2}, {4, 3, 5});
    const QString path = project.Write(QStringLiteral("e.dxf"), OneLayerDrawing(entities));
    CScriptedKinds kinds;
    {
        CTestPrompt landed; // where the drawing went
        landed.QueueAnswer(IDOK);
        ASSERT_TRUE(ImportDxfModel(project.doc, path, kDxfByEntity, kinds));
    }
    const CGroupObj* group = project.Imported()->AsGroupObj();
    ASSERT_EQ(group->GetChildCount(), 2);
    EXPECT_EQ(group->GetChildAt(0)->GetName(), QStringLiteral("3DFACE1"));
    // The second face is 3DFACE2, not 3DFACE3: the line between the two faces uses up no number.
    // The reader's own records carry only the bare keyword.
    EXPECT_EQ(group->GetChildAt(1)->GetName(), QStringLiteral("3DFACE2"));
}

TEST(DxfModelImport, KindsFollowTheChoicesStopKeepsTheLastAndPrototypesReachLaterComponents)
{
    CImportProject project;
    // The three boxes are equal volumes on different layers, so each question is of the volumetric
    // class and differences between the components come from the answers alone.
    const QByteArray entities = Face("Floor", {1, 1, 1}, {2, 2, 2}, {4, 3, 5}) +
                                Face("Wall", {1, 1, 1}, {2, 2, 2}, {4, 3, 5}) +
                                Face("Rack", {1, 1, 1}, {2, 2, 2}, {4, 3, 5});
    const QString path = project.Write(QStringLiteral("k.dxf"), OneLayerDrawing(entities));
    CScriptedKinds kinds;
    kinds.script = {
        // Continue with Heat Source 3D, its power edited through Properties...
        [](CScriptedKinds& k, int32_t kindClass, CCompObj&) {
            EXPECT_EQ(kindClass, kDxfVolumetricClass);
            // Sets the kind for the whole class, not just for the component in question; that is
            // why the second component gets it too.
            k.SetChosenKind(kindClass, kKindHS3);
            fx::RefPtr<IDependentProp> power;
            // A failed ASSERT returns from this lambda only; the import carries on and the checks
            // after it still run.
            ASSERT_TRUE(k.GetPrototype(kKindHS3)->GetPowerProp(power) && power);
            // The change is made on the prototype, not on the component passed to the step, so it
            // reaches every Heat Source 3D made from it afterwards.
            power->SetValue(42);
        },
        {}, // Stop: the kind chosen before stays
        // Solid Block, assumed for all from now on.
        [](CScriptedKinds& k, int32_t kindClass, CCompObj&) {
            k.SetChosenKind(kindClass, kKindSBL);
            // This is the last of the three questions, so the flag saves none here. Its effect on
            // the number of questions is tested with the quiet choice further down.
            k.SetAssumedForAll(true);
        },
    };
    {
        CTestPrompt landed; // where the drawing went
        landed.QueueAnswer(IDOK);
        ASSERT_TRUE(ImportDxfModel(project.doc, path, kDxfByLayer, kinds));
    }
    EXPECT_EQ(kinds.asked, 3);
    const CGroupObj* group = project.Imported()->AsGroupObj();
    ASSERT_EQ(group->GetChildCount(), 3);
    // The second entry repeats the first because its step was empty; the third follows the last
    // step.
    const int32_t kinds3[] = {kKindHS3, kKindHS3, kKindSBL};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(KindOf(*Part(*group, i)), kinds3[i]) << i;
    }
    // Only the first two are heat sources. The second has the power of 42 although its question
    // changed nothing, which shows that it was made from the edited prototype.
    for (int i = 0; i < 2; ++i) {
        fx::RefPtr<IDependentProp> power;
        ASSERT_TRUE(Part(*group, i)->GetProps()->GetPowerProp(power) && power);
        EXPECT_EQ(power->GetValue(), 42) << i;
    }
    // Each component has its own copy.
    EXPECT_NE(Part(*group, 0)->GetProps(), Part(*group, 1)->GetProps());
    // If a component shared its properties with the prototype, editing it in the project would
    // also change what later components start from.
    EXPECT_NE(Part(*group, 0)->GetProps(), kinds.GetPrototype(kKindHS3));

    // Assumed for all: nothing is asked.
    CScriptedKinds quiet;
    // Set before the import starts, so even the first component is made without a question, with
    // the default kind of its class.
    quiet.SetAssumedForAll(true);
    {
        CTestPrompt landed; // where the drawing went
        landed.QueueAnswer(IDOK);
        ASSERT_TRUE(ImportDxfModel(project.doc, path, kDxfByLayer, quiet));
    }
    EXPECT_EQ(quiet.asked, 0);
}

TEST(DxfModelImport, TheClassesListTheirFreeStandingKinds)
{
    // The kinds are tried in rising order, so each list is sorted and its front is the lowest
    // index of that class.
    std::vector<int32_t> planar, volumetric;
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        if (IsKindInDxfClass(kDxfPlanarClass, kind))
            planar.push_back(kind);
        if (IsKindInDxfClass(kDxfVolumetricClass, kind))
            volumetric.push_back(kind);
    }
    // The counts pin the membership of both classes: giving a class another kind, or taking one
    // away, means changing the number here.
    EXPECT_EQ(planar.size(), 7u);
    EXPECT_EQ(volumetric.size(), 15u);
    // The first kind of each class is also the one a component gets when no answer changes it, as
    // the plate and block test shows.
    EXPECT_EQ(planar.front(), kKindPLT);
    EXPECT_EQ(volumetric.front(), kKindSBL);
    EXPECT_FALSE(IsKindInDxfClass(kDxfPlanarClass, kKindEWP)); // on a room side only
    // Indices just outside 0 to kKindCount - 1 belong to no class; they have to be turned down,
    // not looked up.
    EXPECT_FALSE(IsKindInDxfClass(kDxfPlanarClass, -1));
    EXPECT_FALSE(IsKindInDxfClass(kDxfVolumetricClass, kKindCount));
}

TEST(DxfModelImport, ADamagedDrawingShowsTheReadersBoxThenWhereAndAddsNothing)
{
    CImportProject project;
    const QString path = project.Write(
        QStringLiteral("nameless.dxf"),
        DxfPairs({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "1"}, {0, "LAYER"}, {5, "2A"},
                  {70, "0"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}}));
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, QStringLiteral("Group #2 expected, Line No 12"));
    prompt.QueueAnswer(IDOK, QStringLiteral("Unsupported DXF file format\nline 11: the table entry \"LAYER\" has no "
                                            "name (group 2)"));
    CScriptedKinds kinds;
    EXPECT_FALSE(ImportDxfModel(project.doc, path, kDxfByLayer, kinds));
    // An assertion, because the next check indexes the list of shown messages.
    ASSERT_EQ(prompt.Shown().size(), 2u);
    EXPECT_TRUE(prompt.Shown()[0].caption.isEmpty());
    EXPECT_EQ(project.Components()->GetChildCount(), 0);
    // An import is one undo step, so having nothing to undo also means that nothing was put into
    // the room.
    EXPECT_FALSE(project.doc.CanUndo());
}

// Saving as R12 helps a drawing newer than the reader knows, not one refused for what it holds.
TEST(DxfModelImport, TheR12AdviceIsForVersionsNewerThanTheReaderKnows)
{
    const QByteArray cut = DxfPairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}});
    const QByteArray negative = DxfPairs({{0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}, {8, "0"}, {10, "1"},
                                          {20, "1"}, {40, "-2"}, {0, "ENDSEC"}, {0, "EOF"}});
    const auto header = [](const char* version) {
        return DxfPairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, version}, {0, "ENDSEC"}});
    };
    const struct
    {
        const char* what;
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"an R2000 drawing cut short", header("AC1015") + cut,
         "Unsupported DXF file format\nline 18: the file ends before \"EOF\""},
        {"an R2018 drawing with a negative radius", header("AC1032") + negative,
         "Unsupported DXF file format\nline 24: negative radius"},
        {"an R12 drawing with a negative radius", header("AC1009") + negative,
         "Unsupported DXF file format\nline 24: negative radius"},
        {"a drawing newer than R2018", header("AC1033") + cut,
         "Unsupported DXF file format\nline 18: the file ends before \"EOF\"\nThe drawing is of DXF version "
         "AC1033, newer than the versions this reader knows (up to AC1032, R2018); saving it as an R12 ASCII DXF "
         "file is the way in."},
    };
    for (const auto& c : cases) {
        CImportProject project;
        const QString path = project.Write(QStringLiteral("refused.dxf"), c.bytes);
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, QString::fromUtf8(c.text));
        CScriptedKinds kinds;
        EXPECT_FALSE(ImportDxfModel(project.doc, path, kDxfByLayer, kinds)) << c.what;
        // One message only: these failures have no separate notice, unlike the table entry without
        // a name, which shows two.
        EXPECT_EQ(prompt.Shown().size(), 1u) << c.what;
        EXPECT_EQ(project.Components()->GetChildCount(), 0) << c.what;
    }
}

TEST(DxfModelImport, ADrawingThatGivesNoComponentSaysWhyAndAddsNothing)
{
    // Both entities reach in x and y, so only their layer \"0\" keeps them out of the Layers and
    // Colors methods. That is why the message can advise importing with Entities.
    const QByteArray lineAndCircle = "0\nLINE\n8\n0\n10\n1\n20\n1\n11\n3\n21\n2\n0\nCIRCLE\n8\n0\n10\n5\n20\n5\n40\n1\n";
    // Built without OneLayerDrawing, which would add a LAYER table.
    const QByteArray noTable = DxfPairs({{0, "SECTION"}, {2, "ENTITIES"}}) + lineAndCircle +
                               DxfPairs({{0, "ENDSEC"}, {0, "EOF"}});
    const struct
    {
        const char* what;
        QByteArray bytes;
        int32_t method;
        const char* why;
    } cases[] = {
        {"layers missing from the table", OneLayerDrawing(lineAndCircle), kDxfByLayer,
         "Its ENTITIES section holds CIRCLE 1, LINE 1. Left out: CIRCLE 1, LINE 1 on the layers \"0\", which are not "
         "in the drawing's LAYER table, so the Layers and Colors methods take nothing of them: import with Entities, "
         "or save the drawing with its layers."},
        {"no LAYER table", noTable, kDxfByColor,
         "Its ENTITIES section holds CIRCLE 1, LINE 1. The drawing has no LAYER table, which the Layers and Colors "
         "methods need: import with Entities, or save the drawing with its layers."},
        {"flat entities by entity", OneLayerDrawing("0\nLINE\n8\nFloor\n10\n1\n20\n1\n11\n3\n21\n1\n"), kDxfByEntity,
         "Its ENTITIES section holds LINE 1. Left out: LINE 1, which reach in fewer than two axes, so the Entities "
         "method makes no component of them: import with Layers or Colors to take them."},
        {"no entity that makes a box", OneLayerDrawing("0\nPOINT\n8\nFloor\n10\n1\n20\n1\n"), kDxfByLayer,
         "Its ENTITIES section holds POINT 1. None of them is a LINE, POLYLINE, LWPOLYLINE, 3DFACE, SOLID, CIRCLE "
         "or ARC, the entities that make components."},
        {"no entity", OneLayerDrawing(""), kDxfByLayer, "Its ENTITIES section holds no entity in model space."},
    };
    for (const auto& c : cases) {
        CImportProject project;
        const QString path = project.Write(QStringLiteral("plain.dxf"), c.bytes);
        CTestPrompt prompt;
        // The file was read without an error, so this is the only message, and it combines a fixed
        // sentence with the reason of the case.
        prompt.QueueAnswer(IDOK, QStringLiteral("The drawing plain.dxf gave no component, so nothing was added.\n\n") +
                                     QString::fromUtf8(c.why));
        CScriptedKinds kinds;
        EXPECT_FALSE(ImportDxfModel(project.doc, path, c.method, kinds)) << c.what;
        EXPECT_EQ(project.Components()->GetChildCount(), 0) << c.what;
        // An import that makes no component must not leave an empty undo step behind either.
        EXPECT_FALSE(project.doc.CanUndo()) << c.what;
    }
}

TEST(DxfModelImport, TheMessageSaysWhereTheDrawingLanded)
{
    CImportProject project;
    // No single corner holds the upper limits: x of 26.38 comes from the second corner, z of 5.04
    // from the third and y of 24 from both. The span in the message is therefore that of the whole
    // box.
    const QString path = project.Write(QStringLiteral("Plan.dxf"),
                                       OneLayerDrawing(Face("Floor", {0, 0, 0}, {26.38, 24, 0}, {0, 24, 5.04})));
    CTestPrompt prompt;
    // One component is written in the singular, and the sentence about metres applies because the
    // drawing has no $INSUNITS.
    prompt.QueueAnswer(IDOK, QStringLiteral(
                                 "The drawing Plan.dxf gave 1 component, in the group \"Plan.dxf\" in the room.\n"
                                 "They span from (0, 0, 0) to (26.38, 24, 5.04) m: the drawing names no unit, so its "
                                 "lengths are taken as metres, and its x, y and z are taken as the room's, whose y "
                                 "axis points up, so a plan drawn with z up stands upright. To lay it down, select the "
                                 "group and turn it (see \"Where an import lands\" in the user's guide)."));
    CScriptedKinds kinds;
    ASSERT_TRUE(ImportDxfModel(project.doc, path, kDxfByLayer, kinds));
    // In components mode the drawing goes under Project Objects, and the message says so.
    project.doc.OnModeCommand(ID_COMPONENTS_MODE);
    // Queued on the same prompt, whose first answer was used up by the import above.
    prompt.QueueAnswer(IDOK, QStringLiteral(
                                 "The drawing Plan.dxf gave 1 component, in the group \"Plan.dxf\" under Project "
                                 "Objects, outside the room.\nThey span from (0, 0, 0) to (26.38, 24, 5.04) m: the "
                                 "drawing names no unit, so its lengths are taken as metres, and its x, y and z are "
                                 "taken as the room's, whose y axis points up, so a plan drawn with z up stands "
                                 "upright. To lay it down, select the group and turn it (see \"Where an import "
                                 "lands\" in the user's guide)."));
    // The same file is imported again, and its group has the same name \"Plan.dxf\" as the one
    // already in the room.
    ASSERT_TRUE(ImportDxfModel(project.doc, path, kDxfByLayer, kinds));
    EXPECT_EQ(project.Imported()->GetParent(), project.Components());
    // The import lands where the current mode says and leaves the mode as it was, as in package
    // mode.
    EXPECT_EQ(project.doc.GetMode(), CFernixDoc::kModeComponents);
}

// A drawing that names its unit comes in at its size, and the message says in which unit it was
// read and what it left out, by kind and why.
TEST(DxfModelImport, TheMessageNamesTheDrawingsUnitAndWhatWasLeftOut)
{
    // Only the face sets the extent of 149, 149, 12; the two lines and the arc lie within it. One
    // line runs along x and the other along y, so neither makes a component by entity, while by
    // layer both merge into Floor.
    const QByteArray flange =
        Face("Floor", {0, 0, 0}, {149, 0, 0}, {0, 149, 12}) + "0\nLINE\n8\nFloor\n10\n0\n20\n0\n11\n149\n21\n0\n" +
        "0\nLINE\n8\nFloor\n10\n0\n20\n5\n11\n0\n21\n60\n" + "0\nARC\n8\nWall\n10\n5\n20\n5\n40\n2\n";
    const auto inUnits = [&](const char* units) {
        QByteArray header;
        // Without units the HEADER section is left out altogether, which has to read the same as
        // the code 0 for unitless.
        if (units)
            header = DxfPairs({{0, "SECTION"}, {2, "HEADER"}, {9, "$INSUNITS"}, {70, units}, {0, "ENDSEC"}});
        return header + OneLayerDrawing(flange);
    };
    // The three values are filled in by one arg call, which replaces all the markers at once, so a
    // later value is never put into the text of an earlier one.
    const QString room = QStringLiteral("The drawing Flange.dxf gave %1, in the group \"Flange.dxf\" in the room.\n"
                                        "They span from (0, 0, 0) to (%2) m: %3, and its x, y and z are taken as the "
                                        "room's, whose y axis points up, so a plan drawn with z up stands upright. To lay "
                                        "it down, select the group and turn it (see \"Where an import lands\" in the "
                                        "user's guide).");
    const char* byEntity = "\n\nLeft out: LINE 2, which reach in fewer than two axes, so the Entities method "
                           "makes no component of them: import with Layers or Colors to take them.";
    const struct
    {
        const char* what;
        const char* units; // $INSUNITS; null: none
        int32_t method;
        // By layer the components are Floor and Wall, since Rack stays empty; by entity they are
        // the face and the arc.
        const char* components;
        // In metres: 149 mm is 149 / 1000 = 0.149 and 12 mm is 0.012, while 149 inches is 149 *
        // 0.0254 = 3.7846 and 12 inches is 0.3048.
        const char* extent;
        const char* unitText;
        const char* leftOut;
    } cases[] = {
        {"millimetres", "4", kDxfByLayer, "2 components", "0.149, 0.149, 0.012",
         "the drawing gives its lengths in millimetres", ""},
        {"inches", "1", kDxfByLayer, "2 components", "3.7846, 3.7846, 0.3048", "the drawing gives its lengths in inches",
         ""},
        {"unitless", "0", kDxfByLayer, "2 components", "149, 149, 12",
         "the drawing names no unit, so its lengths are taken as metres", ""},
        {"no unit", nullptr, kDxfByLayer, "2 components", "149, 149, 12",
         "the drawing names no unit, so its lengths are taken as metres", ""},
        {"a code DXF does not define", "99", kDxfByLayer, "2 components", "149, 149, 12",
         "the drawing's unit (code 99) is none that DXF defines, so its lengths are taken as metres", ""},
        {"millimetres by entity", "4", kDxfByEntity, "2 components", "0.149, 0.149, 0.012",
         "the drawing gives its lengths in millimetres", byEntity},
    };
    for (const auto& c : cases) {
        CImportProject project;
        const QString path = project.Write(QStringLiteral("Flange.dxf"), inUnits(c.units));
        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK, room.arg(QString::fromUtf8(c.components), QString::fromUtf8(c.extent),
                                          QString::fromUtf8(c.unitText)) +
                                     QString::fromUtf8(c.leftOut));
        CScriptedKinds kinds;
        ASSERT_TRUE(ImportDxfModel(project.doc, path, c.method, kinds)) << c.what;
        // An answer still waiting would mean that the message was never shown.
        EXPECT_EQ(prompt.PendingAnswers(), 0) << c.what;
    }
}
