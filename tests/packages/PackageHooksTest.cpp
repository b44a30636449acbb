// What the IC packages answer through the document's service slots: the insert commands with
// Undo, local axes and the renaming of a one-component package, and the upgrade's questions.
#include "document/EditingTestSupport.h"

#include "document/LoadTimeUpdaters.h"
#include "document/LoadTimeUpgradeServices.h"
#include "document/NodeRoles.h"
#include "document/ObjectServices.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_Bga.h"
#include "packages/ChipObjLayout_DEL.h"
#include "packages/ChipObjLayout_Dip.h"
#include "packages/ChipObjLayout_RES.h"
#include "packages/ChipObjLayout_TO2.h"
#include "model/kinds/Props_RES.h"

#include <gtest/gtest.h>

using namespace fxtest;

namespace {

// Exercises IC packages through the document's service slots and its commands, not through their
// layouts alone. The fixture's tests insert, resize and rename packages in an editing document,
// with Services() reaching the object services and MakePackage() building a chip of a given type
// and model. The two PackageUpgrade tests need no document: they build a small tree or a single
// chip and put the load-time upgrade's questions to it. A layout edited by hand has no effect on
// the chip's children until a rebuild.
class PackageCommands : public EditingTest
{
};

// Dereferences the slot unchecked, so the object services must be registered before a test calls
// this.
IDocObjectServices& Services()
{
    return *TDocObjectServicesSlot::Get();
}

fx::RefPtr<CChipObj> MakePackage(int32_t type, bool compact)
{
    auto chip = fx::MakeRef<CChipObj>(type);
    chip->SetName(QStringLiteral("U9"));
    // These two types are given a layout here; for the others the one GetLayoutForWrite() hands
    // out is used as it is.
    if (type == kPackageDelphi)
        chip->SetLayout(new CChipObjLayout_DEL);
    else if (type == kPackageTo)
        chip->SetLayout(new CChipObjLayout_TO2);
    auto* layout = static_cast<CChipObjLayout*>(chip->GetLayoutForWrite());
    // Defaults come first, so that the model chosen below is what Rebuild() sees.
    layout->SetDefaults(nullptr);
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
    // Children are counted at the top level: the BGA's 7 are six parts and one group holding its
    // balls, the QFP's 138 are six parts and three pieces for each of 44 leads.
    const TCase cases[] = {{32965, kPackageResistorModel, 1}, {32969, kPackageResistorModel, 1},
                           {33022, kPackageResistorModel, 1}, {33023, kPackageDip, 38},
                           {33024, kPackageBga, 7},           {33025, kPackageQfp, 6 + 3 * 44}};
    for (const TCase& c : cases) {
        ASSERT_TRUE(State(c.command).enabled) << c.command;
        const int32_t before = Interior()->GetChildCount();
        ASSERT_TRUE(Run(c.command)) << c.command;
        // The command leaves the new package as the current node; the cast gives null for any
        // other kind, which the next line stops on.
        auto* made = dynamic_cast<CChipObj*>(doc.GetCurrentNode());
        ASSERT_TRUE(made) << c.command;
        EXPECT_EQ(made->GetPackageType(), c.type);
        EXPECT_EQ(made->GetChildCount(), c.children) << c.command;
        EXPECT_EQ(made->GetKindNameId(), GetPackageTypeNameId(c.type));
        EXPECT_FALSE(made->GetName().isEmpty());
        if (c.type == kPackageResistorModel) {
            EXPECT_EQ(made->GetChildAt(0)->GetName(), made->GetName()) << "the resistor carries the package's name";
        }
        EXPECT_EQ(Interior()->GetChildCount(), before + 1);
        ASSERT_TRUE(doc.CanUndo());
        // Undo takes the package out of the tree, so nothing below may use `made`.
        doc.OnEditUndo();
        EXPECT_EQ(Interior()->GetChildCount(), before) << c.command;
    }
    for (uint32_t command : {32965u, 32969u, 33022u, 33023u, 33024u, 33025u}) {
        EXPECT_TRUE(Services().CanCreate(command)) << command;
    }
}

TEST_F(PackageCommands, ResizingAPackageAlsoRedrawsTheTree)
{
    ASSERT_TRUE(Run(33024));
    // Drops what the insertion announced, so the hints read below come from the resize.
    listener.heard.clear();
    ASSERT_EQ(doc.SetCurrentNodeSize({0.03, 0.03, 0.003}), 1);
    const std::vector<uint32_t> hints = Hints();
    ASSERT_FALSE(hints.empty());
    // Masked, so other bits may be set in the last hint as well.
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
    // One generated component: the resistor model, the detailed network, every compact package
    // but the network, which makes nothing in that model.
    const TCase cases[] = {{kPackageResistorModel, false, true}, {kPackageResistorModel, true, true},
                           {kPackageDelphi, false, true},        {kPackageDelphi, true, false},
                           {kPackageBga, false, false},          {kPackageBga, true, true},
                           {kPackageDip, false, false},          {kPackageDip, true, true},
                           {kPackageQfp, false, false},          {kPackageQfp, true, true},
                           {kPackageTo, false, false},           {kPackageTo, true, true}};
    int32_t n = 0;
    for (const TCase& c : cases) {
        auto chip = MakePackage(c.type, c.compact);
        const QString name = QStringLiteral("Renamed %1").arg(++n);
        // Asked before the chip joins the tree: the answer rests on the package itself.
        EXPECT_EQ(Services().HasLocalTriad(*chip), c.triad) << c.type << " " << c.compact;
        Interior()->AddChild(chip);
        // Renaming acts on the current node, hence the selection.
        Select(chip.Get());
        ASSERT_EQ(doc.RenameCurrentNode(name), 1);
        EXPECT_EQ(chip->GetName(), name);
        // The count is checked first because the compact network has no child to ask for.
        const bool named = chip->GetChildCount() > 0 && chip->GetChildAt(0)->GetName() == chip->GetName();
        EXPECT_EQ(named, c.triad) << c.type << " " << c.compact;
        EXPECT_EQ(IsResistorModelPackage(*chip), c.type == kPackageResistorModel);
    }
    EXPECT_FALSE(Services().HasLocalTriad(*Interior()));
}

TEST_F(PackageCommands, PastedPackagesAreBuiltAgainAndNewOnesTakeTheirDefaults)
{
    auto chip = fx::MakeRef<CChipObj>(kPackageBga);
    // Changes the layout without a rebuild; RebuildPasted() must keep the 9 and build from it,
    // while PrepareNew() puts back the default 256.
    static_cast<CChipObjLayout_Bga*>(chip->GetLayoutForWrite())->ballCount = 9;
    Services().RebuildPasted(doc, *chip);
    EXPECT_EQ(chip->GetChildAt(6)->AsGroupObj()->GetChildCount(), 9);
    Services().PrepareNew(doc, *chip);
    EXPECT_EQ(chip->GetChildAt(6)->AsGroupObj()->GetChildCount(), 256);
}

TEST(PackageUpgrade, AnOldResistorModelPackageIsConvertedWithThePackagesSize)
{
    auto root = fx::MakeRef<CGroupObj>();
    auto chip = fx::MakeRef<CChipObj>(kPackageResistorModel);
    auto* layout = static_cast<CChipObjLayout_RES*>(chip->GetLayoutForWrite());
    layout->SetDefaults(nullptr);
    ASSERT_TRUE(layout->resistor);
    // Generation 0 marks the resistor as old; without it there would be no step up to generation 3
    // to see.
    layout->resistor->SetModelGeneration(0);
    layout->resistor->SetBodyConductivity(1.0);
    chip->Rebuild();
    root->AddChild(chip);
    TLoadTimeUpgradeContext context;
    context.packageRoot = root.Get();
    CLoadTimeUpgrade(context).RunResistorUpdater(root.Get());
    // Read from the layout's own resistor, since the updater changes that object in place.
    const CProps_RES& res = *layout->resistor;
    EXPECT_EQ(res.GetModelGeneration(), 3);
    EXPECT_DOUBLE_EQ(res.GetJunctionCaseResistance(), 0.9375);
    EXPECT_DOUBLE_EQ(res.GetJunctionBoardResistance(), 0.9375);
    EXPECT_NEAR(res.GetJunctionSideResistance(), 166.667, 1e-3);
}

TEST(PackageUpgrade, OnlyAResistorModelPackageHandsOutResistorProperties)
{
    ILoadTimeUpgradeServices* upgrade = TLoadTimeUpgradeSlot::Get();
    ASSERT_TRUE(upgrade);
    auto bga = fx::MakeRef<CChipObj>(kPackageBga);
    EXPECT_EQ(upgrade->GetPackageResistorProps(bga.Get()), nullptr);
    // Unlike in MakePackage(), no layout is set on this one.
    auto empty = fx::MakeRef<CChipObj>(kPackageTo);
    EXPECT_EQ(upgrade->GetPackageResistorProps(empty.Get()), nullptr);
    auto resistor = fx::MakeRef<CChipObj>(kPackageResistorModel);
    resistor->GetLayoutForWrite()->SetDefaults(nullptr);
    // Compares pointers: the upgrade gets the layout's resistor itself, so its changes reach the
    // package.
    EXPECT_EQ(upgrade->GetPackageResistorProps(resistor.Get()),
              static_cast<CChipObjLayout_RES*>(resistor->GetLayoutForWrite())->resistor.Get());
}
