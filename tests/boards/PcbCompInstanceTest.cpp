// Placements of board components: the gap and placement records against exact bytes, components
// shared with the project's container through the archive, the looks of older records, the power
// that follows its component, the merge of a pasted board's components and the two name checkers.
#include "boards/PcbCompInstance.h"
#include "boards/PcbCompsContainer.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/TestAppFacade.h"
#include "model/looks/VisualProps.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both sides are turned into hex text first, so a failing comparison prints readable digits
// instead of raw binary.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// The look's colour 0x20 is given explicitly so that a test can recognise it again in a placement
// that was reset to this part.
fx::RefPtr<CPcbComp_Box> LibPart(const char* name, double power = 1.0, int32_t type = CPcbComp_Box::kSolidBlock)
{
    auto c = fx::MakeRef<CPcbComp_Box>();
    c->name = QString::fromLatin1(name);
    c->power = power;
    c->type = type;
    c->SetVisualProps(new CVisualProps(0x20));
    return c;
}

std::unique_ptr<CPcbCompInstance> Placed(const char* refDes, CPcbComp_Box* component)
{
    auto p = std::make_unique<CPcbCompInstance>();
    // Reset has to come before the name is set, because it clears refDes; the other way round
    // every placement would end up without a name.
    p->Reset(component);
    p->refDes = QString::fromLatin1(refDes);
    return p;
}

// A placement record up to its gap: "U1" at (0.01, 0.02), a half turn, bottom side, 2 W of its own.
Bytes PlacementHead(unsigned schema)
{
    // The name goes in as a length byte 2 and its characters. The integers are the rotation 2,
    // then the side and the override flag, both 1, and the closing 2.0 is the placement's own
    // power. Only the schema varies, since schemas 0 to 3 share this part and differ in what
    // follows the component.
    return Bytes().newClass(schema, "CPcbCompInstance").u8(2).raw("U1").f64(0.01).f64(0.02).i32(2).i32(1).i32(1)
        .f64(2.0);
}

Bytes GapRecord()
{
    // Gap type 3 is kPlate here, followed by the height 0.0005 and the gap's conductivity 5.0, the
    // same values that the store test sets on its placement.
    return Bytes().newClass(1, "CPcbCompInterface").i32(3).f64(0.0005).f64(5.0);
}

// A component "C" of the type without look (schema 0).
Bytes OldComponent(int32_t type)
{
    // After the type come the low and high corners of the box, the power 0.3, the isotropic flag 1
    // with its single conductivity 15, and two zero resistances. Schema 0 ends there: it has
    // neither a look nor an emissivity, so the next bytes already belong to the placement.
    return Bytes().newClass(0, "CPcbComp_Box").u8(1).raw("C").i32(type).f64(0).f64(0).f64(0).f64(0.002).f64(0.002)
        .f64(0.001).f64(0.3).i32(1).f64(15).f64(0).f64(0);
}

std::unique_ptr<CPcbCompInstance> ReadPlacement(const QByteArray& bytes)
{
    // Declared outside the lambda so that the placement outlives the archive it was read from.
    std::unique_ptr<CPcbCompInstance> read;
    LoadBytes(bytes, [&](CArchive& ar) { read.reset(ReadObjectOf<CPcbCompInstance>(ar)); });
    return read;
}

} // namespace

