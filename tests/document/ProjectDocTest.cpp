// The project file as the document writes and reads it: exact bytes around the body, round trips
// with notes, the backup copy, failed saves, newer bodies, damaged files and the solver's stub.
#include "DocTestSupport.h"
#include "document/DocHints.h"
#include "LegacyFixture.h"

#include "common/ArchiveBytes.h"
#include "common/ChildProcess.h"
#include "common/RandomDamage.h"
#include "common/TestPrompt.h"
#include "document/DocHistory.h"
#include "document/DocMembers.h"
#include "document/DocMonitorData.h"
#include "document/DocProperties.h"
#include "document/DocWindowServices.h"
#include "document/GlobalSettings.h"
#include "document/GridPipeline.h"
#include "document/ProjectFile.h"
#include "document/ProjectFileServices.h"
#include "document/ProjectSettings.h"
#include "document/RefPoints.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/FileHeader.h"
#include "foundation/UnitsTable.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "model/tree/SmBoundaryData.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <csignal>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

using namespace fxtest;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The component versions of a header, with no companion programs installed.
constexpr char kComponentText[] = "(Drvint 0.00.0000, Quandrel , Solver )";

// The header this program writes.
QByteArray ProjectHeaderBytes()
{
    return Bytes().raw("Fernix Project File ").raw("16.00.0000").u8(0x1A).u8(0).raw(kComponentText);
}

class CThumbnailDouble : public IProjectThumbnail
{
public:
    void SaveViewPicture(CFernixDoc&, const QString& path) override
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(picture);
    }
    QByteArray picture;
};

// Monitor data that records when the document hides and shows the run's probes.
class CMonitorDataDouble : public CObject, public IDocMonitorData
{
public:
    static const CRuntimeClass kClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kClass; }
    void Serialize(CArchive&) override {}
    void Reset() override {}
    void RefreshMonitor() override {}
    void ShowProbes(bool show) override { shown.push_back(show); }
    ~CMonitorDataDouble() override
    {
        if (destroyed)
            *destroyed = true;
    }
    std::vector<bool> shown;
    bool* destroyed = nullptr;
};
const CRuntimeClass CMonitorDataDouble::kClass = {"CMonitorDataDouble", 0, nullptr, &CObject::classCObject};

class ProjectDoc : public ::testing::Test
{
protected:
    ProjectDoc()
    {
        doc.InitNewDocument();
        path = dir.filePath(QStringLiteral("box.hqd"));
    }

    // A component with notes in the interior, and a group with notes in the components tree.
    void AddNotedObjects(CFernixDoc& target)
    {
        CPackageObj* package = target.GetPackageRoot()->AsPackageObj();
        ASSERT_NE(package, nullptr);
        fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, 0);
        block->SetName(QStringLiteral("Block-1"));
        block->SetNotes(new CNodeNotes(QStringLiteral("hot spot; check the fan")));
        package->GetInterior()->AddChild(block);
        auto* group = new CGroupObj;
        group->SetName(QStringLiteral("Library part"));
        group->SetNotes(new CNodeNotes(QStringLiteral("from the supplier")));
        target.GetComponentsRoot()->AddChild(fx::RefPtr<CNodeObj>(group));
    }

    CDocTestApp app;
    CGridPipelineDoubleScope pipelines;
    QTemporaryDir dir;
    QString path;
    CActiveFernixDoc doc;
};

// A body of a version, written member by member from the document's own objects as that
// version laid it out: which members it holds follows the version gates. Members may be written as
// null, as a damaged file holds them. The classes above the document are not linked here, so
// monitor data, model-check settings and the studies are always null.
struct TStoredReferences
{
    const CObject* container = nullptr;
    const CObject* remembered = nullptr;
    const CObject* current = nullptr;
};

enum EStoredNull : uint32_t {
    kNullComponentsRoot = 1 << 0,
    kNullPackageRoot = 1 << 1,
    kNullGlobalSettings = 1 << 2,
    kNullProjectSettings = 1 << 3,
    kNullSolverSettings = 1 << 4,
    // The board-component container, reference points, history, properties and room settings.
    kNullOptionalMembers = 1 << 5,
};

struct TStoredBody
{
    std::optional<TStoredReferences> references = std::nullopt; // the package root as the current container
    const char* legacyGridClass = nullptr;       // a legacy grid record of this class, not linked
    uint32_t nulls = 0;                          // EStoredNull bits
};

