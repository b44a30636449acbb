// Grid generation and insertion settings: defaults, presets, copying, and the archive forms of
// every schema.
#include "grid/GridGenSettings.h"
#include "grid/GridInsSettings.h"

#include "common/ArchiveBytes.h"
#include "common/ObjectBytes.h"
#include "common/DamagedInputs.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

namespace {

// A settings object unlike the defaults in every value.
fx::RefPtr<CGridGenSettings> Sample(bool isotropic)
{
    // With `isotropic` set, axes 1 and 2 repeat axis 0 and both isotropic flags equal the default
    // 1, so a test that needs every value to differ from the defaults passes false.
    auto s = fx::MakeRef<CGridGenSettings>();
    s->m_bAutomatic = 0;
    s->m_nMinCellsInChannels = 3;
    s->m_nMinCellsInSolids = 2;
    s->m_dMaxAspectRatio = 50.0;
    s->m_bAnchorToleranceIsotropic = isotropic ? 1 : 0;
    s->m_dAnchorTolerance[0] = 0.002;
    s->m_dAnchorTolerance[1] = isotropic ? 0.002 : 0.003;
    s->m_dAnchorTolerance[2] = isotropic ? 0.002 : 0.004;
    s->m_bDoNotJoinComponents = 1;
    s->m_bDistributionIsotropic = isotropic ? 1 : 0;
    s->m_distribution[0] = {1.5, 0.25, 0.75, 0.001};
    s->m_distribution[1] = isotropic ? s->m_distribution[0] : TGridAxisDistribution{1.25, 0.5, 0.5, 0.002};
    s->m_distribution[2] = isotropic ? s->m_distribution[0] : TGridAxisDistribution{1.75, 1.0, 0.0, 0.003};
    s->m_nSpareSwitch = 0;
    s->m_nPreset = 2;
    s->m_nZoneKind = 1;
    s->m_bStretchRatioDefault = 0;
    s->m_dMaxStretchRatio = 8.0;
    return s;
}

// Writes one axis as three doubles, or four when `fourth` is set: 24 or 32 bytes. It returns the
// writer so that calls can nest, and the inner call then writes its axis first.
Bytes& Distribution(Bytes& b, const TGridAxisDistribution& d, bool fourth = true)
{
    b.f64(d.changeFactor).f64(d.cellSize).f64(d.sensitivity);
    return fourth ? b.f64(d.fourth) : b;
}

// Items 1 to 6 of every schema from 2 on, for the sample with non-isotropic values.
Bytes LeadingItems(const CGridGenSettings& s)
{
    // The two literal zeros below are the isotropic flags for tolerances and distributions.
    // Because they are zero, three tolerances and three distributions follow them, which makes 152
    // bytes in all.
    Bytes b;
    b.i32(s.m_bAutomatic).i32(s.m_nMinCellsInChannels).i32(s.m_nMinCellsInSolids).f64(s.m_dMaxAspectRatio);
    b.i32(0).f64(s.m_dAnchorTolerance[0]).f64(s.m_dAnchorTolerance[1]).f64(s.m_dAnchorTolerance[2]);
    b.i32(s.m_bDoNotJoinComponents).i32(0);
    for (const TGridAxisDistribution& d : s.m_distribution)
        Distribution(b, d);
    return b;
}

// Compares with exact equality, doubles too, since copying and archiving must not change a bit.
// The copy, Init and archive tests all rely on this list, so a setting left out of it would go
// unchecked in each of them.
void ExpectSameValues(const CGridGenSettings& a, const CGridGenSettings& b, const char* what)
{
    EXPECT_EQ(a.m_bAutomatic, b.m_bAutomatic) << what;
    EXPECT_EQ(a.m_nMinCellsInChannels, b.m_nMinCellsInChannels) << what;
    EXPECT_EQ(a.m_nMinCellsInSolids, b.m_nMinCellsInSolids) << what;
    EXPECT_EQ(a.m_dMaxStretchRatio, b.m_dMaxStretchRatio) << what;
    EXPECT_EQ(a.m_bStretchRatioDefault, b.m_bStretchRatioDefault) << what;
    EXPECT_EQ(a.m_dMaxAspectRatio, b.m_dMaxAspectRatio) << what;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(a.m_distribution[axis], b.m_distribution[axis]) << what << " axis " << axis;
        EXPECT_EQ(a.m_dAnchorTolerance[axis], b.m_dAnchorTolerance[axis]) << what << " axis " << axis;
    }
    EXPECT_EQ(a.m_bDistributionIsotropic, b.m_bDistributionIsotropic) << what;
    EXPECT_EQ(a.m_bAnchorToleranceIsotropic, b.m_bAnchorToleranceIsotropic) << what;
    EXPECT_EQ(a.m_bDoNotJoinComponents, b.m_bDoNotJoinComponents) << what;
    EXPECT_EQ(a.m_nSpareSwitch, b.m_nSpareSwitch) << what;
    EXPECT_EQ(a.m_nPreset, b.m_nPreset) << what;
    EXPECT_EQ(a.m_nZoneKind, b.m_nZoneKind) << what;
}

} // namespace

