// The IC package object: its answers by package type, its sizes and size parameters, and its
// archive record.
#include "packages/ChipObj.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "common/ObjectBytes.h"
#include "document/NodeRoles.h"
#include "model/shapes/CompGeom.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A package layout of any type that counts its builds.
class CTypedChipLayout : public CChipObjLayout
{
public:
    // The defaults give 0.04 by 0.04 by 0.003, the sizes that the tests below expect before any
    // change.
    explicit CTypedChipLayout(int32_t type) : m_type(type) { SetDefaults(nullptr); }
    // The copy keeps the type and the build count. It must stay of this class, because LayoutOf
    // asks for exactly this type even after the package has cloned a shared layout.
    fx::RefPtr<CObjLayout> Clone() const override { return fx::MakeRef<CTypedChipLayout>(*this); }
    int32_t GetPackageType() const override { return m_type; }
    // Makes no parts, so a test can tell how often the package rebuilt without depending on any
    // real geometry.
    void Build(CParametricObj&) override { ++builds; }
    int32_t builds = 0;

private:
    int32_t m_type;
};

// The package starts without a usable type of its own and takes the one its layout reports, so any
// number can be tried, including those outside 0 to 5.
fx::RefPtr<CChipObj> PackageOfType(int32_t type)
{
    auto chip = fx::MakeRef<CChipObj>(-1);
    chip->SetLayout(new CTypedChipLayout(type));
    return chip;
}

// Works only for packages made by PackageOfType, since the result is followed without a check.
// Fetch it anew for each use: a write may give the package a different layout object.
CTypedChipLayout& LayoutOf(CChipObj& chip)
{
    return *chip.LayoutForWriteAs<CTypedChipLayout>();
}

} // namespace

TEST(ChipObj, AnswersByPackageType)
{
    for (int32_t type = 0; type <= 5; ++type) {
        auto chip = PackageOfType(type);
        EXPECT_EQ(chip->GetKindNameId(), GetPackageTypeNameId(type)) << type;
        EXPECT_EQ(chip->GetIconIndex(), 39);
        EXPECT_EQ(chip->GetEditKey(), 1606u);
        EXPECT_TRUE(chip->HasLiveLayout());
        EXPECT_TRUE(IsIcPackageNode(chip.Get()));
    }
    // Out of range, the package has no name at all, although GetPackageTypeNameId would fall back
    // to that of type 0.
    EXPECT_EQ(PackageOfType(-1)->GetKindNameId(), -1);
    EXPECT_EQ(PackageOfType(6)->GetKindNameId(), -1);
    CChipObj empty(kPackageDelphi);
    EXPECT_EQ(empty.GetLayout(), nullptr) << "DELPHI packages take their layout from the dialog";
    EXPECT_EQ(empty.GetKindNameId(), -1);
    EXPECT_EQ(empty.GetSize(), TPoint3d{});
    EXPECT_FALSE(empty.IsSizeValid(1, 1, 1));
    empty.SetSize(1, 1, 1); // nothing to size, nothing breaks
    EXPECT_EQ(CChipObj(kPackageTo).GetLayout(), nullptr);
}

TEST(ChipObj, SizeParametersAreOfferedForTheResistorModelAndRefuseBadValues)
{
    for (int32_t type = 0; type <= 5; ++type) {
        auto chip = PackageOfType(type);
        for (int32_t param = CChipObj::kParamWidth; param <= CChipObj::kParamThickness; ++param) {
            // Only type 0 offers the parameters, but reading them works for the other types too.
            EXPECT_EQ(chip->HasParam(param), type == 0) << type << " " << param;
            double value = 0;
            ASSERT_TRUE(chip->GetParam(param, value)) << "read for every type";
            const double expected[] = {0.04, 0.04, 0.003};
            // The table is indexed by the distance from kParamWidth, so the three parameters must
            // stay consecutive in the order width, length, thickness.
            EXPECT_EQ(value, expected[param - CChipObj::kParamWidth]);
        }
        // 0.01 is a valid width, so a refusal here is due to the type alone.
        EXPECT_EQ(chip->SetParam(CChipObj::kParamWidth, 0.01), type == 0) << type;
    }
    auto chip = PackageOfType(0);
    struct TCase
    {
        int32_t param;
        double value;
        bool taken;
    };
    // Positive and finite, yet below the minimum, so only the size check can refuse it.
    const double tiny = GetLengthTolerance() / 2;
    const TCase cases[] = {
        {CChipObj::kParamLength, 0.0, false},
        {CChipObj::kParamLength, -0.01, false},
        {CChipObj::kParamLength, std::numeric_limits<double>::quiet_NaN(), false},
        {CChipObj::kParamLength, std::numeric_limits<double>::infinity(), false},
        {CChipObj::kParamThickness, tiny, false}, // fails the size check: the old value returns
        {CChipObj::kParamLength, 0.02, true},
        {CChipObj::kParamThickness, 0.002, true},
    };
    // The cases share one package and build on each other: the length stays at 0.04 through four
    // refusals and then becomes 0.02.
    for (const TCase& c : cases) {
        double before = 0;
        chip->GetParam(c.param, before);
        const int32_t builds = LayoutOf(*chip).builds;
        EXPECT_EQ(chip->SetParam(c.param, c.value), c.taken) << c.param << " " << c.value;
        double after = 0;
        chip->GetParam(c.param, after);
        EXPECT_EQ(after, c.taken ? c.value : before);
        // An accepted value causes exactly one rebuild and a refused one causes none, even where
        // the old value had to be put back.
        EXPECT_EQ(LayoutOf(*chip).builds, builds + (c.taken ? 1 : 0));
    }
}