QByteArray OlderProjectBytes(CFernixDoc& doc, const char* versionText, uint32_t version, const TStoredBody& stored = {})
{
    const TStoredReferences refs = stored.references.value_or(TStoredReferences{doc.GetPackageRoot()});
    const auto member = [&](uint32_t bit, const CObject* object) { return stored.nulls & bit ? nullptr : object; };
    const bool bodyVersion = version >= fx::kVersionWithBodyVersion;
    const QByteArray body = StoreBytes([&](CArchive& ar) {
        ar.m_pDocument = &doc;
        if (bodyVersion)
            ar << version;
        if (version >= fx::kVersionWithPcbComps)
            ar.WriteObject(member(kNullOptionalMembers, doc.GetPcbCompsContainer()));
        ar.WriteObject(member(kNullComponentsRoot, doc.GetComponentsRoot()));
        ar.WriteObject(member(kNullPackageRoot, doc.GetPackageRoot()));
        if (version < fx::kVersionWithLegacyGridUi)
            ar << uint16_t(0); // no legacy grid record
        ar.WriteObject(member(kNullGlobalSettings, doc.GetGlobalSettings()));
        ar.WriteObject(member(kNullProjectSettings, doc.GetProjectSettings()));
        ar.WriteObject(member(kNullSolverSettings, doc.GetSolverSettings()));
        if (version >= fx::kVersionWithLegacyGridUi && version < fx::kVersionWithoutLegacyGrid) {
            if (stored.legacyGridClass) { // a grid record of a class this program may not have linked
                const QByteArray tag = Bytes().newClass(0, stored.legacyGridClass);
                ar.Write(tag.constData(), tag.size());
            } else {
                ar << uint16_t(0) << uint16_t(0); // no legacy grid records
            }
        }
        ar << int32_t(0); // package mode
        ar.WriteObject(refs.container);
        ar.WriteObject(refs.remembered);
        ar.WriteObject(refs.current);
        if (version >= fx::kVersionWithRefPoints)
            ar.WriteObject(member(kNullOptionalMembers, doc.GetRefPoints()));
        ar.WriteObject(member(kNullOptionalMembers, doc.GetDocHistory()));
        GetAppFacade().GetUnitsTable()->SerializeCurrentUnits(ar);
        ar.WriteObject(nullptr); // no monitor data
        ar.WriteObject(member(kNullOptionalMembers, doc.GetDocProperties()));
        if (version >= fx::kVersionWithRoomSettings)
            ar.WriteObject(member(kNullOptionalMembers, doc.GetRoomSettings()));
        if (version >= fx::kVersionWithModelCheck)
            ar.WriteObject(nullptr);
        if (version >= fx::kVersionWithStudies)
            ar << uint16_t(0) << uint16_t(0); // no study objects
        if (version >= fx::kVersionWithParametricStudy)
            ar << uint16_t(0);
        if (version >= fx::kVersionWithMarkerBytes)
            ar << uint8_t(0x84) << uint8_t(0x3F);
    });
    // The component-version text and the preview block came with later versions.
    Bytes file;
    file.raw(kProjectFileSignature).raw(versionText).u8(0x1A).u8(0);
    if (version > kLastVersionWithoutComponentText)
        file.raw(kComponentText);
    if (version >= fx::kVersionWithPreview)
        file.u32(0).u8(0).u8(0).u8(0).u8(0);
    return file.raw(body);
}

TEST_F(ProjectDoc, NewThenSaveWritesTheExactHeaderPreviewBodyVersionAndEndMarkers)
{
    ASSERT_TRUE(doc.DoSave(path));
    const QByteArray bytes = ReadAll(path);
    const QByteArray header = ProjectHeaderBytes();
    ASSERT_GT(bytes.size(), header.size() + 12);
    EXPECT_EQ(Hex(bytes.left(header.size())), Hex(header));
    // No 3-D view: a zero picture count; the new document's properties are four empty texts.
    EXPECT_EQ(Hex(bytes.mid(header.size(), 12)), Hex(Bytes().u32(0).u8(0).u8(0).u8(0).u8(0).u32(0x10000000)));
    EXPECT_EQ(Hex(bytes.right(2)), Hex(Bytes().u8(0x84).u8(0x3F)));
    EXPECT_FALSE(doc.IsModified());

    // With a picture from the view, its bytes follow their count unchanged.
    CThumbnailDouble thumbnail;
    thumbnail.picture = QByteArray("\x0A\x05\x01\x08PCX", 7);
    TServiceScope<IProjectThumbnail> scope(&thumbnail);
    ASSERT_TRUE(doc.SaveToFile(path));
    const QByteArray withPicture = ReadAll(path);
    EXPECT_EQ(Hex(withPicture.mid(header.size(), 11)), Hex(Bytes().u32(7).raw(thumbnail.picture)));
    EXPECT_EQ(withPicture.size(), bytes.size() + 7);
    EXPECT_FALSE(QFile::exists(app.GetPrivateTempFolder() + QStringLiteral("/~temp-bitmap.dat")));
}

TEST_F(ProjectDoc, ReopeningGivesTheSameTreeAndSettingsWithNotes)
{
    AddNotedObjects(doc);
    ASSERT_TRUE(doc.DoSave(path));
    const QByteArray saved = ReadAll(path);
    // The notes block closes the file.
    EXPECT_TRUE(saved.contains(Bytes().u16(0x7FFF).u32(0xFFFFFFFF).raw("NOTE").bytes()));

    CFernixDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_FALSE(app.logLines.empty());
    EXPECT_EQ(app.logLines.back(), QStringLiteral("The document '%1' was opened.").arg(dir.filePath(QStringLiteral("box"))));
    EXPECT_FALSE(reopened.IsModified());
    EXPECT_EQ(reopened.GetPathName(), path);
    EXPECT_EQ(reopened.GetBodyVersion(), 0x10000000u);
    EXPECT_EQ(reopened.GetHeaderVersion(), 0x10000000u);
    CNodeObj* block = FindNamedNode(reopened.GetPackageRoot(), QStringLiteral("Block-1"));
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->GetNotes(), nullptr);
    EXPECT_EQ(block->GetNotes()->GetText(), QStringLiteral("hot spot; check the fan"));
    CNodeObj* group = reopened.GetComponentsRoot()->FindChildByName(QStringLiteral("Library part"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetNotes()->GetText(), QStringLiteral("from the supplier"));

    // Everything else comes back as it was: a loaded document writes what it read. (The first
    // reopening may differ: a load resets the solver's inner precision to its working value.)
    const QString again = dir.filePath(QStringLiteral("again.hqd"));
    ASSERT_TRUE(reopened.SaveToFile(again));
    EXPECT_EQ(ReadAll(again).size(), saved.size());
    CFernixDoc third;
    ASSERT_TRUE(third.LoadFromFile(again));
    const QString thirdPath = dir.filePath(QStringLiteral("third.hqd"));
    ASSERT_TRUE(third.SaveToFile(thirdPath));
    EXPECT_EQ(Hex(ReadAll(thirdPath)), Hex(ReadAll(again)));
}