TEST(PcbCompInstance, ResetCopyAndThePowerThatFollowsItsComponent)
{
    const auto chip = LibPart("Chip", 1.5);
    CPcbCompInstance p;
    EXPECT_EQ(p.GetGap()->gapType, CPcbCompInterface::kNone);
    EXPECT_EQ(p.GetGap()->height, 0.001);
    EXPECT_EQ(p.GetGap()->kGap, 38.7);

    // Name and rotation get values first, so the checks after Reset show that it clears them and
    // not merely that they start out empty.
    p.refDes = "U9";
    p.rotation = 3;
    p.Reset(chip.Get());
    EXPECT_TRUE(p.refDes.isEmpty());
    EXPECT_EQ(p.rotation, 0);
    EXPECT_EQ(p.overridePower, 0);
    // One reference is held by this test and one by the placement.
    EXPECT_EQ(chip->GetRefCount(), 2);
    ASSERT_TRUE(p.GetVisualProps());
    // Reset gives the placement a look of its own: a different object from the component's, but
    // with the same colour 0x20. Recolouring one placement therefore leaves the component and its
    // other placements alone.
    EXPECT_NE(p.GetVisualProps(), chip->GetVisualProps());
    EXPECT_EQ(p.GetVisualProps()->GetColor(), 0x20u);

    // Without override the power is the component's, after every change of it.
    EXPECT_EQ(p.GetPower(), 1.5);
    // The power is changed on the component alone, with no call on the placement. The new value
    // 4.0 shows up only if GetPower asks the component each time instead of keeping the 1.5 from
    // Reset.
    chip->power = 4.0;
    EXPECT_EQ(p.GetPower(), 4.0);
    p.power = 0.25;
    p.overridePower = 1;
    EXPECT_EQ(p.GetPower(), 0.25);

    // A copy shares the component, copies the gap and clones the look.
    p.GetGap()->gapType = CPcbCompInterface::kAir;
    const CPcbCompInstance copy(p);
    EXPECT_EQ(copy.GetComponent(), chip.Get());
    // The test, p and the copy hold one reference each.
    EXPECT_EQ(chip->GetRefCount(), 3);
    EXPECT_NE(copy.GetGap(), p.GetGap());
    EXPECT_EQ(copy.GetGap()->gapType, CPcbCompInterface::kAir);
    EXPECT_NE(copy.GetVisualProps(), p.GetVisualProps());

    // Without a component the power is the placement's own and the look is kept.
    CVisualProps* look = p.GetVisualProps();
    // Reset to null gives up p's reference, so the count falls from 3 to 2, the test's and the
    // copy's. It also sets the override flag, as there is no component left to ask for a power,
    // and puts the placement's own power back from 0.25 to 0.
    p.Reset(nullptr);
    EXPECT_EQ(chip->GetRefCount(), 2);
    EXPECT_EQ(p.overridePower, 1);
    EXPECT_EQ(p.GetVisualProps(), look);
    EXPECT_EQ(p.GetPower(), 0.0);
}

