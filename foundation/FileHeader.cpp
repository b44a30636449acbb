/*
 * Writes and checks the fixed start of a file: signature, version field, then a component text
 * that has no length and ends at its first ")". Writer and reader share Signature20,
 * ScanVersionField and Pack, so both judge a version alike. The packed version also steers
 * reading, as it tells whether the component text follows at all. Both functions work at the
 * archive's current position, so the header must be handled before the data behind it.
 */
#include "foundation/FileHeader.h"

#include "foundation/ProgramInstallation.h"
#include "foundation/Versions.h"
#include "platform/StringIds.h"

#include "platform/Archive.h"
#include "platform/StringTable.h"

#include <cstring>

namespace {

constexpr qsizetype kVersionFieldLength = 12;

// The signature as exactly 20 bytes, blank-padded, so nothing past a short one is touched.
QByteArray Signature20(QByteArrayView signature)
{
    QByteArray bytes(signature.first(std::min<qsizetype>(signature.size(), kFileSignatureLength)).toByteArray());
    bytes.append(kFileSignatureLength - bytes.size(), ' ');
    return bytes;
}

// Major goes in the top byte, minor in the next and build in the low 16 bits, so comparing packed
// numbers compares versions: 7.00.0035 gives 0x07000023. The masks keep a negative minor or build
// out of the fields above it.
uint32_t Pack(int major, int minor, int build)
{
    return static_cast<uint32_t>(major) << 24 | (static_cast<uint32_t>(minor) & 0xFFu) << 16
           | (static_cast<uint32_t>(build) & 0xFFFFu);
}

// Spelled out so that the locale has no say and bytes above 127 need no cast.
bool IsScanSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Fills the "%s" places of the template in order.
QString FillPlaces(QString text, std::initializer_list<QString> values)
{
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        // Values without a place left are dropped.
        if (at < 0)
            break;
        text.replace(at, 2, value);
        // Continues behind the inserted value, so a "%s" inside it is not taken for a place.
        from = at + value.size();
    }
    return text;
}

} // namespace

namespace fx {

// "7.00.0035" gives 7, 0 and 35. The outputs are written as the scan goes, so after false some may
// have changed.
bool ScanVersionField(QByteArrayView field, int& major, int& minor, int& build)
{
    qsizetype end = std::min<qsizetype>(field.size(), kVersionFieldLength);
    if (const qsizetype nul = field.first(end).indexOf('\0'); nul >= 0)
        end = nul;
    qsizetype pos = 0;
    // One "%Nd": blanks, then an optional sign and digits, N characters at most.
    auto number = [&](int width, int& out) {
        // Blanks don't count towards the width, so "7. 0.  35" reads like "7.00.0035".
        while (pos < end && IsScanSpace(field[pos]))
            ++pos;
        int used = 0;
        bool negative = false;
        // A sign does count: "+12" at width 2 reads as 1, and the point expected next is then
        // missing.
        if (pos < end && (field[pos] == '+' || field[pos] == '-')) {
            negative = field[pos] == '-';
            ++pos;
            ++used;
        }
        int value = 0;
        int digits = 0;
        while (pos < end && used < width && field[pos] >= '0' && field[pos] <= '9') {
            // Four digits at most, so the value can't overflow.
            value = value * 10 + (field[pos] - '0');
            ++pos;
            ++used;
            ++digits;
        }
        out = negative ? -value : value;
        return digits > 0;
    };
    auto point = [&] {
        if (pos < end && field[pos] == '.') {
            ++pos;
            return true;
        }
        return false;
    };
    // Stops at the first part that fails. What follows the build is not looked at, which lets the
    // 0x1A stand behind it.
    return number(2, major) && point() && number(2, minor) && point() && number(4, build);
}

} // namespace fx

QString ComponentVersionsText(const TComponentPaths& paths)
{
    auto versionOf = [](const QString& path, bool unknownAsZero) {
        const uint32_t version = path.isEmpty() ? kUnknownVersion : GetFileVersion(path);
        return version == kUnknownVersion && !unknownAsZero ? QString() : FormatVersion(version);
    };
    // Filled by position, so the string resource must keep its places in this order. Its first ")"
    // must be the closing one, as ReadFileHeader stops there.
    return FillPlaces(LoadString(IDS_FILE_COMPONENT_VERSIONS), {versionOf(paths.dravint, true), versionOf(paths.quandrel, false),
                                         versionOf(paths.solver, false)});
}

bool WriteFileHeader(CArchive& ar, QByteArrayView signature, const QString& versionText,
                     const TComponentPaths& companions)
{
    QByteArray version = versionText.toLatin1();
    int major = 0, minor = 0, build = 0;
    if (!fx::ScanVersionField(version, major, minor, build) || Pack(major, minor, build) < kProgramVersion)
        version = FormatVersionNumber(kProgramVersion).toLatin1();

    char field[kVersionFieldLength] = {};
    // Ten characters at most leave room for the 0x1A and at least one zero: "7.00.0035" takes 9
    // bytes, then come 0x1A and two zeros.
    const qsizetype textLength = std::min<qsizetype>(version.size(), 10);
    std::memcpy(field, version.constData(), static_cast<size_t>(textLength));
    field[textLength] = '\x1A';

    const QByteArray sig = Signature20(signature);
    ar.Write(sig.constData(), sig.size());
    ar.Write(field, sizeof field);
    const QByteArray components = ComponentVersionsText(companions).toLatin1();
    ar.Write(components.constData(), components.size());
    return true;
}

// Nothing read is put back, so after false the archive stands somewhere past its starting
// position. *version is set only on success and may be null.
bool ReadFileHeader(CArchive& ar, QByteArrayView signature, uint32_t* version)
{
    char sig[kFileSignatureLength];
    if (ar.Read(sig, sizeof sig) != static_cast<int64_t>(sizeof sig))
        return false;
    if (std::memcmp(sig, Signature20(signature).constData(), sizeof sig) != 0)
        return false;

    char field[kVersionFieldLength];
    if (ar.Read(field, sizeof field) != static_cast<int64_t>(sizeof field))
        return false;
    int major = 0, minor = 0, build = 0;
    if (!fx::ScanVersionField(QByteArrayView(field, sizeof field), major, minor, build))
        return false;
    const uint32_t packed = Pack(major, minor, build);

    // In an older file the data starts right here, and searching for ")" would swallow it.
    // 7.00.0035 itself still counts as older; 7.00.0036 has the text.
    if (packed > kLastVersionWithoutComponentText) {
        // Single bytes up to and including the first ")".
        for (int read = 0;; ++read) {
            char c = 0;
            // The limit is tested before the read, so a ")" as byte 256 is still accepted and byte
            // 257 is never taken.
            if (read == kMaxComponentTextLength || ar.Read(&c, 1) != 1)
                return false;
            if (c == ')')
                break;
        }
    }
    if (version)
        *version = packed;
    return true;
}