// A project many reads of the file long: every component comes back in its place with its notes,
// those at the end of the file included, and the reopened project writes as many bytes.
TEST_F(ProjectDoc, AProjectManyReadsLongReadsBackWhole)
{
    constexpr int kBlocks = 1000;
    CInteriorObj* interior = doc.GetPackageRoot()->AsPackageObj()->GetInterior();
    const int32_t before = interior->GetChildCount();
    for (int i = 0; i < kBlocks; ++i) {
        fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, 0);
        block->SetName(QStringLiteral("Block-%1").arg(i));
        if (i % 97 == 0 || i == kBlocks - 1)
            block->SetNotes(new CNodeNotes(QStringLiteral("notes of %1").arg(i)));
        interior->AddChild(block);
    }
    ASSERT_TRUE(doc.SaveToFile(path));
    const qsizetype saved = ReadAll(path).size();
    ASSERT_GT(saved, 4 * 64 * 1024);

    CFernixDoc reopened;
    QString error;
    ASSERT_TRUE(reopened.LoadFromFile(path, &error)) << error.toStdString();
    CInteriorObj* back = reopened.GetPackageRoot()->AsPackageObj()->GetInterior();
    ASSERT_EQ(back->GetChildCount(), before + kBlocks);
    for (int i = 0; i < kBlocks; ++i) {
        CNodeObj* block = back->GetChildAt(before + i);
        ASSERT_EQ(block->GetName(), QStringLiteral("Block-%1").arg(i));
        const bool noted = i % 97 == 0 || i == kBlocks - 1;
        ASSERT_EQ(block->GetNotes() != nullptr, noted) << i;
        if (noted) {
            EXPECT_EQ(block->GetNotes()->GetText(), QStringLiteral("notes of %1").arg(i));
        }
    }
    const QString again = dir.filePath(QStringLiteral("again.hqd"));
    ASSERT_TRUE(reopened.SaveToFile(again));
    EXPECT_EQ(ReadAll(again).size(), saved);
}

TEST_F(ProjectDoc, CurrentObjectAndContainersComeBackAndOutsideReferencesAreDropped)
{
    AddNotedObjects(doc);
    CNodeObj* block = FindNamedNode(doc.GetPackageRoot(), QStringLiteral("Block-1"));
    ASSERT_EQ(doc.SetCurrentNode(block, true, true, true), 1);
    ASSERT_TRUE(doc.SaveToFile(path));
    CFernixDoc reopened;
    ASSERT_TRUE(reopened.LoadFromFile(path));
    ASSERT_NE(reopened.GetCurrentNode(), nullptr);
    EXPECT_EQ(reopened.GetCurrentNode(), FindNamedNode(reopened.GetPackageRoot(), QStringLiteral("Block-1")));
    EXPECT_EQ(reopened.GetCurrentContainer(), reopened.GetPackageRoot());

    // A current object that has left the trees would come back as a copy that no tree owns.
    fx::RefPtr<CCompObj> loose = CreateCompObj(kKindSBL, 0);
    loose->SetName(QStringLiteral("Loose"));
    doc.CDocFacade::SetCurrentNode(loose.Get());
    ASSERT_TRUE(doc.SaveToFile(path));
    CFernixDoc again;
    ASSERT_TRUE(again.LoadFromFile(path));
    EXPECT_EQ(again.GetCurrentNode(), nullptr);
    EXPECT_EQ(again.GetCurrentContainer(), again.GetPackageRoot());
    doc.CDocFacade::SetCurrentNode(nullptr);
}

TEST_F(ProjectDoc, BackupIsMadeOncePerOpenAndNeverForANewFile)
{
    ASSERT_TRUE(doc.DoSave(path));
    EXPECT_FALSE(QFile::exists(fx::GetBackupPathName(path))) << "nothing was there to back up";
    const QByteArray first = ReadAll(path);

    CFernixDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    AddNotedObjects(opened);
    ASSERT_TRUE(opened.DoSave(path));
    EXPECT_EQ(Hex(ReadAll(fx::GetBackupPathName(path))), Hex(first));
    const QByteArray second = ReadAll(path);
    EXPECT_NE(second, first);

    // Later saves while it stays open overwrite the file, not the backup.
    opened.GetPackageRoot()->SetName(QStringLiteral("Renamed"));
    ASSERT_TRUE(opened.DoSave(path));
    EXPECT_EQ(Hex(ReadAll(fx::GetBackupPathName(path))), Hex(first));

    // A new open starts again.
    ASSERT_TRUE(opened.OnOpenDocument(path));
    const QByteArray third = ReadAll(path);
    ASSERT_TRUE(opened.DoSave(path));
    EXPECT_EQ(Hex(ReadAll(fx::GetBackupPathName(path))), Hex(third));

    // Save As right after New over an existing file turns that file into its backup.
    const QString other = dir.filePath(QStringLiteral("noext"));
    WriteAll(other, "older");
    CFernixDoc fresh;
    fresh.InitNewDocument();
    ASSERT_TRUE(fresh.DoSave(other));
    EXPECT_EQ(ReadAll(other + QStringLiteral(".Backup")), QByteArray("older"));
}

