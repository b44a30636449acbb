// Component conflicts: pairs by the kind table and the shape tests, the room's boundaries, zones.
#include "checks/CheckTestSupport.h"
#include "checks/ObjectPairRules.h"
#include "common/TestPrompt.h"
#include "model/kinds/Props_CTR.h"
#include "model/tree/EnclosureObj.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

namespace {

// The floor of the room: side 4, whose frame is the room's own.
CGroupObj* Floor(CCheckDoc& doc)
{
    return doc.GetPackage()->GetEnclosure()->GetSide(2, 0);
}

struct TConflictCase
{
    const char* what;
    std::function<void(CCheckDoc&)> build;
    QStringList expected; // "path1|path2", paths below the room
};

class ComponentConflicts : public ::testing::Test
{
protected:
    CCheckTestApp app;
    CTestPrompt prompt;

    void Check(const TConflictCase& c)
    {
        CCheckDoc doc(app, {1, 1, 1});
        c.build(doc);
        const QStringList found = Findings(doc.Run(), kErrComponentConflict);
        QStringList expected;
        const QString room = "/" + doc.Interior()->GetName();
        for (const QString& pair : c.expected)
            expected << QString(pair).replace("IN", room);
        EXPECT_EQ(found, expected) << c.what;
    }
};

} // namespace

TEST_F(ComponentConflicts, PairsOfComponents)
{
    const TConflictCase cases[] = {
        {"resistors overlapping by 1 mm: once, the later first",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindRES, "R1", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
             AddComp(d.Interior(), kKindRES, "R2", {0.299, 0.1, 0.1}, {0.2, 0.2, 0.2});
         },
         {"IN/R2|IN/R1"}},
        {"resistors touching face to face",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindRES, "R1", {0.1, 0.1, 0.1}, {0.2, 0.2, 0.2});
             AddComp(d.Interior(), kKindRES, "R2", {0.3, 0.1, 0.1}, {0.2, 0.2, 0.2});
         },
         {}},
        {"overlapping blocks: the later has cut the earlier",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindSBL, "B1", {0.1, 0.1, 0.1}, {0.3, 0.3, 0.3});
             AddComp(d.Interior(), kKindSBL, "B2", {0.2, 0.2, 0.2}, {0.3, 0.3, 0.3});
         },
         {}},
        {"a cutout in a block",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindSBL, "B", {0.1, 0.1, 0.1}, {0.5, 0.5, 0.5});
             AddComp(d.Interior(), kKindCUT, "C", {0.2, 0.2, 0.2}, {0.1, 0.1, 0.1});
         },
         {}},
        {"a block over a cutout",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindCUT, "C", {0.2, 0.2, 0.2}, {0.1, 0.1, 0.1});
             AddComp(d.Interior(), kKindSBL, "B", {0.1, 0.1, 0.1}, {0.5, 0.5, 0.5});
         },
         {}},
        // A later fan replaces the part of an earlier resistance it lies on (the cut rule).
        {"a fan set into a planar resistance",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindPPR, "P", {0.2, 0.2, 0.5}, {0.4, 0.4, 0});
             AddComp(d.Interior(), kKindFAN, "F", {0.3, 0.3, 0.5}, {0.1, 0.1, 0});
         },
         {}},
        {"a planar resistance lying on a fan",
         [](CCheckDoc& d) {
             AddComp(d.Interior(), kKindFAN, "F", {0.3, 0.3, 0.5}, {0.1, 0.1, 0});
             AddComp(d.Interior(), kKindPPR, "P", {0.2, 0.2, 0.5}, {0.4, 0.4, 0});
         },
         {"IN/P|IN/F"}},
        {"a component without properties is compatible with everything",
         [](CCheckDoc& d) {
             CCompObj* bare = AddComp(d.Interior(), kKindSBL, "N", {0.1, 0.1, 0.1}, {0.3, 0.3, 0.3});
             bare->SetProps(nullptr);
             AddComp(d.Interior(), kKindRES, "R", {0.2, 0.2, 0.2}, {0.3, 0.3, 0.3});
         },
         {}},
    };
    for (const TConflictCase& c : cases)
        Check(c);
}

TEST_F(ComponentConflicts, RoomBoundaries)
{
    const QString outside = LoadString(1779);
    const TConflictCase cases[] = {
        {"a block wholly outside the room",
         [](CCheckDoc& d) { AddComp(d.Interior(), kKindSBL, "B", {1.5, 0.2, 0.2}, {0.2, 0.2, 0.2}); },
         {"/Room|IN/B"}},
        {"a block touching a wall from inside",
         [](CCheckDoc& d) { AddComp(d.Interior(), kKindSBL, "B", {0.0, 0.2, 0.2}, {0.2, 0.2, 0.2}); },
         {}},
        {"a block on the outer face of a wall",
         [](CCheckDoc& d) { AddComp(d.Interior(), kKindSBL, "B", {1.0, 0.2, 0.2}, {0.2, 0.2, 0.2}); },
         {"/Room|IN/B"}},
        {"a block enclosing the whole room with room to spare",
         [](CCheckDoc& d) { AddComp(d.Interior(), kKindSBL, "B", {-0.1, -0.1, -0.1}, {1.2, 1.2, 1.2}); },
         {}},
        {"a vent on the floor inside its edges",
         [](CCheckDoc& d) { AddComp(Floor(d), kKindEVT, "V", {0.2, 0.2, 0}, {0.5, 0.5, 0}); },
         {}},
        {"a vent on the floor past its edge",
         [](CCheckDoc& d) { AddComp(Floor(d), kKindEVT, "V", {0.6, 0.2, 0}, {0.5, 0.5, 0}); },
         {"/Room|/Room/SIDE/V"}},
    };
    for (const TConflictCase& c : cases) {
        CCheckDoc doc(app, {1, 1, 1});
        c.build(doc);
        CModelErrorSettings& store = doc.Run();
        // The conflicts with the room's boundaries (a block around the room also meets its walls).
        const QString enclosure = "/" + doc.GetPackage()->GetEnclosure()->GetName();
        std::vector<CModelError*> all;
        store.GetErrors(kErrComponentConflict, all);
        QStringList found;
        for (const CModelError* e : all)
            if (static_cast<const CComponentConflict*>(e)->shape1 == -1)
                found << static_cast<const CComponentConflict*>(e)->path1 + u'|' +
                             static_cast<const CComponentConflict*>(e)->path2;
        QStringList expected;
        for (const QString& pair : c.expected)
            expected << QString(pair)
                            .replace("IN", "/" + doc.Interior()->GetName())
                            .replace("SIDE", Floor(doc)->GetName())
                            .replace("/Room", enclosure);
        EXPECT_EQ(found, expected) << c.what;
        for (const CModelError* e : all) {
            if (static_cast<const CComponentConflict*>(e)->shape1 == -1) {
                EXPECT_EQ(static_cast<const CComponentConflict*>(e)->GetDescription(), outside) << c.what;
            }
        }
    }
}
