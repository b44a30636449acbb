// The load-time upgrade's conversion of parametric objects through the document's Convert to
// Complex Object: the object becomes a plain assembly of its generated parts, and the file's
// old object is no step to undo back to.
#include "EditingTestSupport.h"

#include "document/LoadTimeUpdaters.h"
#include "document/LoadTimeUpgradeServices.h"

using namespace fxtest;

namespace {

class CTestParametricGroup : public CGroupObj
{
public:
    CParametricObj* AsParametricObj() override { return reinterpret_cast<CParametricObj*>(this); }
};

// Marks one object as invalid; everything else is left alone.
class CInvalidObjectServices final : public ILoadTimeUpgradeServices
{
public:
    void UpgradeBoard(CNewPcbObj*) override {}
    void RebuildCompactHeatsink(CNodeObj*) override {}
    CModelProps* GetLayoutFanProps(CNodeObj*) override { return nullptr; }
    CModelProps* GetPackageResistorProps(CNodeObj*) override { return nullptr; }
    bool IsInvalidParametricObj(const CParametricObj* node) const override
    {
        return reinterpret_cast<const CNodeObj*>(node) == invalid;
    }
    bool IsOldPcbObj(const CParametricObj*) const override { return false; }
    CNodeObj* invalid = nullptr;
};

using LoadTimeConversion = EditingTest;

} // namespace

TEST_F(LoadTimeConversion, AnInvalidParametricObjectBecomesAnAssemblyWithoutAnUndoStep)
{
    CInvalidObjectServices services;
    TServiceScope<ILoadTimeUpgradeServices> scope(&services);
    auto* parametric = new CTestParametricGroup;
    parametric->SetName(QStringLiteral("sink"));
    Interior()->AddChild(fx::RefPtr<CNodeObj>(parametric));
    AddComp(parametric, kKindSBL, "base", {0, 0, 0});
    AddComp(parametric, kKindSBL, "fin", {0, 0, 1});
    parametric->SetFixedChildren(5); // a file may claim more parts than it holds
    services.invalid = parametric;

    doc.SetFileVersion(fx::upgrade::kInvalidParametricBefore - 1);
    doc.UpgradeLoadedModel();
    CNodeObj* assembly = FindNamedNode(Interior(), QStringLiteral("sink"));
    ASSERT_NE(assembly, nullptr);
    EXPECT_EQ(assembly->AsParametricObj(), nullptr);
    ASSERT_NE(assembly->AsGroupObj(), nullptr);
    EXPECT_EQ(assembly->AsGroupObj()->GetChildCount(), 2);
    EXPECT_EQ(doc.GetCurrentNode(), assembly);
    EXPECT_FALSE(doc.CanUndo());
}