TEST_F(ProjectDoc, SaveThatFailsMidwayLeavesTheOldFileByteForByte)
{
    AddNotedObjects(doc);
    ASSERT_TRUE(doc.DoSave(path));
    const QByteArray old = ReadAll(path);
    ASSERT_TRUE(doc.OnOpenDocument(path)); // a backup is due at the next save
    for (int i = 0; i < 200; ++i) {
        fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, 0);
        block->SetName(QStringLiteral("Filler-%1").arg(i));
        doc.GetPackageRoot()->AsPackageObj()->GetInterior()->AddChild(block);
    }

    const TChildResult child = RunInChild([&] {
        // Writes past this size fail; the signal that would end the process is ignored.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(old.size() + 64), static_cast<rlim_t>(old.size() + 64)};
        setrlimit(RLIMIT_FSIZE, &limit);
        CScriptedPrompt prompt;
        prompt.QueueAnswer(IDOK);
        CPromptScope scope(&prompt);
        const bool saved = doc.OnSaveDocument(path);
        const bool told = prompt.Shown().size() == 1 && prompt.Shown()[0].text.contains(QStringLiteral("box.hqd"));
        return saved ? 1 : (told ? 0 : 2);
    });
    ASSERT_TRUE(child.finished);
    EXPECT_EQ(child.exitCode, 0) << "the save must fail and say why";
    EXPECT_EQ(Hex(ReadAll(path)), Hex(old));
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    for (const QString& name : left) {
        EXPECT_TRUE(name == QStringLiteral("box.hqd") || name == QStringLiteral("box.Backup.hqd")) << name.toStdString();
    }
}

TEST_F(ProjectDoc, NewerBodyIsRefusedWithMessage573OnceAndTheDocumentEmptied)
{
    ASSERT_TRUE(doc.DoSave(path));
    QByteArray bytes = ReadAll(path);
    const qsizetype bodyAt = ProjectHeaderBytes().size() + 8;
    // Header 16.03.0007, body one above this program's.
    bytes.replace(20, 10, "16.03.0007");
    bytes.replace(bodyAt, 4, Bytes().u32(0x10000001).bytes());
    WriteAll(path, bytes);

    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK, fx::FormatNewerBodyMessage(0x10030007));
    CFernixDoc opened;
    EXPECT_FALSE(opened.OnOpenDocument(path));
    EXPECT_EQ(prompt.Shown().size(), 1u) << "the failure is not reported a second time";
    EXPECT_EQ(opened.GetPackageRoot(), nullptr);

    // Exactly this program's body version loads.
    bytes.replace(bodyAt, 4, Bytes().u32(0x10000000).bytes());
    WriteAll(path, bytes);
    EXPECT_TRUE(opened.LoadFromFile(path));
}

TEST_F(ProjectDoc, DamagedProjectFilesGiveClearErrorsAndNoCrash)
{
    AddNotedObjects(doc);
    ASSERT_TRUE(doc.SaveToFile(path));
    const QByteArray good = ReadAll(path);
    const qsizetype previewAt = ProjectHeaderBytes().size();
    const qsizetype bodyAt = previewAt + 8;

    struct TCase
    {
        QString what;
        QByteArray bytes;
        const char* expect;
    };
    std::vector<TCase> cases = {
        {QStringLiteral("empty"), QByteArray(), "empty"},
        {QStringLiteral("huge picture count"),
         QByteArray(good).replace(previewAt, 4, Bytes().u32(0xFFFFFFF0).bytes()), "truncated"},
        {QStringLiteral("unknown class in the tree"),
         ProjectHeaderBytes() + Bytes().u32(0).u8(0).u8(0).u8(0).u8(0).u32(0x10000000).u16(0).newClass(0x8001, "CParametricObj").bytes(),
         "CParametricObj"},
        {QStringLiteral("board object"),
         ProjectHeaderBytes() + Bytes().u32(0).u8(0).u8(0).u8(0).u8(0).u32(0x10000000).u16(0).newClass(0, "CNewPcbObj").bytes(),
         "CNewPcbObj"},
        {QStringLiteral("newer schema of the components root"),
         ProjectHeaderBytes() + Bytes().u32(0).u8(0).u8(0).u8(0).u8(0).u32(0x10000000).u16(0).newClass(0x7FFF, "CContainerObj").bytes(),
         "newer version"},
    };
    // A null in place of a tree root or of a settings object is damage: refused, naming the member.
    const struct
    {
        const char* what;
        uint32_t nulls;
    } nullMembers[] = {{"components tree root", kNullComponentsRoot}, {"package tree root", kNullPackageRoot},
                       {"global settings", kNullGlobalSettings},      {"project settings", kNullProjectSettings},
                       {"solver settings", kNullSolverSettings}};
    for (const auto& n : nullMembers)
        cases.push_back({QStringLiteral("null %1").arg(QLatin1StringView(n.what)),
                         OlderProjectBytes(doc, "16.00.0000", fx::kProjectBodyVersion, {.nulls = n.nulls}),
                         n.what});
    cases.push_back({QStringLiteral("body zeroed after its version"),
                     good.left(bodyAt + 4) + QByteArray(good.size() - bodyAt - 4, '\0'), "components tree root"});
    for (const qsizetype cut : {qsizetype(10), previewAt - 3, previewAt + 2, bodyAt + 2, bodyAt + 40,
                                good.size() / 2, good.size() - 40, good.size() - 3})
        cases.push_back({QStringLiteral("cut at %1").arg(cut), good.left(cut), ""});

    for (const TCase& c : cases) {
        WriteAll(path, c.bytes);
        CFernixDoc reader;
        QString error;
        EXPECT_FALSE(reader.LoadFromFile(path, &error)) << c.what.toStdString();
        EXPECT_FALSE(error.isEmpty()) << c.what.toStdString();
        EXPECT_TRUE(error.contains(QLatin1StringView(c.expect))) << c.what.toStdString() << ": " << error.toStdString();

        CTestPrompt prompt;
        prompt.QueueAnswer(IDOK);
        CFernixDoc opened;
        EXPECT_FALSE(opened.OnOpenDocument(path)) << c.what.toStdString();
        EXPECT_EQ(opened.GetPackageRoot(), nullptr) << "a failed open leaves the document empty";
    }
}

