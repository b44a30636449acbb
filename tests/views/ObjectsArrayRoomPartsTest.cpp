// Insert commands with a part of the room current (its interior, enclosure or a side): the room
// keeps its parts where it and its file expect them.
#include "views/ViewTestSupport.h"

#include "document/TreeBuilders.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class ObjectsArrayRoomParts : public ::testing::Test
{
protected:
    CGroupObj* Interior() { return doc.GetPackage()->GetInterior(); }

    CViewsTestApp app;
    CViewTestDoc doc{app, {10, 10, 10}};
};

// Wrapping a part of the room in an array would move it out of the place the room and its file
// keep it in; the command is offered, and works, only for the objects in the room.
TEST_F(ObjectsArrayRoomParts, AnObjectsArrayWrapsObjectsButNeverThePartsOfTheRoom)
{
    CEnclosureObj* enclosure = doc.GetPackage()->GetEnclosure();
    ASSERT_NE(enclosure, nullptr);
    struct TCase
    {
        const char* name;
        CNodeObj* node;
    };
    const TCase parts[] = {
        {"interior", Interior()}, {"enclosure", enclosure}, {"side", enclosure->GetSide(0, 0)}};
    for (const TCase& part : parts) {
        SCOPED_TRACE(part.name);
        ASSERT_NE(part.node, nullptr);
        CGroupObj* parent = part.node->GetParent();
        ASSERT_EQ(doc.SetCurrentNode(part.node, true, true, true), 1);
        EXPECT_FALSE(doc.CanCreateOnBoard(ID_INSERT_OBJECTS_ARRAY));
        doc.OnInsertObjectsArray();
        EXPECT_EQ(part.node->GetParent(), parent);
        EXPECT_EQ(Interior()->GetParent(), doc.GetPackageRoot());
        EXPECT_EQ(enclosure->GetParent(), doc.GetPackageRoot());
    }
    CCompObj* block = AddComp(Interior(), kKindSBL, "block", {2, 2, 2}, {2, 3, 1});
    ASSERT_EQ(doc.SetCurrentNode(block, true, true, true), 1);
    EXPECT_TRUE(doc.CanCreateOnBoard(ID_INSERT_OBJECTS_ARRAY));
}

} // namespace
