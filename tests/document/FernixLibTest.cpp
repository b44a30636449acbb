/*
 * Saves and loads library files through CMaterialsLib and CPcbLib in a temporary folder and
 * compares what lands on disk with exact bytes. A file is a library header followed by the
 * container's record, and the round trips read it into a second library object. The failing cases
 * keep two outcomes apart: a file that opens but can't be read costs the library its container,
 * while a path that can't be opened leaves the library as it was. A failed save must leave both
 * the old file and the modified flag alone.
 */
#include "document/MaterialsLib.h"
#include "document/PcbLib.h"

#include "LibraryFileSupport.h"
#include "common/DamagedInputs.h"
#include "common/RandomDamage.h"
#include "common/TestAppFacade.h"
#include "model/materials/MaterialsContainer.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <memory>

using namespace fxtest;

namespace {

// The libraries are locals of the test bodies, so they are gone before the folder and then the
// facade are destroyed.
class FernixLibTest : public ::testing::Test
{
protected:
    QString PathOf(const char* name) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(name)); }

    CTestAppFacade m_app;
    QTemporaryDir m_dir;
};

std::unique_ptr<CMaterialSolid> Solid(const char* name)
{
    auto material = std::make_unique<CMaterialSolid>();
    material->SetName(QString::fromLatin1(name));
    return material;
}

// A class tag of schema 0 followed by a count of 0: what an empty container adds after the header.
QByteArray EmptyMaterialsContainerBytes()
{
    return Bytes().newClass(0, "CMaterialsContainer").i32(0);
}

} // namespace

TEST_F(FernixLibTest, NewLibraryIsUntitledWithEmptyContents)
{
    CMaterialsLib lib;
    EXPECT_EQ(lib.GetContainer(), nullptr);
    // Set first, so that the check for an unmodified library shows NewLibrary clearing the flag.
    lib.SetModified(true);
    ASSERT_TRUE(lib.NewLibrary());
    ASSERT_NE(lib.GetContainer(), nullptr);
    EXPECT_EQ(lib.GetContainer()->GetCount(), 0);
    EXPECT_FALSE(lib.IsModified());
    EXPECT_TRUE(lib.IsUntitled());
    EXPECT_EQ(lib.GetFileVersion(), 0u);
}

TEST_F(FernixLibTest, MaterialsLibraryFileBytesAndRoundTrip)
{
    CMaterialsLib lib;
    lib.NewLibrary();
    lib.SetModified(true);
    const QString path = PathOf("Materials.jml");
    ASSERT_TRUE(lib.Save(path)) << lib.GetLastError().toStdString();
    EXPECT_FALSE(lib.IsModified());
    EXPECT_FALSE(lib.IsUntitled());
    const QByteArray expected = LibraryHeaderBytes() + EmptyMaterialsContainerBytes();
    EXPECT_EQ(Hex(ReadFileBytes(path)), Hex(expected));

    lib.GetContainer()->Add(Solid("Copper"));
    lib.GetContainer()->Add(Solid("Alumina"));
    ASSERT_TRUE(lib.Save(path));
    CMaterialsLib back;
    ASSERT_TRUE(back.Load(path)) << back.GetLastError().toStdString();
    ASSERT_EQ(back.GetContainer()->GetCount(), 2);
    EXPECT_EQ(back.GetContainer()->GetAt(0)->GetName(), QStringLiteral("Copper"));
    EXPECT_EQ(back.GetContainer()->GetAt(1)->GetName(), QStringLiteral("Alumina"));
    EXPECT_EQ(back.GetFileVersion(), 0x10000000u);
    EXPECT_FALSE(back.IsModified());
    EXPECT_FALSE(back.IsUntitled());
}

TEST_F(FernixLibTest, BoardComponentsLibraryKeepsItsContainerByClassName)
{
    CPcbLib lib;
    lib.NewLibrary();
    // The file names the class CPcbCompsContainer, yet the object behind it is the double; the
    // cast after loading shows that this name leads back to the same type.
    auto* contents = dynamic_cast<CFakePcbContainer*>(lib.GetContents());
    ASSERT_NE(contents, nullptr);
    contents->values = {7, -3};
    const QString path = PathOf("Parts.pcblib");
    ASSERT_TRUE(lib.Save(path));
    const QByteArray expected = LibraryHeaderBytes() + Bytes().newClass(0, "CPcbCompsContainer").i32(2).i32(7).i32(-3).bytes();
    EXPECT_EQ(Hex(ReadFileBytes(path)), Hex(expected));

    CPcbLib back;
    ASSERT_TRUE(back.Load(path));
    auto* read = dynamic_cast<CFakePcbContainer*>(back.GetContents());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->values, (std::vector<int32_t>{7, -3}));
}

