// The network layout: one "Resistors Network" box carrying a copy of the links and powers, none
// in the compact model, its node names, equality over the links in order, and its archive.
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_DEL.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two nodes and a resistance per entry. The order matters: the stored bytes follow it, and
// swapping the first two entries makes two layouts unequal.
const std::vector<TResistorLink> kLinks = {{4, 5, 2.5}, {4, 1, 7}, {5, 6, 0.5}};

// Attaches the layout first, then runs the change, then rebuilds, so whatever the change sets
// shapes the children. A change made to the layout after the return does not reach the box until
// another rebuild.
fx::RefPtr<CChipObj> NetworkPackage(const std::function<void(CChipObjLayout_DEL&)>& change = {})
{
    auto chip = fx::MakeRef<CChipObj>(kPackageDelphi);
    chip->SetName(QStringLiteral("U9"));
    auto* layout = new CChipObjLayout_DEL;
    layout->SetDefaults(nullptr);
    layout->links = kLinks;
    layout->power.SetValue(3);
    chip->SetLayout(layout);
    // The default argument is an empty function, and calling one throws, so it has to be tested
    // first.
    if (change)
        change(*layout);
    chip->Rebuild();
    return chip;
}

} // namespace

TEST(DelLayout, TheNetworkBoxCarriesACopyOfTheLinksAndPowers)
{
    auto chip = NetworkPackage();
    const auto& layout = *static_cast<const CChipObjLayout_DEL*>(chip->GetLayout());
    ASSERT_EQ(chip->GetChildCount(), 1);
    const CCompObj* box = chip->GetChildAt(0)->AsCompObj();
    EXPECT_EQ(box->GetName(), "Resistors Network");
    EXPECT_EQ(box->GetShapeIndex(), kShapeBox);
    EXPECT_EQ(box->GetSize(), (TPoint3d{0.027, 0.027, 0.003}));
    EXPECT_EQ(box->GetFrame().translation, (TPoint3d{0, 0, 0}));
    EXPECT_TRUE(chip->HasFlags(CChipObjLayout_DEL::kNetworkPackageFlag));
    const auto* network = dynamic_cast<const CProps_RNT*>(box->GetProps());
    ASSERT_TRUE(network);
    EXPECT_EQ(network->GetLinks(), kLinks);
    EXPECT_EQ(network->GetPower().GetValue(), 3);
    EXPECT_FALSE(network->GetPowerFlag());
    // A copy: the layout's links stay the layout's.
    static_cast<CChipObjLayout_DEL*>(chip->GetLayoutForWrite())->links.clear();
    EXPECT_EQ(network->GetLinks().size(), 3u);
    EXPECT_EQ(layout.GetNodeNames(),
              (QStringList{QStringLiteral("-"), QStringLiteral("Bottom Outer"), QStringLiteral("Bottom Inner"),
                           QStringLiteral("Package Side"), QStringLiteral("Junction"), QStringLiteral("Top Outer"),
                           QStringLiteral("Top Inner")}));

    auto compact = NetworkPackage([](CChipObjLayout_DEL& l) { l.model = CChipObjLayout::kCompactModel; });
    EXPECT_EQ(compact->GetChildCount(), 0) << "the network is already compact";
}

TEST(DelLayout, DefaultsKeepTheLinksAndCopiesStartWithoutNodeNames)
{
    CChipObjLayout_DEL layout;
    // Construction leaves the width at zero but already fills the seven node names; the sizes,
    // temperature and body properties below come from SetDefaults.
    EXPECT_EQ(layout.width, 0.0);
    EXPECT_EQ(layout.GetNodeNames().size(), 7);
    layout.links = kLinks;
    layout.SetDefaults(nullptr);
    EXPECT_EQ(layout.links, kLinks);
    EXPECT_EQ(layout.width, 0.027);
    EXPECT_EQ(layout.initialTemperature, 293.15);
    EXPECT_EQ(layout.valueE, 0.9);
    EXPECT_EQ(CChipObjLayout::PartConductivity(layout.bodyProps.Get()), 398.085);
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(layout.GetMinimumSizes(x, y, z));
    // The floor on the thickness is three length tolerances, so it moves with the tolerance
    // instead of being a fixed figure.
    EXPECT_EQ(z, 3 * GetLengthTolerance());

    CChipObjLayout_DEL copy(layout);
    EXPECT_TRUE(copy.GetNodeNames().isEmpty());
    // A copy starts with an empty name list, so the names have to be asked for before they are
    // read; the call builds the same seven the original has.
    copy.EnsureNodeNames();
    EXPECT_EQ(copy.GetNodeNames(), layout.GetNodeNames());
    // The copy holds a body properties object of its own. The pointers differ and the layouts
    // still count as equal, so the comparison does not rest on the pointers.
    EXPECT_NE(copy.bodyProps.Get(), layout.bodyProps.Get());
    EXPECT_TRUE(copy.IsEqual(layout));

    // Equality runs over the links in order.
    copy.links = {kLinks[1], kLinks[0], kLinks[2]};
    EXPECT_FALSE(copy.IsEqual(layout));
    copy.links = kLinks;
    // The links are back in order by now, so the difference can come only from the node-bound
    // power.
    copy.temperaturePower.SetValue(1);
    EXPECT_FALSE(copy.IsEqual(layout));

    // The row gives its sizes in millimetres, so 35 becomes 0.035. Its links replace the old ones
    // rather than adding to them: three go, one is left.
    layout.SetFromLibraryRow(QStringLiteral("BGA-D"), 35, 30, 2.5, {{4, 3, 9}});
    EXPECT_EQ(layout.name, "BGA-D");
    EXPECT_DOUBLE_EQ(layout.width, 0.035);
    EXPECT_DOUBLE_EQ(layout.length, 0.03);
    EXPECT_EQ(layout.links, (std::vector<TResistorLink>{{4, 3, 9}}));

    // The row left the larger side at 35 mm. A limit of 0.035 does not clear it, one of 0.036
    // does.
    EXPECT_FALSE(layout.CanDisableRadiation(0.035));
    EXPECT_TRUE(layout.CanDisableRadiation(0.036));
}

