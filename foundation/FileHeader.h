// The header at the start of every project and library file: a 20-byte signature, the writing
// program's version text and the versions of the companion programs.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <cstdint>

class CArchive;
struct TComponentPaths;

inline constexpr char kProjectFileSignature[] = "Fernix Project File ";
inline constexpr char kLibraryFileSignature[] = "Fernix Library File ";
inline constexpr int kFileSignatureLength = 20;
// Files up to this version have no component-version text after the version field.
inline constexpr uint32_t kLastVersionWithoutComponentText = 0x07000023; // 7.00.0035
// A component-version text longer than this is damage, not a header.
inline constexpr int kMaxComponentTextLength = 256;

// Writes the signature (20 bytes), the version text in a 12-byte field ("%.10s", 0x1A, zeros)
// and the component-version text of the companions given. A version text below the program's own, or one that does not
// read as a version, is replaced by the program's: such a file would read back as a legacy file.
// Always true; write errors surface as the archive's exceptions.
bool WriteFileHeader(CArchive& ar, QByteArrayView signature, const QString& versionText,
                     const TComponentPaths& companions);

// Checks the header and hands back its packed version. False, without an exception, when the
// signature differs (20 bytes consumed), the version field does not read as "%2d.%2d.%4d", or
// the data ends within the header or before the ")" of the component-version text (never
// read past kMaxComponentTextLength bytes of it).
bool ReadFileHeader(CArchive& ar, QByteArrayView signature, uint32_t* version);

// "(Drvint %s, Quandrel %s, Solver %s)" with the companions' versions: Dravint's as "0.00.0000"
// when it has none, the other two empty.
QString ComponentVersionsText(const TComponentPaths& companions);

namespace fx {

// Reads up to 12 bytes (stopping at a NUL) as "%2d.%2d.%4d"; false when fewer than three
// numbers are read.
bool ScanVersionField(QByteArrayView field, int& major, int& minor, int& build);

} // namespace fx
