// The project files of the first generation (versions 0.878 and 1.001-1.007): an 80-byte header
// and raw fixed-size records of single-precision values in the user's display units. These
// readers take the records as they are into memory; LegacyConversion turns them into a model.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <vector>

class CArchive;

// A record kept as its little-endian bytes, read by offset. Offsets outside the record read as 0.
class TLegacyRecord
{
public:
    TLegacyRecord() = default;
    explicit TLegacyRecord(int32_t size) : m_bytes(size, '\0') {}

    int32_t GetSize() const { return static_cast<int32_t>(m_bytes.size()); }
    const QByteArray& GetBytes() const { return m_bytes; }
    QByteArray& GetBytes() { return m_bytes; }

    float GetFloat(int32_t offset) const;
    int32_t GetInt(int32_t offset) const;
    void SetFloat(int32_t offset, float value);
    void SetInt(int32_t offset, int32_t value);
    // The zero-terminated CP1252 text of a fixed field: never read past the field's end.
    QString GetText(int32_t offset, int32_t fieldSize) const;

private:
    QByteArray m_bytes;
};

// One object of the old model: the 200-byte fixed part and its payload, brought to the newest
// payload size of its type with the older formats' defaults filled in.
struct TLegacyItem
{
    static constexpr int32_t kFixedSize = 200;
    static constexpr int32_t kNameOffset = 4;
    static constexpr int32_t kNameSize = 100;

    TLegacyRecord fixed{kFixedSize};
    TLegacyRecord payload;

    int32_t GetType() const { return fixed.GetInt(0); }
    QString GetName() const { return fixed.GetText(kNameOffset, kNameSize); }
    // The position chosen by the selector at offset 188.
    float GetPosition(int axis) const { return fixed.GetFloat((fixed.GetInt(188) != 0 ? 116 : 104) + 4 * axis); }
    float GetSize(int axis) const { return fixed.GetFloat(128 + 4 * axis); }
    bool GetVariantFlag() const { return fixed.GetInt(192) != 0; }
};

// A named group of items, and where the group lies: in the package and on one of its sides.
struct TLegacyAssembly
{
    static constexpr int32_t kNameSize = 64;

    QString name;
    float position[3] = {0, 0, 0};
    float values[3] = {0, 0, 0};
    std::vector<TLegacyItem> items;
    int32_t inPackage = 0;
    int32_t onSide = 0;
};

struct TLegacyGridLine
{
    float position = 0.0f; // in the user's length unit
    int32_t flags = 0;     // bit 0 set: not a user line
};

// The whole legacy body as read.
struct TLegacyModel
{
    static constexpr int32_t kSideSize = 52;
    // The settings record of the newest format; older ones are brought to this size.
    static constexpr int32_t kSettingsSize = 360;

    int32_t version = 0; // the legacy index 0-7
    TLegacyItem enclosure;
    std::array<TLegacyRecord, 6> sides; // x min, y min, z min, x max, y max, z max
    TLegacyRecord settings{kSettingsSize};
    std::vector<TLegacyAssembly> assemblies;
    std::array<std::vector<int32_t>, 3> solverLists;
    std::array<std::vector<TLegacyGridLine>, 3> gridLines;
};

// The header version of a legacy index: 0x02000000 plus the index.
inline constexpr uint32_t kLegacyVersionBase = 0x02000000;

// Reads the 80-byte legacy header. True with the header version when its first 18 bytes are one
// of the eight version texts; false otherwise. A file shorter than the header gives the generic cause.
bool ReadLegacyHeaderVersion(CArchive& ar, uint32_t& headerVersion);

// Payload bytes of an item type in format v as stored in the file, and in the newest format.
int32_t GetLegacyPayloadStoredSize(int32_t type, int32_t v);
int32_t GetLegacyPayloadSize(int32_t type);
int32_t GetLegacySettingsStoredSize(int32_t v);

// Reads the legacy body of format v (0-7). A short read gives the generic cause, a negative count
// the generic cause, a count that the bytes left cannot hold end of file; nothing is allocated
// for a count before it is checked.
void ReadLegacyModel(CArchive& ar, int32_t v, TLegacyModel& model);
// The parts, for tests and for the reader itself.
void ReadLegacyItem(CArchive& ar, int32_t v, TLegacyItem& item);
void ReadLegacySettings(CArchive& ar, int32_t v, TLegacyRecord& settings);
