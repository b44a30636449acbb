/*
 * Tests, byte by byte, the trailing block that carries the texts of notes objects in an archive.
 * Two notes objects are stored first and the block after them, and reading follows the same order,
 * because the block names each object by the index the archive gave it. The tests compare stored
 * bytes with hand-built ones, read them back, and feed in damaged or shortened bytes to see which
 * archive exception results.
 */
#include "model/tree/NodeNotesBlock.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "model/tree/NodeObj.h"
#include "model/tree/ObjBase.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <vector>

namespace {

using fx::RefPtr;

// Two notes objects stored as objects (new class, then a known class), then the trailing block.
QByteArray StoreTwoNotes(const CNodeNotes& first, const CNodeNotes& second)
{
    return StoreBytes([&](CArchive& ar) {
        ar.WriteObject(&first);
        ar.WriteObject(&second);
        fx::WriteNodeNotesBlock(ar);
    });
}

// What the two objects occupy before the block: class 1, objects 2 and 3.
Bytes TwoNotesObjects()
{
    Bytes b;
    // 0x8001 is the known-class bit 0x8000 with class index 1, so the second object does not
    // repeat the class name. Neither object adds bytes of its own: the texts travel in the block
    // alone.
    b.newClass(0, "CNodeNotes").u16(0x8001);
    return b;
}

struct TReadBack
{
    std::vector<RefPtr<CNodeNotes>> notes;
    bool found = false;
};

// The references in notes keep both objects alive for the checks made after the load.
TReadBack ReadTwoNotes(const QByteArray& bytes)
{
    TReadBack back;
    LoadBytes(bytes, [&](CArchive& ar) {
        for (int i = 0; i < 2; ++i)
            back.notes.push_back(RefPtr<CNodeNotes>(ReadObjectOf<CNodeNotes>(ar)));
        back.found = fx::ReadNodeNotesBlock(ar);
    });
    return back;
}

TEST(NodeNotesBlock, StoresEachTextUnderTheArchiveIndexOfItsNotes)
{
    const CNodeNotes first(QStringLiteral("check fan"));
    const CNodeNotes second(QStringLiteral("Grüße"));
    Bytes expected = TwoNotesObjects();
    // The block opens with the long-tag mark 0x7FFF and the tag 0xFFFFFFFF, followed by the magic,
    // version 1 and the entry count 2.
    expected.u16(0x7FFF).u32(0xFFFFFFFF).raw("NOTE").u32(1).i32(2);
    // An entry is the object's 32-bit index, a length byte and the text. The first object has
    // index 2 because the class took 1.
    expected.u32(2).u8(9).raw("check fan");
    // The text is stored with one byte per character, so the length is 5. The literal is split
    // because the e would otherwise be read as another hex digit of \xDF.
    expected.u32(3).u8(5).raw(QByteArray("Gr\xFC\xDF" "e"));
    const QByteArray bytes = StoreTwoNotes(first, second);
    EXPECT_EQ(Hex(bytes), Hex(expected));

    const TReadBack back = ReadTwoNotes(bytes);
    EXPECT_TRUE(back.found);
    EXPECT_EQ(back.notes[0]->GetText(), first.GetText());
    EXPECT_EQ(back.notes[1]->GetText(), second.GetText());
}

TEST(NodeNotesBlock, IsLeftOutWhenNoNotesHaveText)
{
    const CNodeNotes empty1;
    const CNodeNotes empty2;
    EXPECT_EQ(Hex(StoreTwoNotes(empty1, empty2)), Hex(TwoNotesObjects()));

    // A reader at the end of an archive without the block finds nothing and consumes nothing.
    LoadBytes(Bytes().u16(0x1234).u32(0), [](CArchive& ar) {
        EXPECT_FALSE(fx::ReadNodeNotesBlock(ar));
        uint16_t next = 0;
        ar >> next;
        EXPECT_EQ(next, 0x1234);
    });
    // The plain end of the data is a normal answer here, not an endOfFile exception.
    LoadBytes(QByteArray(), [](CArchive& ar) { EXPECT_FALSE(fx::ReadNodeNotesBlock(ar)); });
}

TEST(NodeNotesBlock, ReaderThatExpectsAnObjectFailsAtOnceOnTheBlock)
{
    // Where an older reader tries its optional trailing object, the block's tag is a bad index,
    // the failure such a reader swallows.
    const CNodeNotes notes(QStringLiteral("x"));
    QByteArray bytes = StoreBytes([&](CArchive& ar) {
        ar.WriteObject(&notes);
        fx::WriteNodeNotesBlock(ar);
    });
    EXPECT_EQ(LoadCause(bytes,
                        [](CArchive& ar) {
                            RefPtr<CNodeNotes> read(ReadObjectOf<CNodeNotes>(ar));
                            // This read meets the long tag 0xFFFFFFFF, which names no loaded
                            // entry.
                            ar.ReadObject(nullptr);
                        }),
              CArchiveException::badIndex);
}

TEST(NodeNotesBlock, DamagedBlocksGiveClearCauses)
{
    // Builds the two objects and a block header without entries, so the count can disagree with
    // what follows; cases that need an entry append it.
    const auto block = [](uint32_t magic, uint32_t version, int32_t count) {
        Bytes b = TwoNotesObjects();
        b.u16(0x7FFF).u32(0xFFFFFFFF).u32(magic).u32(version).i32(count);
        return b;
    };
    // With the class at index 1 and the objects at 2 and 3, index 1 is loaded but is no notes
    // object, and 40 lies past the end. The huge count has no entries behind it and must end as
    // endOfFile.
    const TDamagedInput inputs[] = {
        {"wrong magic", block(0x12345678, 1, 0), CArchiveException::genericException},
        {"newer version", block(fx::kNotesBlockMagic, 2, 0), CArchiveException::badSchema},
        {"negative count", block(fx::kNotesBlockMagic, 1, -1), CArchiveException::genericException},
        {"huge count", block(fx::kNotesBlockMagic, 1, 0x7FFFFFFF), CArchiveException::endOfFile},
        {"index of the class entry", Bytes().raw(block(fx::kNotesBlockMagic, 1, 1)).u32(1).u8(0),
         CArchiveException::badIndex},
        {"index past the entries", Bytes().raw(block(fx::kNotesBlockMagic, 1, 1)).u32(40).u8(0),
         CArchiveException::badIndex},
        {"text longer than the rest", Bytes().raw(block(fx::kNotesBlockMagic, 1, 1)).u32(2).u8(50).raw("ab"),
         CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) {
        // The objects have to stay alive until the block has been read, since its entries refer to
        // them.
        std::vector<RefPtr<CNodeNotes>> keep;
        for (int i = 0; i < 2; ++i)
            keep.push_back(RefPtr<CNodeNotes>(ReadObjectOf<CNodeNotes>(ar)));
        fx::ReadNodeNotesBlock(ar);
    });

    // Cut anywhere inside it, even inside its tag and mark, the block ends early.
    const QByteArray good = StoreTwoNotes(CNodeNotes(QStringLiteral("a")), CNodeNotes(QStringLiteral("b")));
    const qsizetype blockStart = TwoNotesObjects().bytes().size();
    // The loop starts one byte into the block, because a cut exactly at blockStart leaves a valid
    // archive that simply has no block.
    for (qsizetype n = blockStart + 1; n < good.size(); ++n) {
        EXPECT_EQ(LoadCause(good.left(n), [](CArchive& ar) {
                      std::vector<RefPtr<CNodeNotes>> keep;
                      for (int i = 0; i < 2; ++i)
                          keep.push_back(RefPtr<CNodeNotes>(ReadObjectOf<CNodeNotes>(ar)));
                      fx::ReadNodeNotesBlock(ar);
                  }),
                  CArchiveException::endOfFile)
            << "cut at " << n;
    }
}

} // namespace