TEST_F(FernixLibTest, DamagedMaterialsLibrariesAreRefusedWithTheirCause)
{
    const QByteArray header = LibraryHeaderBytes();
    // Each input breaks one thing. The project signature is 20 characters long and mid(20) drops
    // as many from the header, so the rest keeps its offset. A tag of 0 stands for a null object;
    // in 0x8005 the high bit marks a class met earlier, and no class has been read yet that index
    // 5 could name. The large count promises 268435456 records with no bytes behind it, and must
    // end as end of file.
    const TDamagedInput inputs[] = {
        {"empty file", QByteArray(), CArchiveException::genericException},
        {"a project file's signature",
         Bytes().raw("Fernix Project File ").raw(header.mid(20)).raw(EmptyMaterialsContainerBytes()),
         CArchiveException::genericException},
        {"version text that is no version", Bytes().raw("Fernix Library File ").raw("abcdefghijkl").raw(EmptyMaterialsContainerBytes()),
         CArchiveException::genericException},
        {"header cut inside the component text", header.left(header.size() - 3), CArchiveException::genericException},
        {"header only", header, CArchiveException::endOfFile},
        {"null contents", Bytes().raw(header).u16(0), CArchiveException::genericException},
        {"contents of another class", Bytes().raw(header).newClass(0, "CNodeNotes"), CArchiveException::badClass},
        {"unknown class", Bytes().raw(header).newClass(0, "CNoSuchContainer"), CArchiveException::badClass},
        {"a class index that names nothing", Bytes().raw(header).u16(0x8005), CArchiveException::badIndex},
        {"negative count", Bytes().raw(header).newClass(0, "CMaterialsContainer").i32(-1),
         CArchiveException::genericException},
        {"count beyond the bytes left", Bytes().raw(header).newClass(0, "CMaterialsContainer").i32(0x10000000),
         CArchiveException::endOfFile},
    };
    // Load answers just false and a text, so the exception's cause is taken from a direct
    // Serialize. The second library gets a container from NewLibrary first; the null afterwards is
    // therefore Load's doing.
    for (const TDamagedInput& input : inputs) {
        CMaterialsLib probe;
        EXPECT_EQ(LoadCause(input.bytes, [&](CArchive& ar) { probe.Serialize(ar); }), input.cause) << input.what;

        const QString path = PathOf("Damaged.jml");
        WriteFileBytes(path, input.bytes);
        CMaterialsLib lib;
        lib.NewLibrary();
        EXPECT_FALSE(lib.Load(path)) << input.what;
        EXPECT_EQ(lib.GetContainer(), nullptr) << input.what;
        EXPECT_FALSE(lib.GetLastError().isEmpty()) << input.what;
    }
}

TEST_F(FernixLibTest, EveryCutOfALibraryFileFailsToLoad)
{
    CMaterialsLib lib;
    lib.NewLibrary();
    lib.GetContainer()->Add(Solid("Copper"));
    const QString path = PathOf("Whole.jml");
    ASSERT_TRUE(lib.Save(path));
    const QByteArray whole = ReadFileBytes(path);
    // Stops one byte short of the full size, since the uncut file loads. The cuts overwrite the
    // same path, but are taken from the copy in memory.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        WriteFileBytes(path, whole.left(n));
        CMaterialsLib cut;
        EXPECT_FALSE(cut.Load(path)) << "cut at " << n;
    }
}

TEST_F(FernixLibTest, RandomlyDamagedMaterialsLibrariesLoadOrFailCleanly)
{
    CMaterialsLib lib;
    lib.NewLibrary();
    lib.GetContainer()->Add(Solid("Copper"));
    lib.GetContainer()->Add(Solid("Alumina"));
    const QString path = PathOf("Whole.jml");
    ASSERT_TRUE(lib.Save(path));
    const QByteArray whole = ReadFileBytes(path);
    CRandomDamage damage(11);
    for (int round = 0; round < 300; ++round) {
        WriteFileBytes(path, damage.Damage(whole, LibraryHeaderBytes().size()));
        CMaterialsLib damaged;
        // Damage may still leave a readable file, so success is accepted too; a failure owes an
        // error text. Each round starts from the undamaged bytes.
        if (!damaged.Load(path)) {
            EXPECT_FALSE(damaged.GetLastError().isEmpty()) << "round " << round;
        }
    }
}

TEST_F(FernixLibTest, AFileThatCannotBeOpenedChangesNothing)
{
    CMaterialsLib lib;
    lib.NewLibrary();
    lib.GetContainer()->Add(Solid("Copper"));
    lib.SetModified(true);
    // A name with no file behind it, then a folder, which can't be opened as a file. Both turns
    // share one library, so the second also relies on the first having changed nothing.
    for (const QString& path : {PathOf("Missing.jml"), m_dir.path()}) {
        EXPECT_FALSE(lib.Load(path)) << path.toStdString();
        ASSERT_NE(lib.GetContainer(), nullptr);
        EXPECT_EQ(lib.GetContainer()->GetCount(), 1);
        EXPECT_TRUE(lib.IsModified());
        EXPECT_TRUE(lib.IsUntitled());
        EXPECT_FALSE(lib.GetLastError().isEmpty());
    }
}

TEST_F(FernixLibTest, AFailedSaveLeavesTheOldFileAndTheLibraryModified)
{
    CMaterialsLib lib;
    lib.NewLibrary();
    const QString path = PathOf("Kept.jml");
    ASSERT_TRUE(lib.Save(path));
    const QByteArray before = ReadFileBytes(path);

    // A record whose fields can't be written makes the writer give up halfway.
    class CFailingMaterial : public CMaterialSolid
    {
    public:
        void Serialize(CArchive& ar) override
        {
            // The base part goes out first, so the exception comes in the middle of the record.
            CMaterialSolid::Serialize(ar);
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName());
        }
    };
    lib.GetContainer()->Add(Solid("Copper"));
    lib.GetContainer()->Add(std::make_unique<CFailingMaterial>());
    lib.SetModified(true);
    EXPECT_FALSE(lib.Save(path));
    EXPECT_TRUE(lib.IsModified());
    EXPECT_FALSE(lib.GetLastError().isEmpty());
    EXPECT_EQ(Hex(ReadFileBytes(path)), Hex(before));
    // The listing also shows that the failed save left no half-written or temporary file beside
    // the old one.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Kept.jml")});

    EXPECT_FALSE(lib.Save(PathOf("no-such-folder/New.jml")));
}
