// Document properties and reference points against exact bytes: the texts in order, the
// reference point, the measurement and its undo snapshot record, and the schemas each accepts.
#include "document/DocProperties.h"

#include "common/DamagedInputs.h"
#include "document/RefPoints.h"
#include "document/SettingsTestSupport.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"

#include <gtest/gtest.h>

// Stores one object and compares the bytes, then reads the same expected bytes back, so both
// directions are held to one layout. Each text differs in content and length, so two swapped
// fields would show. The second text has two letters and the third three, for instance.
TEST(DocPropertiesArchive, FiveTextsInOrder)
{
    CDocProperties props;
    props.m_strTitle = QStringLiteral("T");
    props.m_strSubject = QStringLiteral("Su");
    props.m_strAuthor = QStringLiteral("Aut");
    props.m_strCompany = QString();
    props.m_strComments = QStringLiteral("C\u00e9");
    const QByteArray expected = Bytes()
                                    .newClass(0, "CDocProperties")
                                    .u8(1).raw("T")
                                    .u8(2).raw("Su")
                                    .u8(3).raw("Aut")
                                    .u8(0)
                                    .u8(2).raw("C").u8(0xE9);
    EXPECT_BYTES(StoreObject(props), expected);

    CPathDocument doc;
    const auto read = ReadAs<CDocProperties>(expected, &doc);
    ASSERT_TRUE(read);
    // The document pointer is not in the bytes. It comes from the document handed to the reader,
    // and the loaded object must keep it.
    EXPECT_EQ(read->GetDocument(), &doc);
    EXPECT_EQ(read->m_strTitle, props.m_strTitle);
    EXPECT_EQ(read->m_strSubject, props.m_strSubject);
    EXPECT_EQ(read->m_strAuthor, props.m_strAuthor);
    EXPECT_TRUE(read->m_strCompany.isEmpty());
    EXPECT_EQ(read->m_strComments, props.m_strComments);
}