TEST(ChipObj, SetSizeIgnoresEachAxisBelowItsMinimumAndRebuilds)
{
    // Type 2 refuses SetParam, so this also shows that SetSize is not tied to the resistor model.
    auto chip = PackageOfType(2);
    const double tiny = GetLengthTolerance() / 2;
    // Only the width passes. The length below the minimum and the thickness that is not a number
    // keep 0.04 and 0.003, and the whole call rebuilds once.
    chip->SetSize(0.01, tiny, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(chip->GetSize(), (TPoint3d{0.01, 0.04, 0.003}));
    EXPECT_EQ(LayoutOf(*chip).builds, 1);
    // The arguments play no part in the answer: zeros pass while the layout's own sizes are good,
    // and ones fail once its thickness is too small.
    EXPECT_TRUE(chip->IsSizeValid(0, 0, 0));
    // Writing the field directly bypasses the check in SetSize, which would have ignored this
    // value.
    LayoutOf(*chip).thickness = tiny;
    EXPECT_FALSE(chip->IsSizeValid(1, 1, 1));
}

TEST(ChipObj, ASharedLayoutIsClonedBeforeASizeIsWritten)
{
    auto first = PackageOfType(0);
    auto second = fx::MakeRef<CChipObj>(-1);
    // Copying the properties makes both packages point at one layout object; no copy is made until
    // one of them writes.
    second->CopyPropsFrom(first.Get());
    ASSERT_EQ(second->GetLayout(), first->GetLayout()) << "packages of any type edit together";
    ASSERT_TRUE(second->SetParam(CChipObj::kParamWidth, 0.02));
    EXPECT_NE(second->GetLayout(), first->GetLayout());
    // Without the clone, the width set on the second package would have changed the first one as
    // well.
    EXPECT_EQ(first->GetSize().x, 0.04);
    EXPECT_EQ(second->GetSize().x, 0.02);
}

TEST(ChipObjArchive, ThePackageIsItsParametricPartBehindItsTag)
{
    auto chip = fx::MakeRef<CChipObj>(-1);
    chip->SetName(QStringLiteral("U1"));
    chip->SetLayout(new CChipObjLayout);
    const QByteArray bytes = WriteAll(chip.Get());
    // Only the two leading tags are spelled out here; the comparison after the second write covers
    // the rest of the record.
    ASSERT_TRUE(bytes.startsWith(Bytes().newClass(0, "CChipObj").newClass(5, "CParametricObj").bytes()));
    auto read = ReadAll<CChipObj>(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetName(), "U1");
    ASSERT_TRUE(read->GetChipLayout());
    EXPECT_TRUE(read->GetChipLayout()->IsEqual(*chip->GetChipLayout()));
    EXPECT_EQ(Hex(WriteAll(read.Get())), Hex(bytes));

    // The second input has an acceptable package tag, so it is the tag of the base part that must
    // be refused.
    const TDamagedInput inputs[] = {
        {"schema 1", Bytes().newClass(1, "CChipObj"), CArchiveException::badSchema},
        {"base of another class", Bytes().newClass(0, "CChipObj").newClass(0, "CGroupObj"),
         CArchiveException::badClass},
    };
    // Read as a plain node, so the class to create comes from the tag in the record.
    const auto readChip = [](CArchive& ar) { fx::RefPtr<CNodeObj> o(ReadObjectOf<CNodeObj>(ar)); };
    ExpectLoadCauses(inputs, readChip);
    ExpectEveryCutEndsEarly(bytes, readChip);
}