TEST_F(ProjectDoc, AProjectCutAnywhereIsRefusedUnlessOnlyItsNotesBlockIsMissing)
{
    AddNotedObjects(doc);
    ASSERT_TRUE(doc.SaveToFile(path));
    const QByteArray good = ReadAll(path);
    const qsizetype notesAt = good.indexOf(Bytes().u16(0x7FFF).u32(0xFFFFFFFF).bytes());
    ASSERT_GT(notesAt, 0);
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        WriteAll(path, good.left(cut));
        CFernixDoc reader;
        QString error;
        const bool loaded = reader.LoadFromFile(path, &error);
        // The notes block is optional: a file that ends before it is a project without notes.
        EXPECT_EQ(loaded, cut == notesAt) << "cut at " << cut << " of " << good.size();
        EXPECT_EQ(error.isEmpty(), loaded) << "cut at " << cut;
    }
}

TEST_F(ProjectDoc, ABodyZeroedFromAnyByteOnIsRefusedOrOpensWithEveryMember)
{
    AddNotedObjects(doc);
    ASSERT_TRUE(doc.SaveToFile(path));
    const QByteArray good = ReadAll(path);
    const qsizetype bodyAt = ProjectHeaderBytes().size() + 8;
    for (qsizetype from = bodyAt + 4; from < good.size(); ++from) {
        WriteAll(path, good.left(from) + QByteArray(good.size() - from, '\0'));
        CFernixDoc reader;
        QString error;
        if (!reader.LoadFromFile(path, &error)) {
            EXPECT_FALSE(error.isEmpty()) << "zeroed from " << from;
            continue;
        }
        // Zeros after the settings are null members that a project may lack: defaults stand in.
        EXPECT_NE(reader.GetComponentsRoot(), nullptr) << "zeroed from " << from;
        EXPECT_NE(reader.GetPackage(), nullptr) << "zeroed from " << from;
        EXPECT_NE(reader.GetGlobalSettings(), nullptr) << "zeroed from " << from;
        EXPECT_NE(reader.GetProjectSettings(), nullptr) << "zeroed from " << from;
        EXPECT_NE(reader.GetSolverSettings(), nullptr) << "zeroed from " << from;
        EXPECT_NE(reader.GetDocHistory(), nullptr) << "zeroed from " << from;
        EXPECT_NE(reader.GetDocProperties(), nullptr) << "zeroed from " << from;
        EXPECT_NE(reader.GetRefPoints(), nullptr) << "zeroed from " << from;
        EXPECT_NE(reader.GetRoomSettings(), nullptr) << "zeroed from " << from;
    }
}

TEST_F(ProjectDoc, RandomlyDamagedProjectsLoadOrFailCleanlyAndWhatLoadsSavesAgain)
{
    AddNotedObjects(doc);
    ASSERT_TRUE(doc.SaveToFile(path));
    const QByteArray good = ReadAll(path);
    const qsizetype bodyAt = ProjectHeaderBytes().size() + 8;
    const QString resaved = dir.filePath(QStringLiteral("resaved.hqd"));
    CRandomDamage damage(20261216);
    for (int round = 0; round < 400; ++round) {
        const QByteArray bytes = damage.Damage(good, bodyAt);
        WriteAll(path, bytes);
        CFernixDoc reader;
        QString error;
        if (reader.LoadFromFile(path, &error)) {
            EXPECT_TRUE(reader.SaveToFile(resaved)) << "round " << round;
        } else {
            EXPECT_FALSE(error.isEmpty()) << "round " << round;
        }
    }
}