TEST(GridGenSettings, DefaultsAndTheSharingZone)
{
    // The defaults are spelled out as numbers, so changing one fails here. The schema tests below
    // start their expected objects from the same defaults.
    const CGridGenSettings plain;
    EXPECT_EQ(plain.m_nMinCellsInChannels, 1);
    EXPECT_EQ(plain.m_nMinCellsInSolids, 1);
    EXPECT_EQ(plain.m_dMaxStretchRatio, 5.0);
    EXPECT_EQ(plain.m_bStretchRatioDefault, 1);
    EXPECT_EQ(plain.m_dMaxAspectRatio, 100.0);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(plain.m_distribution[axis], (TGridAxisDistribution{1.2, 0.4, 0.4, 0.0001}));
        EXPECT_EQ(plain.m_dAnchorTolerance[axis], 0.001);
    }
    EXPECT_EQ(plain.m_bDistributionIsotropic, 1);
    EXPECT_EQ(plain.m_bAnchorToleranceIsotropic, 1);
    EXPECT_EQ(plain.m_bDoNotJoinComponents, 0);
    EXPECT_EQ(plain.m_nSpareSwitch, 1);
    EXPECT_EQ(plain.m_nPreset, 1);
    EXPECT_EQ(plain.m_nZoneKind, CGridGenSettings::kZoneOrdinary);
    EXPECT_EQ(plain.m_bAutomatic, 1);

    CGridGenSettings sharing(true);
    EXPECT_EQ(sharing.m_nZoneKind, CGridGenSettings::kZoneSharing);
    // The sample differs from the defaults in every value, so a field that Init forgot to reset
    // would show up in the comparison.
    fx::RefPtr<CGridGenSettings> changed = Sample(false);
    changed->Init();
    ExpectSameValues(*changed, plain, "after Init");
}

// Presets 0, 1 and 2 give 0.75, 0.5 and 0.25, and the other numbers tried, 3 and 9, give 0. The
// same number goes into the sensitivity. Preset 1 thus gives 0.5, not the 0.4 of a new object that
// also carries preset number 1.
TEST(GridGenSettings, PresetsSetTheCellSizeOfEveryAxis)
{
    struct Case
    {
        int32_t preset;
        double cellSize;
    } cases[] = {{0, 0.75}, {1, 0.5}, {2, 0.25}, {3, 0.0}, {9, 0.0}};
    for (const Case& c : cases) {
        fx::RefPtr<CGridGenSettings> s = Sample(false);
        // The start must differ from the preset under test, because setting the current preset
        // again changes nothing. Case 2 therefore starts from 1 and the others from 2.
        s->m_nPreset = c.preset == 2 ? 1 : 2; // some other preset
        s->SetPreset(c.preset);
        EXPECT_EQ(s->m_nPreset, c.preset);
        // The sample starts manual and with separate axes, so both flags must have been switched
        // on by SetPreset itself.
        EXPECT_EQ(s->m_bAutomatic, 1) << c.preset;
        EXPECT_EQ(s->m_bDistributionIsotropic, 1) << c.preset;
        for (const TGridAxisDistribution& d : s->m_distribution) {
            EXPECT_EQ(d, (TGridAxisDistribution{1.2, c.cellSize, c.cellSize, 0.0001})) << c.preset;
        }
    }
    // The sample already has preset 2 but values that the preset would not give. They must
    // survive, as must its automatic switch at 0.
    fx::RefPtr<CGridGenSettings> same = Sample(false);
    const fx::RefPtr<CGridGenSettings> before = Sample(false);
    same->SetPreset(same->m_nPreset);
    ExpectSameValues(*same, *before, "the current preset, not even the automatic switch");
}

