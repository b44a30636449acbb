#include "model/tree/NodeId.h"

#include "platform/Archive.h"

#include <QtCore/QUuid>

#include <bit>
#include <type_traits>

TNodeId TNodeId::CreateRandom()
{
    const QUuid uuid = QUuid::createUuid();
    TNodeId id;
    id.data1 = uuid.data1;
    id.data2 = uuid.data2;
    id.data3 = uuid.data3;
    for (int i = 0; i < 8; ++i)
        id.data4[i] = uuid.data4[i];
    return id;
}

void WriteNodeId(CArchive& ar, const TNodeId& id)
{
    ar << id.data1 << id.data2 << id.data3;
    ar.Write(id.data4, sizeof id.data4);
}

void ReadNodeId(CArchive& ar, TNodeId& id)
{
    TNodeId read;
    // Its 16 bytes are the struct's on a little-endian host: one copy while the buffer holds them.
    static_assert(sizeof(TNodeId) == 16 && std::is_trivially_copyable_v<TNodeId>);
    if constexpr (std::endian::native == std::endian::little) {
        if (ar.TakeBuffered(&read, sizeof read)) {
            id = read;
            return;
        }
    }
    ar >> read.data1 >> read.data2 >> read.data3;
    for (uint8_t& b : read.data4) // byte by byte, so a file cut short here ends as any other
        ar >> b;
    id = read;
}