TEST_F(ProjectDoc, TheWaitCursorShowsWhileAProjectIsReadOrWrittenAndAlwaysEnds)
{
    ASSERT_TRUE(doc.SaveToFile(path));
    EXPECT_EQ(app.waitShown, 1);
    CFernixDoc reader;
    ASSERT_TRUE(reader.LoadFromFile(path));
    EXPECT_EQ(app.waitShown, 2);
    WriteAll(path, ReadAll(path).left(200));
    EXPECT_FALSE(reader.LoadFromFile(path));
    EXPECT_EQ(app.waitShown, 3);
    EXPECT_EQ(app.waitDepth, 0) << "a failed read ends the wait cursor too";
}

TEST_F(ProjectDoc, DuringALocalRunWithProbesSaveIsGreyedAndASaveHidesTheProbesForItsTime)
{
    auto* monitor = new CMonitorDataDouble;
    doc.SetMonitorData(monitor);
    doc.SetModifiedFlag(true);
    EXPECT_TRUE(doc.CanSave());
    EXPECT_TRUE(doc.CanSaveAs());
    app.solverRunning = true;
    EXPECT_TRUE(doc.CanSave()) << "no probe in the model yet";
    EXPECT_FALSE(doc.CanSaveAs()) << "never during a local run";
    fx::RefPtr<CCompObj> probe = CreateCompObj(kKindMPO, kShapePoint);
    doc.GetPackageRoot()->AsPackageObj()->GetInterior()->AddChild(probe);
    doc.NotifyUpdate(nullptr, kHintTreeStructure); // as every edit does: the model data is rebuilt
    EXPECT_FALSE(doc.CanSave());

    // A save that runs all the same hides the probes and shows them again, failed or not.
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(monitor->shown, (std::vector<bool>{false, true}));
    CTestPrompt prompt;
    prompt.QueueAnswer(IDOK);
    EXPECT_FALSE(doc.OnSaveDocument(dir.filePath(QStringLiteral("missing/folder/box.hqd"))));
    EXPECT_EQ(monitor->shown, (std::vector<bool>{false, true, false, true}));
    app.solverRunning = false;
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_EQ(monitor->shown.size(), 4u) << "without a run the probes stay as they are";
}

// Factories for the members whose classes lie above the document and are not linked here: each
// counts the default objects that the document asks for.
class CCountedMemberFactories
{
public:
    static constexpr const char* kNames[] = {"CPcbCompsContainer", "CMonitorData",      "CModelErrorSettings",
                                             "CCmdParametersLib",  "COptCenter",        "CParametrizationCenter"};
    CCountedMemberFactories() { Install(std::make_index_sequence<std::size(kNames)>()); }
    ~CCountedMemberFactories()
    {
        for (const char* name : kNames)
            SetDocMemberFactory(name, nullptr);
    }
    // How many of each were made since the last call.
    static std::vector<int> TakeCounts() { return std::exchange(s_made, std::vector<int>(std::size(kNames))); }

private:
    class CMember : public CObject
    {
    public:
        static inline const CRuntimeClass kClass = {"CMemberDouble", 0, nullptr, &CObject::classCObject};
        const CRuntimeClass* GetRuntimeClass() const override { return &kClass; }
        void Serialize(CArchive&) override {}
    };
    template <size_t I>
    static CObject* Make(CObject*)
    {
        ++s_made[I];
        return new CMember;
    }
    template <size_t... I>
    void Install(std::index_sequence<I...>)
    {
        (SetDocMemberFactory(kNames[I], &Make<I>), ...);
        TakeCounts();
    }
    static inline std::vector<int> s_made;
};

