/*
 * Carries note texts past the objects' own serialization by pairing each text with its object's
 * archive index. The writer draws on the objects the archive has already stored, and the reader on
 * those it has already loaded, so both run after the object data. Field order and widths must stay
 * the same on both sides.
 */
#include "model/tree/NodeNotesBlock.h"

#include "model/tree/NodeObj.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <cstring>
#include <utility>
#include <vector>

namespace fx {

namespace {
// Index (4 bytes) and the shortest text prefix (1 byte).
constexpr int64_t kMinRecordBytes = 5;
} // namespace

void WriteNodeNotesBlock(CArchive& ar)
{
    // Collected before anything is written, because the count precedes the records and an empty
    // list must leave no bytes at all.
    std::vector<std::pair<uint32_t, const CNodeNotes*>> records;
    for (const CArchive::TObjectEntry& entry : ar.GetStoredObjectsOf(RUNTIME_CLASS(CNodeNotes))) {
        const auto* notes = static_cast<const CNodeNotes*>(entry.object);
        if (!notes->GetText().isEmpty())
            records.emplace_back(entry.index, notes);
    }
    if (records.empty())
        return;
    ar << kNotesBlockTag << kNotesBlockMark << kNotesBlockMagic << kNotesBlockVersion
       << static_cast<int32_t>(records.size());
    for (const auto& [index, notes] : records)
        ar << index << notes->GetText();
}

bool ReadNodeNotesBlock(CArchive& ar)
{
    unsigned char opening[6];
    qToLittleEndian(kNotesBlockTag, opening);
    qToLittleEndian(kNotesBlockMark, opening + 2);
    unsigned char head[sizeof opening];
    // Peeking leaves the position alone. With the bytes FF 7F FF as the whole remainder, seen is 3
    // and they match the opening, so the read throws; with nothing left, seen is 0 and the result
    // is false.
    const int64_t seen = ar.Peek(head, sizeof head);
    // Only the start of the tag and mark left: the file was cut inside the block.
    if (seen > 0 && seen < static_cast<int64_t>(sizeof head) && std::memcmp(head, opening, static_cast<size_t>(seen)) == 0)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.GetFileName(),
                                 QStringLiteral("the notes block ends early"));
    if (seen != static_cast<int64_t>(sizeof head) || std::memcmp(head, opening, sizeof head) != 0)
        return false;
    uint16_t tag = 0;
    uint32_t mark = 0;
    ar >> tag >> mark;

    uint32_t magic = 0;
    uint32_t version = 0;
    ar >> magic >> version;
    if (magic != kNotesBlockMagic)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("the notes block is damaged"));
    if (version > kNotesBlockVersion)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.GetFileName(),
                                 QStringLiteral("notes block version %1").arg(version));
    int32_t count = 0;
    ar >> count;
    // Checked before the loop: 100 records, for instance, need at least 500 bytes.
    ar.CheckCount(count, kMinRecordBytes);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t index = 0;
        QString text;
        ar >> index >> text;
        CObject* object = ar.GetLoadedObject(index);
        // The class test must come before the static_cast below, since the index comes from the
        // file and may name an object of another class.
        if (!object || !object->IsKindOf(RUNTIME_CLASS(CNodeNotes)))
            AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileName(),
                                     QStringLiteral("the notes block names object %1, which holds no notes")
                                         .arg(index));
        static_cast<CNodeNotes*>(object)->SetText(text);
    }
    return true;
}

} // namespace fx
