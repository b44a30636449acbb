/*
 * Builds legacy project bytes in memory from plain spec structs, so tests can feed them to the
 * readers. A body strings together an enclosure item, sides, settings, assemblies, lists and grid
 * lines, and a file is that body behind an 80-byte header. The format number is written in the
 * header alone, so whoever reads a bare body has to be told it. Payload and settings sizes are
 * asked of GetLegacyPayloadStoredSize and GetLegacySettingsStoredSize, which makes the bytes
 * follow that number.
 */
#include "document/LegacyFixture.h"

#include <cstring>

namespace {

void AppendInt(QByteArray& out, int32_t v)
{
    out.append(reinterpret_cast<const char*>(&v), 4);
}

void AppendFloat(QByteArray& out, float v)
{
    out.append(reinterpret_cast<const char*>(&v), 4);
}

template <class Pairs>
void SetFloats(TLegacyRecord& r, const Pairs& pairs)
{
    for (const auto& [off, value] : pairs)
        r.SetFloat(off, value);
}

template <class Pairs>
void SetInts(TLegacyRecord& r, const Pairs& pairs)
{
    for (const auto& [off, value] : pairs)
        r.SetInt(off, value);
}

} // namespace

QByteArray LegacyHeaderBytes(int32_t index, char filler)
{
    QByteArray header(80, filler);
    const QByteArray text = index == 0 ? QByteArray("JEX Version 0.878") : "JEX Version 1.00" + QByteArray::number(index);
    // Both texts are 17 characters long only while index is a single digit. Index 10 would be cut
    // to "JEX Version 1.001", the same text as index 1.
    std::memcpy(header.data(), text.constData(), 17);
    header[17] = '\0';
    return header;
}

QByteArray LegacyItemBytes(const LegacyItemSpec& item, int32_t v)
{
    TLegacyRecord fixed(TLegacyItem::kFixedSize);
    fixed.SetInt(0, item.type);
    // A name of 100 characters or more fills bytes 4 to 103 and leaves no terminator.
    std::memcpy(fixed.GetBytes().data() + 4, item.name.constData(), std::min<size_t>(item.name.size(), 100));
    for (int k = 0; k < 3; ++k) {
        fixed.SetFloat(104 + 4 * k, -99.0f); // the alternative position, not selected
        fixed.SetFloat(116 + 4 * k, item.position[k]);
        fixed.SetFloat(128 + 4 * k, item.size[k]);
        fixed.SetFloat(144 + 4 * k, item.orientation[k]);
        fixed.SetFloat(156 + 4 * k, item.groupOrientation[k]);
    }
    fixed.SetFloat(140, item.thickness);
    fixed.SetInt(188, 1);
    fixed.SetInt(192, item.variant);
    TLegacyRecord payload(GetLegacyPayloadStoredSize(item.type, v));
    SetFloats(payload, item.floats);
    SetInts(payload, item.ints);
    return fixed.GetBytes() + payload.GetBytes();
}

QByteArray LegacyBodyBytes(const LegacyBodySpec& body)
{
    const int32_t v = body.version;
    QByteArray out = LegacyItemBytes(body.enclosure, v);
    for (const LegacySideSpec& spec : body.sides) {
        TLegacyRecord side(TLegacyModel::kSideSize);
        SetFloats(side, spec.floats);
        SetInts(side, spec.ints);
        // Set after the spec's own pairs, so the type wins over an entry at offset 12.
        side.SetInt(12, spec.type);
        out += side.GetBytes();
    }
    out += QByteArray(28, '\x5A'); // skipped
    TLegacyRecord settings(GetLegacySettingsStoredSize(v));
    SetFloats(settings, body.settingsFloats);
    SetInts(settings, body.settingsInts);
    out += settings.GetBytes();

    AppendInt(out, static_cast<int32_t>(body.assemblies.size()));
    for (const LegacyAssemblySpec& a : body.assemblies) {
        QByteArray name(64, '\0');
        std::memcpy(name.data(), a.name.constData(), std::min<size_t>(a.name.size(), 64));
        out += name;
        for (float p : a.position)
            AppendFloat(out, p);
        for (int k = 0; k < 3; ++k)
            AppendFloat(out, 0.0f);
        AppendInt(out, static_cast<int32_t>(a.items.size()));
        for (const LegacyItemSpec& item : a.items)
            out += LegacyItemBytes(item, v);
        AppendInt(out, 0x5A5A5A5A);
        AppendInt(out, a.inPackage);
        AppendInt(out, a.onSide);
    }

    // The six counts precede the values, solver lists first. With solver sizes 2, 0, 1 and skipped
    // counts 1, 0, 2 the file holds 2, 0, 1, 1, 0, 2, then three solver values and three skipped
    // ones.
    for (const auto& list : body.solverLists)
        AppendInt(out, static_cast<int32_t>(list.size()));
    for (int32_t n : body.skippedCounts)
        AppendInt(out, n);
    for (const auto& list : body.solverLists)
        for (int32_t value : list)
            AppendInt(out, value);
    for (int32_t n : body.skippedCounts)
        for (int32_t i = 0; i < n; ++i)
            AppendInt(out, 0x77);

    for (const auto& lines : body.gridLines) {
        // Unlike the other counts this one is 16 bits wide and padded to four bytes. An empty list
        // still takes 4 bytes, and two lines take 4 + 2 * 12 = 28.
        const int16_t n = static_cast<int16_t>(lines.size());
        out.append(reinterpret_cast<const char*>(&n), 2);
        out += QByteArray(2, '\0');
        for (const auto& [position, flags] : lines) {
            AppendFloat(out, position);
            AppendInt(out, 0x33);
            AppendInt(out, flags);
        }
    }
    out += QByteArray(44, '\x5A');
    return out;
}

QByteArray LegacyFileBytes(const LegacyBodySpec& body)
{
    return LegacyHeaderBytes(body.version, '\x11') + LegacyBodyBytes(body);
}