TEST_F(ProjectDoc, OlderBodiesLoadThroughTheirVersionGatesWithADefaultForEveryMissingMember)
{
    AddNotedObjects(doc);
    doc.GetDocProperties()->m_strTitle = QStringLiteral("Rack study");
    const struct
    {
        const char* versionText;
        uint32_t version;
    } cases[] = {{" 3.01.0039", 0x03010027}, {" 3.20.0043", 0x0314002B}, {" 4.00.0099", 0x04000063},
                 {" 5.00.0400", 0x05000190}, {" 5.70.0002", 0x05460002}, {" 5.70.0003", 0x05460003},
                 {" 7.00.0017", 0x07000011}, {" 9.05.0000", 0x09050000}, {"16.00.0000", 0x10000000}};
    CCountedMemberFactories factories;
    for (const auto& c : cases) {
        for (const bool nulls : {false, true}) {
            SCOPED_TRACE(std::string(c.versionText) + (nulls ? ", members stored as null" : ""));
            WriteAll(path, OlderProjectBytes(doc, c.versionText, c.version, {.nulls = nulls ? kNullOptionalMembers : 0u}));
            CFernixDoc reader;
            QString error;
            ASSERT_TRUE(reader.LoadFromFile(path, &error)) << error.toStdString();
            EXPECT_EQ(reader.GetHeaderVersion(), c.version);
            EXPECT_EQ(reader.GetBodyVersion(), c.version) << "without a body version the header's gates the members";
            EXPECT_NE(FindNamedNode(reader.GetPackageRoot(), QStringLiteral("Block-1")), nullptr);
            EXPECT_NE(FindNamedNode(reader.GetComponentsRoot(), QStringLiteral("Library part")), nullptr);
            EXPECT_EQ(reader.GetCurrentContainer(), reader.GetPackageRoot());
            EXPECT_NE(reader.GetGlobalSettings(), nullptr);
            EXPECT_NE(reader.GetProjectSettings(), nullptr);
            EXPECT_NE(reader.GetSolverSettings(), nullptr);
            // Every member the body lacks, or holds as null, is a default object of the document.
            ASSERT_NE(reader.GetDocProperties(), nullptr);
            EXPECT_EQ(reader.GetDocProperties()->m_strTitle, nulls ? QString() : QStringLiteral("Rack study"));
            EXPECT_NE(reader.GetRefPoints(), nullptr);
            EXPECT_NE(reader.GetDocHistory(), nullptr);
            EXPECT_NE(reader.GetRoomSettings(), nullptr);
            EXPECT_NE(reader.GetMonitorData(), nullptr);
            EXPECT_NE(reader.GetModelErrorSettings(), nullptr);
            const bool pcbStored = c.version >= fx::kVersionWithPcbComps && !nulls;
            EXPECT_EQ(CCountedMemberFactories::TakeCounts(), (std::vector<int>{pcbStored ? 0 : 1, 1, 1, 1, 1, 1}))
                << "one default each for the board components, monitor data, model check and the studies";
        }
    }
    // Without the grid classes a stored legacy grid record cannot be read: the file says which.
    WriteAll(path, OlderProjectBytes(doc, " 4.00.0099", 0x04000063, {.legacyGridClass = "CGridPersistentData"}));
    CFernixDoc reader;
    QString error;
    EXPECT_FALSE(reader.LoadFromFile(path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("CGridPersistentData"))) << error.toStdString();
}

