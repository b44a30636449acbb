// Every cut of a drawing with each kind of entity the model import reads, and seeded random
// damage of it, by each of the three methods: read into records, or refused with where the damage
// is; never a crash, a hang or a box that is not finite (the sanitizer build runs this).
#include "exchange/DxfReader.h"

#include "common/RandomDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Each entity here reaches in at least two axes, so the Entities method makes a record of all
// four. The circle carries a tilted extrusion (0, 1, 1), the arc a thickness of 2, and $EXTMIN at
// -5 brings in the shift, so damage can reach those paths too.
const char kDrawing[] = "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n-5\n20\n-5\n30\n0\n0\nENDSEC\n"
                        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n"
                        "0\nLAYER\n2\nA\n70\n0\n62\n1\n6\nCONTINUOUS\n"
                        "0\nLAYER\n2\nB\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
                        "0\nSECTION\n2\nENTITIES\n"
                        "0\nLINE\n8\nA\n10\n0\n20\n0\n30\n0\n11\n10\n21\n5\n31\n0\n"
                        "0\nCIRCLE\n8\nB\n10\n3\n20\n3\n30\n1\n40\n2\n210\n0\n220\n1\n230\n1\n"
                        "0\nARC\n8\nA\n10\n0\n20\n0\n30\n0\n40\n4\n50\n30\n51\n300\n39\n2\n"
                        "0\n3DFACE\n8\nB\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0\n"
                        "0\nENDSEC\n0\nEOF\n";

bool IsFinite(const TPoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Accepts either outcome, but not a mixture: a result of 0 has to leave no records and say
// something in the failure.
void ExpectReadOrRefused(std::string_view text, const std::string& what)
{
    for (const int32_t method : {kDxfByLayer, kDxfByColor, kDxfByEntity}) {
        // Fresh for each method, so that nothing left by one read can satisfy or spoil the checks
        // of the next.
        std::vector<TDxfImportRecord> records;
        TDxfReadFailure failure;
        if (TDxfReader().ReadBytes(text, method, records, failure) == 0) {
            EXPECT_TRUE(records.empty()) << what;
            EXPECT_FALSE(failure.where.isEmpty() && failure.notice.isEmpty()) << what;
            continue;
        }
        for (const TDxfImportRecord& record : records) {
            // A record may carry an empty box, for example a layer with nothing drawn on it, so
            // only filled boxes have corners to check.
            if (!record.box.IsEmpty()) {
                EXPECT_TRUE(IsFinite(record.box.lo) && IsFinite(record.box.hi)) << what << " " << record.name;
            }
        }
    }
}

} // namespace

TEST(DxfModelDamage, CutAndDamagedDrawingsAreReadOrRefused)
{
    const std::string whole = kDrawing;
    {
        std::vector<TDxfImportRecord> records;
        TDxfReadFailure failure;
        // The undamaged drawing has to read first; otherwise every cut below could be refused for
        // the same unrelated reason and the test would still pass.
        ASSERT_EQ(TDxfReader().ReadBytes(whole, kDxfByEntity, records, failure), 1) << failure.where.toStdString();
        ASSERT_EQ(records.size(), 4u);
    }
    // Runs from the empty text (n = 0) to the text less its last character.
    for (size_t n = 0; n < whole.size(); ++n)
        ExpectReadOrRefused(std::string_view(whole).substr(0, n), "cut at " + std::to_string(n));
    CRandomDamage damage(76);
    const QByteArray bytes(kDrawing);
    for (int i = 0; i < 1000; ++i) {
        const QByteArray damaged = damage.Damage(bytes);
        ExpectReadOrRefused(std::string_view(damaged.constData(), static_cast<size_t>(damaged.size())),
                            "damaged copy " + std::to_string(i));
    }
}

TEST(DxfModelDamage, NumbersThatAreNotFiniteAreRefused)
{
    // The last is a well-formed number, but beyond the range of a double, so it overflows to
    // infinity.
    for (const char* number : {"nan", "inf", "-inf", "1e999"}) {
        std::string text = kDrawing;
        const std::string circle = "0\nCIRCLE\n8\nB\n10\n3\n";
        // Replaces the circle's centre x of 3. The fragment has to match kDrawing exactly: if it
        // were not found, replace would throw std::out_of_range.
        text.replace(text.find(circle), circle.size(), "0\nCIRCLE\n8\nB\n10\n" + std::string(number) + "\n");
        std::vector<TDxfImportRecord> records;
        TDxfReadFailure failure;
        EXPECT_EQ(TDxfReader().ReadBytes(text, kDxfByLayer, records, failure), 0) << number;
        EXPECT_FALSE(failure.where.isEmpty()) << number;
    }
}
