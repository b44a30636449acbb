/*
 * Saves and restores the texts of node notes as a separate archive block that opens with a tag and
 * a mark. Each record pairs an archive object index with a text, so the reader can attach it to an
 * object already loaded; the objects must therefore be read before the block.
 */
#include "model/NodeNotesBlock.h"

#include "model/NodeObj.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <utility>
#include <vector>

namespace fx {

namespace {
// Index (4 bytes) and the shortest text prefix (1 byte).
constexpr int64_t kMinRecordBytes = 5;
} // namespace

void WriteNodeNotesBlock(CArchive& ar)
{
    std::vector<std::pair<uint32_t, const CNodeNotes*>> records;
    for (const CArchive::TObjectEntry& entry : ar.GetStoredObjectsOf(RUNTIME_CLASS(CNodeNotes))) {
        const auto* notes = static_cast<const CNodeNotes*>(entry.object);
        if (!notes->GetText().isEmpty())
            records.emplace_back(entry.index, notes);
    }
    // With no texts nothing at all is written, and a reader that finds no block returns false.
    if (records.empty())
        return;
    ar << kNotesBlockTag << kNotesBlockMark << kNotesBlockMagic << kNotesBlockVersion
       << static_cast<int32_t>(records.size());
    for (const auto& [index, notes] : records)
        ar << index << notes->GetText();
}

bool ReadNodeNotesBlock(CArchive& ar)
{
    unsigned char head[6];
    // Peek leaves the read position alone, so if the 2-byte tag and 4-byte mark are not there the
    // caller can go on reading from the same place.
    if (ar.Peek(head, sizeof head) != static_cast<int64_t>(sizeof head))
        return false;
    if (qFromLittleEndian<uint16_t>(head) != kNotesBlockTag || qFromLittleEndian<uint32_t>(head + 2) != kNotesBlockMark)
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
    // Lower versions are read with the same layout; only a higher one is refused.
    if (version > kNotesBlockVersion)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.GetFileName(),
                                 QStringLiteral("notes block version %1").arg(version));
    int32_t count = 0;
    ar >> count;
    // The count comes from the file, so it is checked against the 5-byte minimum per record before
    // the loop relies on it.
    ar.CheckCount(count, kMinRecordBytes);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t index = 0;
        QString text;
        ar >> index >> text;
        CObject* object = ar.GetLoadedObject(index);
        if (!object || !object->IsKindOf(RUNTIME_CLASS(CNodeNotes)))
            AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFileName(),
                                     QStringLiteral("the notes block names object %1, which holds no notes")
                                         .arg(index));
        static_cast<CNodeNotes*>(object)->SetText(text);
    }
    return true;
}

} // namespace fx
