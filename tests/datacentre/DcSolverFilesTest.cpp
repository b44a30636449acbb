// What the equipment puts into the solver's files: a CRAC's outlets name the unit's inlets whose
// air they return, and the model-tree export gives a rack its group code and its maximum inlet
// temperature.
#include "DcTestSupport.h"

#include "datacentre/CRAC.h"
#include "datacentre/Rack.h"
#include "document/DocHints.h"
#include "document/GridPipeline.h"
#include "model/tree/NodeTree.h"
#include "solver/ElementsFile.h"
#include "solver/GridFile.h"
#include "solver/ObjectNumbers.h"
#include "solver/ZelExport.h"
#include "standins/zeldata/ZelData.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class DcSolverFiles : public ::testing::Test
{
protected:
    template <class Unit>
    Unit* Place(const char* name, TPoint3d at)
    {
        fx::RefPtr<Unit> unit(new Unit);
        unit->SetName(name);
        unit->GetFrame().translation = at;
        project.Interior()->AddChild(unit);
        unit->Rebuild();
        return unit.Get();
    }
    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The export, the grid and the elements file, as the launcher writes them; the elements text.
    QStringList WriteSolverFiles()
    {
        // The model changed: the launcher's files come from a grid and elements made now.
        project.doc.NotifyUpdate(nullptr, kHintTreeStructure);
        project.doc.GetGridPipeline().GetSolverElements();
        QString error;
        EXPECT_TRUE(WriteZelFile(project.doc, PathOf("zel.dat"), numbers, &error)) << error.toStdString();
        EXPECT_TRUE(WriteGridFile(project.doc, PathOf("grid.dat"), &error)) << error.toStdString();
        EXPECT_TRUE(WriteElementsFile(project.doc, PathOf("elements.dat"), numbers, &error)) << error.toStdString();
        QFile file(PathOf("elements.dat"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(file.readAll()).split(u'\n');
    }

    CActiveProject project{{6, 3, 6}};
    QTemporaryDir dir;
    CObjectNumberMap numbers;
};

const CZelNode* FindByName(const CZelNode* node, const QString& name)
{
    if (!node || node->GetName() == name)
        return node;
    if (node->GetKind() == CZelNode::kGroup) {
        const auto* group = static_cast<const CZelNodeGroup*>(node);
        for (int32_t i = 0; i < group->GetNodeCount(); ++i)
            if (const CZelNode* found = FindByName(group->GetNode(i), name))
                return found;
    }
    return nullptr;
}

} // namespace

TEST_F(DcSolverFiles, EachCracOutletNamesTheUnitsTwoInletsByPath)
{
    CCRAC* crac = Place<CCRAC>("CRAC-A", {1, 0.3048, 4});
    const QString root = GetNodePath(crac, project.doc.GetPackageRoot(), false);
    const QStringList expected = {root + "/Inlet-0", root + "/Inlet-1"};
    const QStringList lines = WriteSolverFiles();

    // Every flow source record of the unit: its path, and after its inlet count the paths it names.
    QStringList outlets, inlets;
    QString current;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i] == "MSRC" && i + 2 < lines.size())
            current = lines[i + 2];
        if (!lines[i].endsWith("MSRC.NumberInlet"))
            continue;
        const int32_t count = lines[i].simplified().section(u' ', 0, 0).toInt();
        QStringList named;
        for (int32_t k = 1; k <= count && i + k < lines.size(); ++k)
            named << lines[i + k];
        if (current.startsWith(root + "/Outlet-")) {
            outlets << current;
            EXPECT_EQ(count, 2) << current.toStdString();
            EXPECT_EQ(named, expected) << current.toStdString();
        } else if (current.startsWith(root + "/Inlet-")) {
            inlets << current;
            EXPECT_EQ(count, 0) << current.toStdString();
        }
    }
    // One record per element: both outlets and both inlets are there.
    outlets.removeDuplicates();
    inlets.removeDuplicates();
    EXPECT_EQ(outlets, QStringList({root + "/Outlet-0", root + "/Outlet-1"}));
    EXPECT_EQ(inlets, expected);
}

TEST_F(DcSolverFiles, TheModelTreeExportGivesARackItsCodeAndMaximumTemperature)
{
    CRack* rack = Place<CRack>("Rack-A", {2, 0.3048, 2});
    rack->LayoutForWriteAs<CRackLayout>()->MaxInletTemperature = 305.25;
    CCRAC* crac = Place<CCRAC>("CRAC-A", {1, 0.3048, 4});
    WriteSolverFiles();
    QString error;
    const fx::RefPtr<CZelData> read = ReadZelFile(PathOf("zel.dat"), &error);
    ASSERT_TRUE(read && read->GetRootObject()) << error.toStdString();

    const CZelNode* exportedRack = FindByName(read->GetRootObject(), rack->GetName());
    ASSERT_NE(exportedRack, nullptr);
    EXPECT_EQ(exportedRack->GetKind(), CZelNode::kGroup);
    EXPECT_EQ(exportedRack->GetTypeCode(), 48);
    EXPECT_TRUE(exportedRack->HasMaxTemperature());
    EXPECT_EQ(exportedRack->GetMaxTemperature(), 305.25);
    // Other equipment has no rack's temperature limit.
    const CZelNode* exportedCrac = FindByName(read->GetRootObject(), crac->GetName());
    ASSERT_NE(exportedCrac, nullptr);
    EXPECT_FALSE(exportedCrac->HasMaxTemperature());
}