TEST_F(ProjectDoc, ReferencesOutsideTheTreesAreDroppedAndFreedOnce)
{
    AddNotedObjects(doc);
    // Stored as objects of their own: no tree holds them.
    fx::RefPtr<CGroupObj> orphan = fx::MakeRef<CGroupObj>();
    orphan->SetName(QStringLiteral("Orphan"));
    fx::RefPtr<CCompObj> inOrphan = CreateCompObj(kKindSBL, 0);
    orphan->AddChild(inOrphan);
    fx::RefPtr<CCompObj> loose = CreateCompObj(kKindSBL, 0);
    const struct
    {
        const char* what;
        TStoredReferences stored;
        bool keepsContainer;
    } cases[] = {
        // The remembered container as the current one, lost: neither container nor current object.
        {"orphan container, also remembered", {orphan.Get(), orphan.Get(), loose.Get()}, false},
        // A current object inside an orphan goes with it; the package stays the container.
        {"current object inside an orphan", {doc.GetPackageRoot(), nullptr, inOrphan.Get()}, true},
        {"orphan named twice and its child", {orphan.Get(), orphan.Get(), inOrphan.Get()}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(path, OlderProjectBytes(doc, " 5.00.0400", 0x05000190, {.references = c.stored}));
        CFernixDoc reader;
        QString error;
        ASSERT_TRUE(reader.LoadFromFile(path, &error)) << error.toStdString();
        EXPECT_EQ(reader.GetCurrentContainer(), c.keepsContainer ? reader.GetPackageRoot() : nullptr);
        EXPECT_EQ(reader.GetRememberedContainer(), nullptr);
        EXPECT_EQ(reader.GetCurrentNode(), nullptr);
    }
}

TEST_F(ProjectDoc, OpeningAMissingFileSaysSoAndChangesNothing)
{
    doc.SetModifiedFlag(true);
    CGroupObj* package = doc.GetPackageRoot();
    CTestPrompt prompt;
    const QString missing = dir.filePath(QStringLiteral("gone.hqd"));
    prompt.QueueAnswer(IDOK, QStringLiteral("The file '%1' does not exist.").arg(missing));
    EXPECT_FALSE(doc.OnOpenDocument(missing));
    EXPECT_EQ(doc.GetPackageRoot(), package);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ProjectDoc, CancellingTheCloseQuestionKeepsTheCaseForNewAndOpen)
{
    ASSERT_TRUE(doc.DoSave(path));
    AddNotedObjects(doc);
    doc.SetModifiedFlag(true);
    CGroupObj* package = doc.GetPackageRoot();
    app.closeCaseAnswer = false;
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(doc.GetPackageRoot(), package);
    EXPECT_NE(FindNamedNode(package, QStringLiteral("Block-1")), nullptr);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(app.closeQueries, (std::vector<bool>{false, false}));

    app.closeCaseAnswer = true;
    EXPECT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(FindNamedNode(doc.GetPackageRoot(), QStringLiteral("Block-1")), nullptr);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ProjectDoc, SubmodelStubIsTheDocumentClosedByTheBoundaryClassTag)
{
    AddNotedObjects(doc);
    const QString stub = dir.filePath(QStringLiteral("sbdstub.dat"));
    ASSERT_TRUE(doc.WriteSubmodelStub(stub));
    // The project's bytes without the notes block, then the boundary data's class tag alone.
    ASSERT_TRUE(doc.SaveToFile(path));
    QByteArray project = ReadAll(path);
    const qsizetype notesAt = project.indexOf(Bytes().u16(0x7FFF).u32(0xFFFFFFFF).bytes());
    ASSERT_GT(notesAt, 0);
    project.truncate(notesAt);
    const QByteArray expected = project + Bytes().newClass(0, "CSmBoundaryData").bytes();
    EXPECT_EQ(Hex(ReadAll(stub)), Hex(expected));

    // The reader takes it back: the lone tag ends the load normally and attaches nothing.
    CFernixDoc reader;
    ASSERT_TRUE(reader.LoadFromFile(stub));
    ASSERT_NE(reader.GetPackageRoot(), nullptr);
    EXPECT_EQ(reader.GetPackageRoot()->AsPackageObj()->GetBoundaryData(), nullptr);
}

TEST_F(ProjectDoc, BoundaryDataAtTheEndOfAnOlderFileIsAttached)
{
    ASSERT_TRUE(doc.SaveToFile(path));
    QByteArray bytes = ReadAll(path);
    // Boundary data object: class, then magic, version 2, axes and data.
    bytes += Bytes().newClass(0, "CSmBoundaryData").u32(0x42444253).u32(2)
                 .i32(2).u32(0).u32(0x3F800000).i32(2).u32(0).u32(0x40000000).i32(2).u32(0).u32(0x3E800000).i32(1).u8(7).bytes();
    WriteAll(path, bytes);
    CFernixDoc reader;
    ASSERT_TRUE(reader.LoadFromFile(path));
    CPackageObj* package = reader.GetPackageRoot()->AsPackageObj();
    ASSERT_NE(package->GetBoundaryData(), nullptr);
    EXPECT_EQ(package->GetBoundaryData()->GetBox().ymax, 2.0);
}

TEST_F(ProjectDoc, LegacyFileOpensIntoARoomWithItsItems)
{
    LegacyBodySpec body;
    body.enclosure.size[0] = 2000.0f; // legacy lengths are in the display unit, millimetres here
    LegacyAssemblySpec assembly{.name = "Rack", .items = {LegacyItemSpec{.type = 1, .name = "Block"}}, .inPackage = 1};
    body.assemblies.push_back(assembly);
    WriteAll(path, LegacyFileBytes(body));
    CFernixDoc reader;
    QString error;
    ASSERT_TRUE(reader.LoadFromFile(path, &error)) << error.toStdString();
    EXPECT_EQ(reader.GetHeaderVersion() >> 24, 2u);
    ASSERT_NE(reader.GetPackageRoot(), nullptr);
    EXPECT_DOUBLE_EQ(reader.GetPackageRoot()->GetSize().x, 2.0);
    EXPECT_NE(FindNamedNode(reader.GetPackageRoot(), QStringLiteral("Block")), nullptr);

    // The same file cut inside its body changes nothing and says why.
    WriteAll(path, LegacyFileBytes(body).left(120));
    CFernixDoc damaged;
    EXPECT_FALSE(damaged.LoadFromFile(path, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ProjectDoc, ALegacyFileReadIntoAnOpenDocumentReplacesItsMembers)
{
    // The direct read does not empty the document first: the legacy body's defaults must free
    // what the document held instead of leaving it behind.
    bool destroyed = false;
    auto* monitor = new CMonitorDataDouble;
    monitor->destroyed = &destroyed;
    doc.SetMonitorData(monitor);
    doc.GetDocProperties()->m_strTitle = QStringLiteral("Before");
    LegacyBodySpec body;
    body.assemblies.push_back(LegacyAssemblySpec{.name = "Rack", .items = {LegacyItemSpec{.type = 1, .name = "Block"}},
                                                 .inPackage = 1});
    WriteAll(path, LegacyFileBytes(body));
    QString error;
    ASSERT_TRUE(doc.LoadFromFile(path, &error)) << error.toStdString();
    EXPECT_TRUE(destroyed);
    EXPECT_NE(doc.GetMonitorData(), monitor);
    ASSERT_NE(doc.GetDocProperties(), nullptr);
    EXPECT_TRUE(doc.GetDocProperties()->m_strTitle.isEmpty());
    EXPECT_NE(FindNamedNode(doc.GetPackageRoot(), QStringLiteral("Block")), nullptr);
}

TEST_F(ProjectDoc, RandomlyDamagedLegacyFilesOpenOrFailCleanly)
{
    LegacyBodySpec body;
    LegacyAssemblySpec assembly{.name = "Rack", .items = {LegacyItemSpec{.type = 1, .name = "Block"},
                                                          LegacyItemSpec{.type = 3, .name = "Plate"}}, .inPackage = 1};
    body.assemblies.push_back(assembly);
    body.gridLines[0] = {{0.25f, 0}, {0.5f, 1}};
    const QByteArray good = LegacyFileBytes(body);
    CRandomDamage damage(5);
    for (int round = 0; round < 300; ++round) {
        WriteAll(path, damage.Damage(good, 80));
        CFernixDoc reader;
        QString error;
        if (!reader.LoadFromFile(path, &error)) {
            EXPECT_FALSE(error.isEmpty()) << "round " << round;
        }
    }
}

TEST_F(ProjectDoc, EmptyFileIsAnErrorForTheDirectRead)
{
    WriteAll(path, QByteArray());
    CFernixDoc reader;
    QString error;
    EXPECT_FALSE(reader.LoadFromFile(path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("empty"))) << error.toStdString();
}

} // namespace