namespace {

// Spells out the archive by hand, so reader and writer are checked against bytes that neither of
// them produced. The base layout's fields come first, then this layout's sizes, body properties,
// power and links. With schema 0 and no links the count is the very last field, which the patched
// inputs below depend on; schema 1 adds the node-bound power and the flag after the links.
Bytes DelBytes(unsigned schema, const std::vector<TResistorLink>& links, bool tablePower = false)
{
    Bytes b;
    b.newClass(schema, "CChipObjLayout_DEL").newClass(2, "CChipObjLayout").newClass(0, "CObjLayout");
    b.u8(0).f64(0.027).f64(0.027).f64(0.003).i32(0).i32(1).i32(0).i32(0).u8(0).f64(1).f64(1);
    b.f64(0.012).f64(0.012).f64(0.001).f64(0.001);
    b.u16(0); // no body properties
    b.f64(0.9).f64(293.15);
    b.u8(tablePower ? 1 : 0).f64(3).u16(0); // the power
    b.i32(int32_t(links.size()));
    for (const TResistorLink& link : links)
        b.i32(link.nodeA).i32(link.nodeB).f64(link.resistance);
    if (schema >= 1)
        b.u8(2).u8(0).f64(0).u16(0).u16(0).u16(0).f64(0).i32(0).u8(1); // node-bound power, flag
    return b;
}

} // namespace

TEST(DelArchive, SchemasAgainstExactBytes)
{
    auto layout = fx::MakeRef<CChipObjLayout_DEL>();
    layout->SetDefaults(nullptr);
    // The expected bytes carry a null body properties object, so the one made by SetDefaults has
    // to go before the two can match.
    layout->bodyProps.Reset();
    layout->links = kLinks;
    layout->power.SetValue(3);
    layout->powerFlag = 1;
    const QByteArray current = DelBytes(1, kLinks);
    EXPECT_EQ(Hex(WriteAll(layout.Get())), Hex(current));
    auto read = ReadAll<CChipObjLayout_DEL>(current);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsEqual(*layout));
    EXPECT_EQ(read->powerFlag, 1);

    // A count of 0 is an empty network followed at once by the node-bound power.
    auto empty = ReadAll<CChipObjLayout_DEL>(DelBytes(1, {}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->links.empty());
    EXPECT_EQ(empty->powerFlag, 1);

    // Schema 0: the node-bound power from the power's constant, the flag from its mode.
    auto old = ReadAll<CChipObjLayout_DEL>(DelBytes(0, kLinks));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->links, kLinks);
    EXPECT_EQ(old->temperaturePower.GetValue(), 3);
    EXPECT_EQ(old->powerFlag, 0);

    // Nothing follows the count in this form, so the last four bytes are the count itself, low
    // byte first: fb ff ff ff is -5.
    QByteArray bytes = DelBytes(0, {});
    // The count sits before the end: -5 links read as none.
    bytes.replace(bytes.size() - 4, 4, QByteArray::fromHex("fbffffff"));
    auto none = ReadAll<CChipObjLayout_DEL>(bytes);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->links.empty());

    // The same four bytes now hold 2147483647. At 16 stored bytes a link that announces about 34
    // GB, with no link data behind it.
    QByteArray huge = DelBytes(0, {});
    huge.replace(huge.size() - 4, 4, QByteArray::fromHex("ffffff7f"));
    const TDamagedInput inputs[] = {
        {"schema 2", Bytes().newClass(2, "CChipObjLayout_DEL"), CArchiveException::badSchema},
        {"base of another class", Bytes().newClass(1, "CChipObjLayout_DEL").newClass(0, "CObjLayout"),
         CArchiveException::badClass},
        // Ends early rather than asking for the memory first.
        {"a link count far past the bytes", huge, CArchiveException::endOfFile},
    };
    // Reads through the base type, so the class record at the start of the bytes decides which
    // layout is created.
    const auto readLayout = [](CArchive& ar) { fx::RefPtr<CObjLayout> o(ReadObjectOf<CObjLayout>(ar)); };
    ExpectLoadCauses(inputs, readLayout);
    ExpectEveryCutEndsEarly(current, readLayout);

    auto chip = NetworkPackage();
    const QByteArray first = WriteAll(chip.Get());
    auto again = ReadAll<CChipObj>(first);
    ASSERT_TRUE(again);
    EXPECT_TRUE(NodeTreesEqual(again.Get(), chip.Get()));
    // Writing the loaded package again has to give the same bytes, which would expose a stored
    // field that the tree comparison does not look at.
    EXPECT_EQ(Hex(WriteAll(again.Get())), Hex(first));
}