TEST(PcbCompInstanceArchive, PlacementRecordSharesTheContainersComponent)
{
    // A and B share one look, so B writes only a reference to it. That sharing fixes the object
    // numbers that the expected bytes further down rely on.
    const auto look = fx::MakeRef<CVisualProps>(7u);
    const auto a = LibPart("A"), b = LibPart("B");
    a->SetVisualProps(look.Get());
    b->SetVisualProps(look.Get());
    CPcbCompsContainer container;
    // A null neighbour together with false appends, so A becomes element 0 and B element 1.
    container.Insert(a.Get(), nullptr, false);
    container.Insert(b.Get(), nullptr, false);
    auto placed = Placed("U1", a.Get());
    placed->position = {0.01, 0.02};
    placed->rotation = 2;
    placed->side = CPcbCompInstance::kBottom;
    placed->overridePower = 1;
    placed->power = 2.0;
    placed->GetGap()->gapType = CPcbCompInterface::kPlate;
    placed->GetGap()->height = 0.0005;
    placed->GetGap()->kGap = 5.0;
    placed->SetVisualProps(new CVisualProps(0x10));

    // Alone, the placement writes its component in full.
    const QByteArray alone = StoreBytes([&](CArchive& ar) { ar.WriteObject(placed.get()); });
    // The component follows the gap as a new class tag with its whole record, since nothing
    // earlier in this archive has stored it.
    EXPECT_TRUE(alone.startsWith(Bytes(PlacementHead(3)).raw(GapRecord()).newClass(3, "CPcbComp_Box").bytes()));
    EXPECT_TRUE(alone.endsWith(Bytes().u16(0x8007).u32(0x10).bytes())); // the CVisualProps class again, then the colour

    // After the container, it refers back to component A (object 4); its look is object 12.
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(&container);
        ar.WriteObject(placed.get());
    });
    // Classes and objects draw numbers from one sequence: container 1 and 2, component class 3, A
    // 4, look class 5, the shared look 6, B 7, placement 8 and 9, gap 10 and 11. So the word 4
    // means A itself, while 0x8005 has the high bit set and means a new object of class 5.
    const QByteArray tail = Bytes(PlacementHead(3)).raw(GapRecord()).u16(4).u16(0x8005).u32(0x10);
    EXPECT_TRUE(bytes.endsWith(tail));

    LoadBytes(bytes, [&](CArchive& ar) {
        // The container has to be read first, as it was written: the placement's component is only
        // the number 4, which must already stand for a loaded object.
        const std::unique_ptr<CPcbCompsContainer> read(ReadObjectOf<CPcbCompsContainer>(ar));
        const std::unique_ptr<CPcbCompInstance> p(ReadObjectOf<CPcbCompInstance>(ar));
        ASSERT_EQ(read->GetCount(), 2);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetComponent(), read->GetAt(0));
        // A is held by the container and the placement, B by the container alone. A count of 1 for
        // A would mean that the placement had received its own copy or had taken no reference.
        EXPECT_EQ(read->GetAt(0)->GetRefCount(), 2);
        EXPECT_EQ(read->GetAt(1)->GetRefCount(), 1);
        EXPECT_EQ(p->refDes, "U1");
        EXPECT_EQ(p->position.y, 0.02);
        EXPECT_EQ(p->side, CPcbCompInstance::kBottom);
        EXPECT_EQ(p->GetPower(), 2.0);
        EXPECT_EQ(p->GetGap()->gapType, CPcbCompInterface::kPlate);
        EXPECT_EQ(p->GetGap()->kGap, 5.0);
        EXPECT_EQ(p->GetVisualProps()->GetColor(), 0x10u);
        // Writing the two loaded objects in the same order must give the same numbers and back
        // references, so sharing that was lost on loading would show up as different bytes.
        EXPECT_BYTES(StoreBytes([&](CArchive& out) {
                         out.WriteObject(read.get());
                         out.WriteObject(p.get());
                     }),
                     bytes);
    });
}

TEST(PcbCompInstanceArchive, OlderPlacementsGetALookFromTheirComponentOrTheirOldLook)
{
    const Bytes oldLook = Bytes().newClass(0, "CVisualProps").u32(0x0000FF);
    struct Case
    {
        const char* what;
        QByteArray bytes;
        const CRuntimeClass* lookClass;
        // The stored colour is 0x0000FF. The check compares in both directions: where this is
        // false, the look must have some other colour.
        bool keepsOldColour;
    };
    // Schema 2 stores a look after the component, schemas 0 and 1 store none. With a component,
    // its type decides the class of the new look: the plate gets a faced look that takes over the
    // stored colour, the cylinder a solid one with its default colour.
    const Case cases[] = {
        // A plate component's default look (faced), made from the stored one.
        {"schema 2, plate", Bytes(PlacementHead(2)).raw(GapRecord()).raw(OldComponent(1)).raw(oldLook),
         RUNTIME_CLASS(CVisualPropsFaced), true},
        // A cylinder's default look (solid).
        {"schema 1, cylinder", Bytes(PlacementHead(1)).raw(GapRecord()).raw(OldComponent(3)), RUNTIME_CLASS(CVisualPropsSolid),
         false},
        {"schema 0, block", Bytes(PlacementHead(0)).raw(GapRecord()).raw(OldComponent(0)), RUNTIME_CLASS(CVisualPropsFaced),
         false},
        // Without a component the stored look itself is taken, or a plain new one.
        {"schema 2, no component", Bytes(PlacementHead(2)).raw(GapRecord()).u16(0).raw(oldLook), RUNTIME_CLASS(CVisualProps),
         true},
        {"schema 1, no component", Bytes(PlacementHead(1)).raw(GapRecord()).u16(0), RUNTIME_CLASS(CVisualProps), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = ReadPlacement(c.bytes);
        ASSERT_TRUE(p);
        ASSERT_TRUE(p->GetVisualProps());
        EXPECT_EQ(p->GetVisualProps()->GetRuntimeClass(), c.lookClass);
        EXPECT_EQ(p->GetVisualProps()->GetColor() == 0x0000FFu, c.keepsOldColour);
        EXPECT_EQ(p->refDes, "U1");
        EXPECT_EQ(p->GetGap()->height, 0.0005);
    }

    // The older look stays alive for a later reference to it in the same archive.
    LoadBytes(Bytes(PlacementHead(2)).raw(GapRecord()).raw(OldComponent(1)).raw(oldLook).u16(8), [](CArchive& ar) {
        // The numbers are placement 1 and 2, gap 3 and 4, component 5 and 6, look 7 and 8, so the
        // trailing word 8 names the stored look. The placement has replaced that look with a faced
        // one; if the old one were destroyed at that point, number 8 would lead to a dead object.
        const std::unique_ptr<CPcbCompInstance> p(ReadObjectOf<CPcbCompInstance>(ar));
        const fx::RefPtr<CVisualProps> again(ReadObjectOf<CVisualProps>(ar));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetColor(), 0x0000FFu);
    });
}