TEST(GridGenSettings, CopyingTakesEveryValueButTheSpareSwitch)
{
    const fx::RefPtr<CGridGenSettings> source = Sample(false);
    CGridGenSettings target;
    target.CopyValuesFrom(*source);
    // The source holds 0 here and a new object holds 1, so a 1 shows that the copy left the
    // target's own value. It is then levelled by hand so that the full comparison can check the
    // rest.
    EXPECT_EQ(target.m_nSpareSwitch, 1);
    target.m_nSpareSwitch = source->m_nSpareSwitch;
    ExpectSameValues(target, *source, "copy");
}

TEST(GridGenSettings, CurrentSchemaWritesExactBytesAndRoundTrips)
{
    for (bool isotropic : {true, false}) {
        const fx::RefPtr<CGridGenSettings> s = Sample(isotropic);
        Bytes b;
        b.newClass(8, "CGridGenSettings").i32(0).i32(3).i32(2).f64(50.0);
        // An isotropic flag of 1 is followed by the first axis only, a 0 by all three. The
        // distributions further down follow the same rule.
        b.i32(isotropic ? 1 : 0).f64(0.002);
        if (!isotropic)
            b.f64(0.003).f64(0.004);
        b.i32(1).i32(isotropic ? 1 : 0);
        Distribution(b, s->m_distribution[0]);
        if (!isotropic)
            Distribution(Distribution(b, s->m_distribution[1]), s->m_distribution[2]);
        // The tail is the spare switch, preset, zone kind, stretch ratio switch and stretch ratio.
        // The first three arrived with schemas 4, 5 and 6, the last two with schema 8.
        b.i32(0).i32(2).i32(1).i32(0).f64(8.0);
        EXPECT_EQ(Hex(WriteAll(s.Get())), Hex(b)) << isotropic;
        // The anchor tolerances take 12 bytes with the isotropic flag set, 28 without.
        const fx::RefPtr<CGridGenSettings> read = ReadAll<CGridGenSettings>(b);
        // In the isotropic case the stream holds one axis, yet all three are compared, so reading
        // has to fill axes 1 and 2 from the first.
        ExpectSameValues(*read, *s, isotropic ? "isotropic" : "per axis");
    }
}

TEST(GridGenSettings, SchemasTwoToSevenFillWhatTheyLack)
{
    const fx::RefPtr<CGridGenSettings> s = Sample(false);
    for (unsigned schema = 2; schema <= 7; ++schema) {
        Bytes b;
        b.newClass(schema, "CGridGenSettings").raw(LeadingItems(*s));
        // The reader has to step over these 8 bytes although it drops the value. Otherwise, from
        // schema 4 on, the switches that follow would be read from the wrong place.
        if (schema >= 3 && schema <= 6)
            b.f64(123.0); // a value these schemas stored and nothing reads
        if (schema >= 4)
            b.i32(7);
        if (schema >= 5)
            b.i32(2);
        if (schema >= 6)
            b.i32(1);
        const fx::RefPtr<CGridGenSettings> read = ReadAll<CGridGenSettings>(b);
        // Starts from what the leading items hold, then sets what each schema lacks. The fallbacks
        // are not all constructor defaults: a missing spare switch becomes 0 rather than 1, and a
        // missing preset becomes custom rather than 1.
        CGridGenSettings expected;
        expected.CopyValuesFrom(*s);
        expected.m_nSpareSwitch = schema >= 4 ? 7 : 0;
        expected.m_nPreset = schema >= 5 ? 2 : CGridGenSettings::kPresetCustom;
        expected.m_nZoneKind = schema >= 6 ? 1 : 0;
        expected.m_bStretchRatioDefault = 1;
        expected.m_dMaxStretchRatio = 5.0;
        expected.m_dMaxAspectRatio = 100.0; // whatever item 3 stored
        // The temporary string lives until the end of this full expression, so the pointer from
        // c_str stays valid during the call.
        ExpectSameValues(*read, expected, ("schema " + std::to_string(schema)).c_str());
    }
}

