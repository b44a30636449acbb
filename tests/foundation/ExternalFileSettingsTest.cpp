/*
 * Checks how settings that hold the name of an external file turn it into a full path, and how
 * that name goes through an archive. The path tests give the settings a document that reports a
 * project path, and a relative name is expected to resolve against that project's folder. The
 * archive tests run the same Serialize method in both directions through Store and Load, comparing
 * exact bytes as well as round trips. Input that ends too early must surface as an archive
 * exception.
 */
#include "foundation/ExternalFileSettings.h"

#include "foundation/DocumentPathName.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

#include <memory>

namespace {

// Is a CObject so that it can be handed to the settings, and an IDocumentPathName so that they can
// ask it for the project path.
class FakeDocument : public CObject, public IDocumentPathName
{
public:
    explicit FakeDocument(QString path) : m_path(std::move(path)) {}
    QString GetPathName() const override { return m_path; }

private:
    QString m_path;
};

class ReportLikeSettings : public CExternalFileSettings
{
public:
    using CExternalFileSettings::CExternalFileSettings;
    // Used when the name is empty: with the project at /p/box.hqd the full path becomes
    // /p/box.htm. The base class has no extension to add and gives "/p/box.".
    QString GetDefaultExtension() const override { return QStringLiteral("htm"); }
};

// Closes the archive before returning, so the bytes are complete when a test compares them.
QByteArray Store(CExternalFileSettings& settings)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    settings.Serialize(ar);
    ar.Close();
    return bytes;
}

// Takes the bytes by value because QBuffer needs a non-const array. Exceptions from Serialize pass
// through to the caller, which the test of damaged names relies on.
void Load(CExternalFileSettings& settings, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    settings.Serialize(ar);
}

TEST(ExternalFileSettings, FullPathFollowsTheProject)
{
    FakeDocument document(QStringLiteral("/p/box.hqd"));
    ReportLikeSettings settings(&document);
    struct Case
    {
        const char* name;
        const char* fullPath;
    };
    // Names resolve against /p, so one ".." reaches the root and a second has nowhere to go.
    // Backslashes count as separators, and an absolute name ignores the project folder.
    const Case cases[] = {
        {"", "/p/box.htm"},
        {"report.htm", "/p/report.htm"},
        {"out/report.htm", "/p/out/report.htm"},
        {"../shared/report.htm", "/shared/report.htm"},
        {"..\\shared\\report.htm", "/shared/report.htm"},
        {"/elsewhere/report.htm", "/elsewhere/report.htm"},
        {"../../report.htm", ""}, // above the root: no path rather than a wrong one
    };
    for (const Case& c : cases) {
        settings.SetName(QString::fromUtf8(c.name));
        EXPECT_EQ(settings.GetFullPath(), QString::fromUtf8(c.fullPath)) << c.name;
    }

    CExternalFileSettings plain(&document);
    EXPECT_EQ(plain.GetFullPath(), u"/p/box.");
    settings.ClearName();
    EXPECT_TRUE(settings.GetName().isEmpty());
}

TEST(ExternalFileSettings, WithoutAProjectPathThereIsNoFile)
{
    ReportLikeSettings orphan;
    orphan.SetName(QStringLiteral("report.htm"));
    EXPECT_EQ(orphan.GetFullPath(), u"");
    CObject* notADocument = new ReportLikeSettings; // a CObject that tells no path
    std::unique_ptr<CObject> owner(notADocument);
    orphan.SetDocument(notADocument);
    EXPECT_EQ(orphan.GetFullPath(), u"");
}

TEST(ExternalFileSettings, StoresTheNameAsOneArchiveString)
{
    CExternalFileSettings settings;
    settings.SetName(QStringLiteral("r.htm"));
    // One length byte, 5, then the five characters.
    EXPECT_EQ(Store(settings), QByteArray("\x05r.htm", 6));
    settings.SetName(QString());
    // The explicit size matters: built from the bare literal, the array would end at the NUL and
    // be empty.
    EXPECT_EQ(Store(settings), QByteArray("\x00", 1));
    // A name outside CP1252 takes the UTF-16 form.
    settings.SetName(QString::fromUtf8("\u0416.htm"));
    // FF FE FF marks UTF-16, then comes the length in 16-bit units, then two bytes per unit with
    // the low one first: 3 + 1 + 5 * 2 = 14. U+0416 becomes 16 04.
    EXPECT_EQ(Store(settings), QByteArray("\xFF\xFE\xFF\x05\x16\x04.\x00h\x00t\x00m\x00", 14));

    for (const char* name : {"report.htm", "", "\xC3\xA9t\xC3\xA9.htm", "\u0416/x.htm"}) {
        CExternalFileSettings out;
        out.SetName(QString::fromUtf8(name));
        CExternalFileSettings in;
        // The old name shows that loading replaces it even when the stored name is empty.
        in.SetName(QStringLiteral("stale"));
        Load(in, Store(out));
        EXPECT_EQ(in.GetName(), out.GetName()) << name;
    }
}

TEST(ExternalFileSettings, AsAnObjectRecordByClassName)
{
    CExternalFileSettings settings;
    settings.SetName(QStringLiteral("r.htm"));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CArchive ar(&buffer, CArchive::store);
        ar.WriteObject(&settings);
        ar.Close();
    }
    // FF FF announces a new class, 00 00 is its schema number and 15 00 the length of the class
    // name, 0x15 = 21 characters. The settings' own six bytes follow.
    const QByteArray expected = QByteArray("\xFF\xFF\x00\x00\x15\x00", 6)
                                + "CExternalFileSettings" + QByteArray("\x05r.htm", 6);
    EXPECT_EQ(bytes, expected);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    std::unique_ptr<CExternalFileSettings> read(ReadObjectOf<CExternalFileSettings>(ar));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetName(), u"r.htm");
}

TEST(ExternalFileSettings, DamagedNamesGiveArchiveErrors)
{
    struct Case
    {
        QByteArray bytes;
        int cause;
    };
    // Each row promises more than it holds: no length byte at all, a length of 10 with three
    // characters, a UTF-16 length of 5 with one unit, and a length that widens from one byte to
    // two to four and arrives at 0x7FFFFFFF with no text behind it.
    const Case cases[] = {
        {QByteArray(), CArchiveException::endOfFile},
        {QByteArray("\x0Ar.h", 4), CArchiveException::endOfFile},
        {QByteArray("\xFF\xFE\xFF\x05\x16\x04", 6), CArchiveException::endOfFile},
        {QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        CExternalFileSettings settings;
        try {
            Load(settings, c.bytes);
            ADD_FAILURE() << "no exception for " << c.bytes.toHex().constData();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.bytes.toHex().constData();
        }
    }
}

} // namespace