TEST(PcbCompInstanceArchive, DamagedPlacementsFailWithTheirCause)
{
    // The two closing zero words are a null component and a null look, both of which are accepted.
    // This is the shortest complete placement.
    const QByteArray good = Bytes(PlacementHead(3)).raw(GapRecord()).u16(0).u16(0);
    // The gap with the newer schema stops right after its class tag, so badSchema can come only
    // from the check of the tag, before a field is read. In the last two cases 0x8003 stands for
    // class 3, the gap's class, at a place where a component or a look is expected.
    const TDamagedInput cases[] = {
        {"newer placement schema", Bytes(PlacementHead(4)), CArchiveException::badSchema},
        {"newer gap schema", Bytes(PlacementHead(3)).newClass(2, "CPcbCompInterface"), CArchiveException::badSchema},
        {"gap of another class", Bytes(PlacementHead(3)).newClass(0, "CVisualProps").u32(0), CArchiveException::badClass},
        {"component of another class", Bytes(PlacementHead(3)).raw(GapRecord()).u16(0x8003), CArchiveException::badClass},
        {"look of another class", Bytes(PlacementHead(3)).raw(GapRecord()).u16(0).u16(0x8003), CArchiveException::badClass},
    };
    const auto read = [](CArchive& ar) { delete ReadObjectOf<CPcbCompInstance>(ar); };
    // A cause of -1 means that the read ended without an exception. It shows that the good bytes
    // really are good before they are cut at every length.
    EXPECT_EQ(LoadCause(good, read), -1);
    ExpectLoadCauses(cases, read);
    ExpectEveryCutEndsEarly(good, read);

    // Two placements naming one gap: the second owner is refused, nothing is deleted twice.
    const QByteArray twice = Bytes().raw(good).raw(Bytes().u16(0x8001).u8(2).raw("U1").f64(0).f64(0).i32(0).i32(0).i32(0)
                                                 .f64(0).u16(4).u16(0).u16(0));
    EXPECT_EQ(LoadCause(twice, [](CArchive& ar) {
                  // The first placement stays alive while the second read throws, and is then
                  // destroyed together with its gap. A gap taken by both owners would be deleted a
                  // second time here.
                  std::unique_ptr<CPcbCompInstance> first(ReadObjectOf<CPcbCompInstance>(ar));
                  std::unique_ptr<CPcbCompInstance> second(ReadObjectOf<CPcbCompInstance>(ar));
              }),
              CArchiveException::genericException);
}