TEST(GridGenSettings, SchemasZeroAndOneKeepOnlyTheDistribution)
{
    struct Case
    {
        unsigned schema;
        // A stored 5 checks that any nonzero flag is read as 1.
        int32_t isotropic;
    } cases[] = {{0, 0}, {0, 5}, {1, 0}, {1, 1}};
    const TGridAxisDistribution stored[3] = {{1.1, 0.1, 0.2, 0.3}, {1.3, 0.4, 0.5, 0.6}, {1.7, 0.7, 0.8, 0.9}};
    for (const Case& c : cases) {
        Bytes b;
        b.newClass(c.schema, "CGridGenSettings").i32(c.isotropic);
        // All three axes are stored even when the flag is set, unlike in schema 8. Schema 0 has
        // three doubles per axis and schema 1 has four.
        for (const TGridAxisDistribution& d : stored)
            Distribution(b, d, c.schema == 1);
        const fx::RefPtr<CGridGenSettings> read = ReadAll<CGridGenSettings>(b);
        CGridGenSettings expected;
        expected.m_bAutomatic = 0;
        expected.m_nSpareSwitch = 0;
        expected.m_nPreset = CGridGenSettings::kPresetCustom;
        expected.m_bDistributionIsotropic = c.isotropic != 0 ? 1 : 0;
        for (int axis = 0; axis < 3; ++axis) {
            // With the flag set, each axis takes the first stored one. Case {0, 5} therefore
            // expects {1.1, 0.1, 0.2, 0.0001} on all three, the last number being the default that
            // schema 0 does not store.
            expected.m_distribution[axis] = stored[c.isotropic != 0 ? 0 : axis];
            if (c.schema == 0)
                expected.m_distribution[axis].fourth = 0.0001;
        }
        ExpectSameValues(*read, expected, ("schema " + std::to_string(c.schema)).c_str());
    }
}

TEST(GridInsSettings, EverySchemaHasTheSameFields)
{
    CGridInsSettings s;
    EXPECT_EQ(s.m_nDistribution, CGridInsSettings::kSymmetric);
    EXPECT_EQ(s.m_nLines, 1);
    EXPECT_EQ(s.m_dRatio, 1.0);
    s.m_nDistribution = CGridInsSettings::kContraction;
    s.m_nLines = 4;
    s.m_dRatio = 1.5;
    Bytes b;
    b.newClass(1, "CGridInsSettings").i32(2).i32(4).f64(1.5);
    EXPECT_EQ(Hex(WriteAll(&s)), Hex(b));
    // Both schemas share one layout and differ only in the number in the class header, so the same
    // body must load under either.
    for (unsigned schema : {0u, 1u}) {
        Bytes old;
        old.newClass(schema, "CGridInsSettings").i32(2).i32(4).f64(1.5);
        const fx::RefPtr<CGridInsSettings> read = ReadAll<CGridInsSettings>(old);
        EXPECT_EQ(read->m_nDistribution, 2) << schema;
        EXPECT_EQ(read->m_nLines, 4) << schema;
        EXPECT_EQ(read->m_dRatio, 1.5) << schema;
    }
}

TEST(GridSettingsArchive, DamagedInputsGiveClearErrors)
{
    const QByteArray current = WriteAll(Sample(false).Get());
    Bytes schema9;
    // The first 22 bytes are the class header: 6 bytes and the 16 letters of the name. Only the
    // header is replaced and the body stays valid, so the schema number is the sole reason to
    // refuse.
    schema9.newClass(9, "CGridGenSettings").raw(current.mid(22));
    Bytes isoTruncated;
    isoTruncated.newClass(0, "CGridGenSettings").i32(1).f64(1.2).f64(0.4);
    Bytes ins2;
    ins2.newClass(2, "CGridInsSettings").i32(0).i32(1).f64(1.0);
    Bytes insShort;
    insShort.newClass(1, "CGridInsSettings").i32(0).i32(1);
    // The full stream has 198 bytes. The distributions begin at byte 78, so a cut at 80 falls 2
    // bytes into the first one. Dropping 3 bytes from the end leaves 5 of the 8 that the stretch
    // ratio needs.
    const TDamagedInput inputs[] = {
        {"settings truncated in the distribution", current.left(80), CArchiveException::endOfFile},
        {"settings truncated in the stretch ratio", current.chopped(3), CArchiveException::endOfFile},
        {"settings of a newer schema", schema9, CArchiveException::badSchema},
        {"oldest settings truncated", isoTruncated, CArchiveException::endOfFile},
        {"insertion settings of a newer schema", ins2, CArchiveException::badSchema},
        {"insertion settings without their ratio", insShort, CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) { fx::RefPtr<CObjBase> discard(ReadObjectOf<CObjBase>(ar)); });
}