// Schema 0 is the one the object writes. Any other number in the class record must be refused as a
// bad schema even when the five texts behind it are complete.
TEST(DocPropertiesArchive, OnlyItsOwnSchemaIsAccepted)
{
    const Bytes texts = Bytes().u8(0).u8(0).u8(0).u8(0).u8(0);
    // The last two cases run out of data in different places: one lacks the whole fifth text, the
    // other announces five characters and supplies three.
    const TDamagedInput cases[] = {
        {"schema 1", Bytes().newClass(1, "CDocProperties").raw(texts), CArchiveException::badSchema},
        {"schema 0xFFFF", Bytes().newClass(0xFFFF, "CDocProperties").raw(texts), CArchiveException::badSchema},
        {"four texts", Bytes().newClass(0, "CDocProperties").u8(0).u8(0).u8(0).u8(0), CArchiveException::endOfFile},
        {"a text cut", Bytes().newClass(0, "CDocProperties").u8(5).raw("abc"), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(cases, ReadAndDrop<CDocProperties>);
    // Mixing empty and filled texts puts cuts on the borders between texts as well as inside one.
    ExpectEveryCutEndsEarly(Bytes().newClass(0, "CDocProperties").u8(1).raw("T").u8(0).u8(0).u8(0).u8(2).raw("ab"),
                            ReadAndDrop<CDocProperties>);
}

TEST(RefPointsArchive, OnlyTheReferencePointIsInTheProject)
{
    // The measurement points get values other than their defaults. Had they been stored, the bytes
    // would hold nine doubles instead of the three of the reference point.
    CRefPoints points;
    points.m_refPoint = {1.5, -2.0, 0.25};
    points.m_measureStart = {9, 9, 9};
    points.m_measureEnd = {8, 8, 8};
    const QByteArray expected = Bytes().newClass(0, "CRefPoints").f64(1.5).f64(-2.0).f64(0.25);
    EXPECT_BYTES(StoreObject(points), expected);

    CPathDocument doc;
    const auto read = ReadAs<CRefPoints>(expected, &doc);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetDocument(), &doc);
    EXPECT_EQ(read->m_refPoint, points.m_refPoint);
    // What the project does not carry must come out as a new object has it: zero start, fixed
    // start on, nothing attached and point index -1.
    EXPECT_TRUE(read->m_measureStart.IsZero());
    EXPECT_EQ(read->m_bFixedStart, 1);
    EXPECT_EQ(read->m_pAttachedObject, nullptr);
    EXPECT_EQ(read->m_nAttachedPoint, -1);

    const TDamagedInput cases[] = {
        {"newer schema", Bytes().newClass(1, "CRefPoints").f64(0).f64(0).f64(0), CArchiveException::badSchema},
        {"two coordinates", Bytes().newClass(0, "CRefPoints").f64(0).f64(0), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(cases, ReadAndDrop<CRefPoints>);
    ExpectEveryCutEndsEarly(expected, ReadAndDrop<CRefPoints>);
}

// The measure state is start and end as six doubles, the fixed-start flag, a reference to the
// attached object and the point index. Each field has a value of its own, so an exchange would be
// noticed.
TEST(RefPoints, MeasureStateOfAnUndoSnapshotRefersToTheAttachedObject)
{
    fx::RefPtr<CGroupObj> node = fx::MakeRef<CGroupObj>();
    CRefPoints points;
    points.m_measureStart = {1, 2, 3};
    points.m_measureEnd = {4, 6, 3};
    points.m_bFixedStart = 0;
    points.m_pAttachedObject = node.Get();
    points.m_nAttachedPoint = 5;
    // The snapshot has written the trees before: the object is a reference back to index 1.
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        // Mapping the node first gives it index 1, so the pointer is written as the 16-bit value 1
        // and not as a whole object.
        ar.MapObject(static_cast<const CObject*>(node.Get()));
        points.SaveMeasureState(ar);
    });
    EXPECT_BYTES(bytes, Bytes().f64(1).f64(2).f64(3).f64(4).f64(6).f64(3).i32(0).u16(1).i32(5));

    CRefPoints restored;
    LoadBytes(bytes, [&](CArchive& ar) {
        // The reader must map the same node at the same position before loading, or index 1 would
        // not lead back to it.
        ar.MapObject(static_cast<const CObject*>(node.Get()));
        restored.LoadMeasureState(ar);
    });
    EXPECT_EQ(restored.m_measureStart, points.m_measureStart);
    EXPECT_EQ(restored.m_measureEnd, points.m_measureEnd);
    EXPECT_EQ(restored.m_bFixedStart, 0);
    EXPECT_EQ(restored.m_pAttachedObject, node.Get());
    EXPECT_EQ(restored.m_nAttachedPoint, 5);

    TPoint3d vector;
    double length = 0.0;
    // The vector is end minus start: (4-1, 6-2, 3-3) = (3, 4, 0), whose length is 5.
    restored.GetMeasureVector(vector, length);
    EXPECT_EQ(vector, (TPoint3d{3, 4, 0}));
    EXPECT_EQ(length, 5.0);

    // Resetting detaches the object and pulls the end onto the start. The end is then (1, 2, 3),
    // so moving the start to (7, 7, 7) leaves the vector (-6, -5, -4).
    restored.ResetMeasure();
    EXPECT_EQ(restored.m_pAttachedObject, nullptr);
    EXPECT_EQ(restored.m_nAttachedPoint, -1);
    EXPECT_EQ(restored.m_measureEnd, restored.m_measureStart);
    restored.SetMeasureStart({7, 7, 7});
    restored.GetMeasureVector(vector, length);
    EXPECT_EQ(vector, (TPoint3d{-6, -5, -4}));
}

namespace {

// The open document: places the current object as its editing would, or refuses to.
class CPlacingDocument : public CObject, public CDocFacade
{
public:
    // Remembers the facade that was active before and puts it back on destruction, so these
    // documents must end in the reverse order of their creation.
    CPlacingDocument() : m_previous(CDocFacade::SetActive(this)) {}
    ~CPlacingDocument() override { CDocFacade::SetActive(m_previous); }

    // The placement arrives in the coordinates of the current container, while a node keeps its
    // frame relative to its parent. The parent's frame in the container is inverted and multiplied
    // in front of the placement. With the parent at (5, 0, 0), a placement at (0, 9, -2) becomes
    // the local frame (-5, 9, -2). Returns 0 and leaves the node alone when refusing or when no
    // node is current.
    int32_t SetCurrentNodePlacement(const NodeFrame& placement) override
    {
        ++placements;
        CNodeObj* node = GetCurrentNode();
        if (refuse || !node)
            return 0;
        NodeFrame parent;
        GetNodeFrameInAncestor(parent, node->GetParent(), GetCurrentContainer());
        parent.Invert();
        NodeFrame local;
        local.SetProduct(parent, placement);
        node->SetFrame(local);
        return 1;
    }

    // Counts refused calls too, because it is raised before the refusal is looked at.
    int placements = 0;
    bool refuse = false;

private:
    CDocFacade* m_previous;
};

// The current container "Root" holds group G at (5, 0, 0), and G a 1 x 2 x 3 block at (1, 1, 1):
// the block's far corner lies at (7, 3, 4) in the container.
class MeasureTest : public ::testing::Test
{
protected:
    MeasureTest()
    {
        root->SetName(QStringLiteral("Root"));
        // Measured points are expressed in the current container, so it must be set before
        // anything is attached.
        doc.SetCurrentContainer(root.Get());
        NodeFrame frame;
        frame.translation = {5, 0, 0};
        group->SetFrame(frame);
        root->AddChild(group);
        block->GetShape()->SetSize({1, 2, 3});
        frame.translation = {1, 1, 1};
        block->SetFrame(frame);
        group->AddChild(block);
        points.SetDocument(&doc);
    }

    // Declared first and so destroyed last: the reference points keep its address.
    CPlacingDocument doc;
    fx::RefPtr<CGroupObj> root = fx::MakeRef<CGroupObj>();
    fx::RefPtr<CGroupObj> group = fx::MakeRef<CGroupObj>();
    fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
    CRefPoints points;
};

} // namespace

TEST_F(MeasureTest, TheEndPointFollowsAnObjectsPointInTheCurrentContainer)
{
    points.SetMeasureStart({1, 1, 1});
    // Fixed start: the start stays.
    points.AttachMeasureEnd(block.Get(), 7, false);
    EXPECT_EQ(points.m_measureStart, (TPoint3d{1, 1, 1}));
    EXPECT_EQ(points.m_measureEnd, (TPoint3d{7, 3, 4}));
    EXPECT_EQ(points.m_pAttachedObject, block.Get());
    EXPECT_EQ(points.m_nAttachedPoint, 7);

    // Without it, a new end point first moves the old one into the start, unless kept.
    points.m_bFixedStart = 0;
    // Point 0 is the block's own origin, (5+1, 0+1, 0+1) = (6, 1, 1). The former end (7, 3, 4)
    // becomes the start.
    points.AttachMeasureEnd(block.Get(), 0, false);
    EXPECT_EQ(points.m_measureStart, (TPoint3d{7, 3, 4}));
    EXPECT_EQ(points.m_measureEnd, (TPoint3d{6, 1, 1}));
    // With the last argument true the start is kept, though the old end (6, 1, 1) would otherwise
    // have replaced it.
    points.AttachMeasureEnd(block.Get(), 7, true);
    EXPECT_EQ(points.m_measureStart, (TPoint3d{7, 3, 4}));
    EXPECT_EQ(points.m_measureEnd, (TPoint3d{7, 3, 4}));

    // Index -1 takes the attached point again, where the object now is.
    NodeFrame moved = block->GetFrame();
    // One unit further along x inside the group moves point 7 from (7, 3, 4) to (8, 3, 4).
    moved.translation = {2, 1, 1};
    block->SetFrame(moved);
    points.AttachMeasureEnd(nullptr, -1, true);
    EXPECT_EQ(points.m_measureEnd, (TPoint3d{8, 3, 4}));

    // A point the object does not have, or an object outside the container, changes nothing.
    fx::RefPtr<CGroupObj> outside = fx::MakeRef<CGroupObj>();
    // The block's point 7 was accepted above, and 8 is the first index past it.
    points.AttachMeasureEnd(block.Get(), 8, true);
    points.AttachMeasureEnd(outside.Get(), 0, true);
    EXPECT_EQ(points.m_pAttachedObject, block.Get());
    EXPECT_EQ(points.m_nAttachedPoint, 7);
    EXPECT_EQ(points.m_measureEnd, (TPoint3d{8, 3, 4}));

    // Nothing attached yet: index -1 does nothing.
    CRefPoints fresh(&doc);
    fresh.AttachMeasureEnd(nullptr, -1, false);
    EXPECT_TRUE(fresh.m_measureEnd.IsZero());
}

TEST_F(MeasureTest, SettingTheDistanceMovesTheAttachedObject)
{
    points.SetMeasureStart({1, 1, 1});
    // Nothing attached: only the end point moves.
    EXPECT_EQ(points.SetMeasureDistance({3, 0, 0}), 1);
    EXPECT_EQ(points.m_measureEnd, (TPoint3d{4, 1, 1}));
    EXPECT_EQ(doc.placements, 0);

    // Attached: the object becomes the current one and moves so that its point lands on the target.
    points.AttachMeasureEnd(block.Get(), 7, true);
    // The target is (1, 1, 1) + (0, 10, 0) = (1, 11, 1). Point 7 lies (1, 2, 3) from the block's
    // origin, so the origin must go to (0, 9, -2) in the container, which is (-5, 9, -2) inside
    // the group.
    EXPECT_EQ(points.SetMeasureDistance({0, 10, 0}), 1);
    EXPECT_EQ(doc.GetCurrentNode(), block.Get());
    EXPECT_EQ(doc.placements, 1);
    EXPECT_EQ(points.m_measureEnd, (TPoint3d{1, 11, 1}));
    EXPECT_EQ(block->GetFrame().translation, (TPoint3d{-5, 9, -2}));
    // Taking the point again from the block shows that the stored end agrees with where the object
    // really went.
    points.AttachMeasureEnd(nullptr, -1, true);
    EXPECT_EQ(points.m_measureEnd, (TPoint3d{1, 11, 1}));

    // A refused move leaves the object, and the end point on it.
    doc.refuse = true;
    // A zero distance would have put the end on the start at (1, 1, 1). The result 0 reports the
    // refusal, and the end stays at the block's corner.
    EXPECT_EQ(points.SetMeasureDistance({0, 0, 0}), 0);
    EXPECT_EQ(points.m_measureEnd, (TPoint3d{1, 11, 1}));
    EXPECT_EQ(block->GetFrame().translation, (TPoint3d{-5, 9, -2}));
}
