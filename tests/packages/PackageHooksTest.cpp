// What the IC packages answer through the document's service slots: the insert commands with
// Undo, local axes and the renaming of a one-component package, and the upgrade's questions.
#include "document/EditingTestSupport.h"

#include "document/LoadTimeUpgradeServices.h"
#include "document/NodeRoles.h"
#include "document/ObjectServices.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_Dip.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

class PackageCommands : public EditingTest
{
};

IDocObjectServices& Services()
{
    return *TDocObjectServicesSlot::Get();
}

fx::RefPtr<CChipObj> MakePackage(int32_t type, bool compact)
{
    auto chip = fx::MakeRef<CChipObj>(type);
    chip->SetName(QStringLiteral("U9"));
    auto* layout = static_cast<CChipObjLayout*>(chip->GetLayout());
    layout->model = compact ? CChipObjLayout::kCompactModel : CChipObjLayout::kDetailedModel;
    layout->compactModelType = CChipObjLayout::kCompactCustom2R;
    chip->Rebuild();
    return chip;
}

} // namespace

TEST_F(PackageCommands, EachInsertCommandPlacesItsPackageAndUndoTakesItOut)
{
    struct TCase
    {
        uint32_t command;
        int32_t type;
        int32_t children;
    };
    const TCase cases[] = {{33023, kPackageDip, 38}, {33024, kPackageBga, 7}};
    for (const TCase& c : cases) {
        ASSERT_TRUE(State(c.command).enabled) << c.command;
        const int32_t before = Interior()->GetChildCount();
        ASSERT_TRUE(Run(c.command)) << c.command;
        auto* made = dynamic_cast<CChipObj*>(doc.GetCurrentNode());
        ASSERT_TRUE(made) << c.command;
        EXPECT_EQ(made->GetPackageType(), c.type);
        EXPECT_EQ(made->GetChildCount(), c.children) << c.command;
        EXPECT_EQ(made->GetKindNameId(), GetPackageTypeNameId(c.type));
        EXPECT_FALSE(made->GetName().isEmpty());
        EXPECT_EQ(Interior()->GetChildCount(), before + 1);
        ASSERT_TRUE(doc.CanUndo());
        doc.OnEditUndo();
        EXPECT_EQ(Interior()->GetChildCount(), before) << c.command;
    }
    for (uint32_t command : {32965u, 32969u, 33022u, 33023u, 33024u, 33025u})
        EXPECT_TRUE(Services().CanCreate(command)) << command;
}

TEST_F(PackageCommands, ResizingAPackageAlsoRedrawsTheTree)
{
    ASSERT_TRUE(Run(33024));
    listener.heard.clear();
    ASSERT_EQ(doc.SetCurrentNodeSize({0.03, 0.03, 0.003}), 1);
    const std::vector<uint32_t> hints = Hints();
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back() & 0x200u, 0x200u);
}

TEST_F(PackageCommands, AOneComponentPackageTurnsItsAxesAndNamesItsComponentAsItself)
{
    struct TCase
    {
        int32_t type;
        bool compact;
        bool triad;
    };
    const TCase cases[] = {{kPackageBga, false, false}, {kPackageBga, true, true}, {kPackageDip, false, false},
                           {kPackageDip, true, true}};
    int32_t n = 0;
    for (const TCase& c : cases) {
        auto chip = MakePackage(c.type, c.compact);
        const QString name = QStringLiteral("Renamed %1").arg(++n);
        EXPECT_EQ(Services().HasLocalTriad(*chip), c.triad) << c.type << " " << c.compact;
        Interior()->AddChild(chip.Get());
        Select(chip.Get());
        ASSERT_EQ(doc.RenameCurrentNode(name), 1);
        EXPECT_EQ(chip->GetName(), name);
        EXPECT_EQ(chip->GetChildAt(0)->GetName() == chip->GetName(), c.triad) << c.type << " " << c.compact;
        EXPECT_FALSE(IsResistorModelPackage(*chip));
    }
    EXPECT_FALSE(Services().HasLocalTriad(*Interior()));
}

TEST_F(PackageCommands, PastedPackagesAreBuiltAgainAndNewOnesTakeTheirDefaults)
{
    auto chip = fx::MakeRef<CChipObj>(kPackageBga);
    static_cast<CChipObjLayout_Bga*>(chip->GetLayout())->ballCount = 9;
    Services().RebuildPasted(doc, *chip);
    EXPECT_EQ(chip->GetChildAt(6)->AsGroupObj()->GetChildCount(), 9);
    Services().PrepareNew(doc, *chip);
    EXPECT_EQ(chip->GetChildAt(6)->AsGroupObj()->GetChildCount(), 256);
}

TEST(PackageUpgrade, OnlyAResistorModelPackageHandsOutResistorProperties)
{
    ILoadTimeUpgradeServices* upgrade = TLoadTimeUpgradeSlot::Get();
    ASSERT_TRUE(upgrade);
    auto bga = fx::MakeRef<CChipObj>(kPackageBga);
    EXPECT_EQ(upgrade->GetPackageResistorProps(bga.Get()), nullptr);
    auto empty = fx::MakeRef<CChipObj>(kPackageTo);
    EXPECT_EQ(upgrade->GetPackageResistorProps(empty.Get()), nullptr);
}
