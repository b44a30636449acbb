// The parts of a project file around its body: the versions that gate its members, the header
// with its legacy fallback, the preview block, the newer-body refusal and the backup name.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>

class IRunState;

class CArchive;

namespace fx {

// The body version this program writes (16.00.0000).
inline constexpr uint32_t kProjectBodyVersion = 0x10000000;
// Header versions from which the body version (4.00.0100) and the preview block (5.70.0003) exist.
inline constexpr uint32_t kVersionWithBodyVersion = 0x04000064;
inline constexpr uint32_t kVersionWithPreview = 0x05460003;
// Body versions from which a member is stored.
inline constexpr uint32_t kVersionWithPcbComps = 0x0314002B;          // 3.20.0043
inline constexpr uint32_t kVersionWithLegacyGridUi = 0x03330046;      // 3.51.0070: row 5 before, row 9 from
inline constexpr uint32_t kVersionWithoutLegacyGrid = 0x043200B4;     // 4.50.0180: no row 9 from
inline constexpr uint32_t kVersionWithRefPoints = 0x03010028;         // 3.01.0040
inline constexpr uint32_t kVersionWithRoomSettings = 0x09050000;      // 9.05.0000
inline constexpr uint32_t kVersionWithModelCheck = 0x05000190;        // 5.00.0400
inline constexpr uint32_t kVersionWithStudies = 0x050A01C2;           // 5.10.0450
inline constexpr uint32_t kVersionWithParametricStudy = 0x07000011;   // 7.00.0017
inline constexpr uint32_t kVersionWithMarkerBytes = 0x054C00C8;       // 5.76.0200
// Legacy bodies: header versions whose major number is below this.
inline constexpr uint32_t kFirstCurrentMajor = 3;

// The thumbnail's temporary file in the private temporary folder.
inline constexpr char kThumbnailFileName[] = "~temp-bitmap.dat";

// The four description texts of the preview block, in their stored order.
struct TPreviewTexts
{
    QString author;
    QString company;
    QString subject;
    QString title;
};

// The picture's byte count and bytes, taken from pictureFile, which is removed afterwards; a count
// of 0 and no bytes when it cannot be opened or read in full. Then the four texts.
void StorePreviewBlock(CArchive& ar, const QString& pictureFile, const TPreviewTexts& texts);
// Skips the picture by its count (checked against the bytes left) and the four texts.
void SkipPreviewBlock(CArchive& ar);

// Reads the project header into the header version. When the signature or version field does not
// read, the archive goes back to where the header began and readLegacyHeader (may be empty) gets
// its try. An empty file gives end of file ("the file is empty"); neither header the generic cause.
using TLegacyHeaderReader = std::function<bool(CArchive& ar, uint32_t& headerVersion)>;
uint32_t ReadProjectHeader(CArchive& ar, const TLegacyHeaderReader& readLegacyHeader);

// Message 573 with the header version's numbers.
QString FormatNewerBodyMessage(uint32_t headerVersion);
// A body above the version this program writes: message 573 (not shown in batch runs), then
// the user exception, which reports nothing more.
void CheckProjectBodyVersion(uint32_t bodyVersion, uint32_t headerVersion, const IRunState& runState);

// The project path without its extension, ".Backup", then the extension ("box.hqd" ->
// "box.Backup.hqd"); a path without extension gets ".Backup" appended.
QString GetBackupPathName(const QString& path);

} // namespace fx
