// The sample project that `make run` opens is written by this program's own writer, with every
// class that FernixDC registers: the test builds it, compares it with the checked-in file and
// opens it. FX_REGENERATE_GOLDEN=1 rewrites the file on purpose.
#include "document/DocTestSupport.h"

#include "document/GlobalSettings.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "platform/RuntimeClass.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace fxtest;

namespace {

const QString kSamplePath = QStringLiteral(FX_TEST_DATA_DIR "/../../resources/samples/Sample.hqd");

// A small rack: a room with three solid blocks in a row on its floor, apart, one with notes.
void BuildSample(CFernixDoc& doc)
{
    doc.InitNewDocument();
    // Air: a gas with the default gas values, so that a first report and run are of air.
    doc.GetGlobalSettings()->m_nMediumKind = CGlobalSettings::kMediumGas;
    CPackageObj* package = doc.GetPackageRoot()->AsPackageObj();
    CInteriorObj* interior = package->GetInterior();
    const TPoint3d room = package->GetSize();
    for (int i = 0; i < 3; ++i) {
        fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
        block->SetName(QStringLiteral("Block-%1").arg(i + 1));
        block->SetSize(0.2 * room.x, 0.5 * room.y, 0.3 * room.z);
        NodeFrame frame;
        frame.translation = {(0.1 + 0.3 * i) * room.x, 0, 0.35 * room.z};
        block->SetFrame(frame);
        interior->AddChild(block);
        if (i == 0)
            block->SetNotes(new CNodeNotes(QStringLiteral("Sample project written by FernixDC.")));
    }
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsOfClass(const CObject* object, const char* className)
{
    return object && object->IsKindOf(CRuntimeClass::FromName(className));
}

TEST(SampleProject, IsWhatTheWriterProducesAndOpensWithEveryMember)
{
    CDocTestApp app;
    CFernixDoc doc;
    BuildSample(doc);
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("Sample.hqd"));
    ASSERT_TRUE(doc.SaveToFile(written));
    if (qEnvironmentVariableIntValue("FX_REGENERATE_GOLDEN") == 1) {
        QFile::remove(kSamplePath);
        ASSERT_TRUE(QFile::copy(written, kSamplePath));
    }
    const QByteArray sample = ReadAll(kSamplePath);
    const QByteArray bytes = ReadAll(written);
    EXPECT_TRUE(bytes == sample) << "the writer gives " << bytes.size() << " bytes, the sample holds " << sample.size()
                                 << ": regenerate with FX_REGENERATE_GOLDEN=1";
    // Each member of the body is stored as an object of its class, none as null.
    for (const char* className : {"CPcbCompsContainer", "CContainerObj", "CPackageObj", "CGlobalSettings",
                                  "CProjectSettings", "CSolverSettings", "CRefPoints", "CDocHistory", "CMonitorData",
                                  "CDocProperties", "CRoomSettings", "CModelErrorSettings", "CCmdParametersLib",
                                  "COptCenter", "CParametrizationCenter"}) {
        EXPECT_TRUE(sample.contains(className)) << className;
    }

    CFernixDoc opened;
    ASSERT_TRUE(opened.LoadFromFile(kSamplePath));
    CNodeObj* first = FindNamedNode(opened.GetPackageRoot(), QStringLiteral("Block-1"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetNotes(), nullptr);
    EXPECT_EQ(first->GetNotes()->GetText(), QStringLiteral("Sample project written by FernixDC."));
    EXPECT_NE(opened.GetComponentsRoot(), nullptr);
    ASSERT_NE(opened.GetGlobalSettings(), nullptr);
    const CGlobalSettings& medium = *opened.GetGlobalSettings();
    EXPECT_EQ(medium.m_nMediumKind, CGlobalSettings::kMediumGas);
    EXPECT_DOUBLE_EQ(medium.m_dGasMolarMass, 28.96);
    EXPECT_DOUBLE_EQ(medium.m_dGasHeatCapacity, 1007.0);
    EXPECT_DOUBLE_EQ(medium.m_dGasEpsilonK, 78.6);
    EXPECT_DOUBLE_EQ(medium.m_dGasSigma, 3.711);
    EXPECT_EQ(medium.m_bMonatomicGas, 0);
    EXPECT_NEAR(medium.GetFluidDensity(), 1.204, 0.001); // air at 20 °C and 1 atm
    EXPECT_NE(opened.GetProjectSettings(), nullptr);
    EXPECT_NE(opened.GetSolverSettings(), nullptr);
    EXPECT_NE(opened.GetRefPoints(), nullptr);
    EXPECT_NE(opened.GetDocHistory(), nullptr);
    EXPECT_NE(opened.GetDocProperties(), nullptr);
    EXPECT_TRUE(IsOfClass(opened.GetMonitorData(), "CMonitorData"));
    EXPECT_TRUE(IsOfClass(opened.GetRoomSettings(), "CRoomSettings"));
    EXPECT_TRUE(IsOfClass(opened.GetModelErrorSettings(), "CModelErrorSettings"));
    EXPECT_TRUE(IsOfClass(opened.GetPcbCompsContainer(), "CPcbCompsContainer"));
    EXPECT_TRUE(IsOfClass(opened.GetCmdParametersLib(), "CCmdParametersLib"));
    EXPECT_TRUE(IsOfClass(opened.GetOptCenter(), "COptCenter"));
    EXPECT_TRUE(IsOfClass(opened.GetParametrizationCenter(), "CParametrizationCenter"));
}

TEST(SampleProject, ANewProjectKeepsTheDefaultMedium)
{
    CDocTestApp app;
    CFernixDoc doc;
    doc.InitNewDocument();
    EXPECT_EQ(doc.GetGlobalSettings()->m_nMediumKind, CGlobalSettings::kMediumLiquid);
}

} // namespace