TEST(PcbCompMerge, PastedComponentsBindToEqualOnesOrComeInUnderAFreeName)
{
    struct Case
    {
        const char* what;
        double power;
        const char* name;
        bool bindsToProject;
        const char* finalName;
    };
    // Equality includes the name, so "Q" does not bind to "R" although all its values match; it
    // comes in as a third component and keeps its free name. The pasted "R" with 2 W differs from
    // the project's 1 W part and has to be renamed.
    const Case cases[] = {
        {"equal", 1.0, "R", true, "R"},
        {"another power", 2.0, "R", false, "R-2"}, // R-1 is taken
        {"another name", 1.0, "Q", false, "Q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPcbCompsContainer project;
        // R-1 has 5 W, so it matches none of the pasted parts and serves only to occupy the first
        // candidate name.
        const auto r = LibPart("R"), r1 = LibPart("R-1", 5.0);
        project.Insert(r.Get(), nullptr, false);
        project.Insert(r1.Get(), nullptr, false);

        // The pasted board places its own copy twice.
        const auto pasted = LibPart(c.name, c.power);
        TPcbPlacements board;
        board.push_back(Placed("U1", pasted.Get()));
        board.push_back(Placed("U2", pasted.Get()));
        MergeComponentsIntoContainer(board, project);

        CPcbComp_Box* expected = c.bindsToProject ? r.Get() : pasted.Get();
        EXPECT_EQ(board[0]->GetComponent(), expected);
        EXPECT_EQ(board[1]->GetComponent(), expected);
        // Two placements share the pasted part, yet it may enter the project only once: 3
        // components, not 4. The second placement has to bind to the part that the first one
        // brought in.
        EXPECT_EQ(project.GetCount(), c.bindsToProject ? 2 : 3);
        EXPECT_EQ(expected->name, c.finalName);
        // When the part binds to the project's R, both placements let go of the pasted one and
        // only the test's reference remains.
        EXPECT_EQ(pasted->GetRefCount(), c.bindsToProject ? 1 : 4); // ours, two placements, the container
    }
}

TEST(PcbCompNameCheckers, ValidAndCaseSensitiveUniqueNames)
{
    const struct
    {
        const char* name;
        // An empty name, a slash or backslash, and a bracket at the start are refused. A bracket
        // further inside, as in "U[1]", and a space are allowed.
        bool valid;
    } forms[] = {{"", false}, {"[U1", false}, {"U/1", false}, {"U\\1", false}, {"U[1]", true}, {"R 7", true}};
    // Validity depends on the text alone and needs no list. With a null list there is nothing to
    // collide with, so a name is then acceptable as soon as it is valid.
    CPcbCompNameChecker noList(nullptr, nullptr);
    for (const auto& f : forms) {
        EXPECT_EQ(noList.IsNameValid(QString::fromLatin1(f.name)), f.valid) << f.name;
    }
    EXPECT_TRUE(noList.IsNameAcceptable("anything"));

    CPcbCompsContainer container;
    const auto chip = LibPart("Chip");
    container.Insert(chip.Get(), nullptr, false);
    EXPECT_FALSE(CPcbCompNameChecker(&container, nullptr).IsNameAcceptable("Chip"));
    EXPECT_TRUE(CPcbCompNameChecker(&container, nullptr).IsNameAcceptable("chip"));
    // The second argument is the component being named. It is left out of the comparison, so
    // keeping its present name is no conflict.
    EXPECT_TRUE(CPcbCompNameChecker(&container, chip.Get()).IsNameAcceptable("Chip"));

    TPcbPlacements board;
    board.push_back(Placed("U1", chip.Get()));
    board.push_back(Placed("U2", chip.Get()));
    // U1 is being renamed here: "U2" belongs to the other placement and is refused, while its own
    // "U1" stays acceptable. The lower-case "u1" is free even with no placement excluded.
    EXPECT_FALSE(CPcbCompInstNameChecker(&board, board[0].get()).IsNameAcceptable("U2"));
    EXPECT_TRUE(CPcbCompInstNameChecker(&board, board[0].get()).IsNameAcceptable("U1"));
    EXPECT_TRUE(CPcbCompInstNameChecker(&board, nullptr).IsNameAcceptable("u1"));
    EXPECT_TRUE(CPcbCompInstNameChecker(nullptr, nullptr).IsNameAcceptable("U1"));
}
