// The parametric batch study's stored data: rows with parameters of their own, cases, column
// widths against exact bytes, damaged records, and the rows and cases that leave with their
// nodes or with the parameter types their nodes stop offering.
#include "studies/OptCenter.h"
#include "studies/ParametrizationCenter.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "model/tree/NodeObj.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Compares the bytes as hex text, so a failure prints something readable.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// A node that offers every parameter type, or none.
class CTestNode : public CNodeObj
{
public:
    // The type is ignored: a test flips offers to make the node gain or lose every type at once.
    bool HasParam(int32_t) const override { return offers; }
    bool offers = true;
};

// Builds a case with one part and hands it to the caller, who passes it on to AddCase. State 1
// counts as selected and 0 does not. The node may be null.
COptCenterCase* CaseOf(CNodeObj* node, int32_t type, double value, int32_t state = 1)
{
    auto* c = new COptCenterCase;
    auto* part = new COptCenterCasePart;
    part->object = node;
    part->paramType = type;
    part->value = value;
    c->caseParts.emplace_back(part);
    c->state = state;
    return c;
}

// The hint bit that makes OnDocUpdate check its rows and cases again. It is written out here, so
// it has to agree with the value the study tests for.
constexpr uint32_t kHintProps = 0x800;

} // namespace

TEST(ParametrizationCenter, NewRowsOwnAParameterOfTheirOwn)
{
    CParametrizationCenter study;
    COptCaseInstance* first = study.InsertDefinition(-1);
    // Index 0 inserts in front of the first row, while -1 appends.
    COptCaseInstance* second = study.InsertDefinition(0);
    ASSERT_EQ(study.GetDefinitionCount(), 2);
    EXPECT_EQ(study.GetDefinition(0), second);
    EXPECT_EQ(first->GetObject(), nullptr);
    EXPECT_EQ(first->GetParamType(), -1);
    ASSERT_TRUE(first->GetParameter());
    EXPECT_NE(first->GetParameter(), second->GetParameter());
    // The row is the only holder of its parameter. One shared between rows would show a higher
    // count, and an edit to one row would change the other.
    EXPECT_EQ(first->GetParameter()->GetRefCount(), 1);
    study.RemoveDefinition(0);
    EXPECT_EQ(study.GetDefinition(0), first);

    // States 1, 0 and 1 leave two cases selected.
    study.AddCase(CaseOf(nullptr, 0, 1, 1));
    study.AddCase(CaseOf(nullptr, 0, 2, 0));
    study.AddCase(CaseOf(nullptr, 0, 3, 1));
    EXPECT_EQ(study.CountSelectedCases(), 2);
    study.ClearAll();
    EXPECT_EQ(study.GetDefinitionCount(), 0);
    EXPECT_EQ(study.GetCaseCount(), 0);
}

TEST(ParametrizationCenterArchive, RowsCasesAndColumnWidthsInOrder)
{
    CNodeObj node;
    CParametrizationCenter study;
    COptCaseInstance* row = study.InsertDefinition(-1);
    row->SetObject(&node);
    row->SetParamType(7);
    row->GetParameter()->AddValue(10);
    row->GetParameter()->AddValue(20);
    study.AddCase(CaseOf(&node, 7, 10));
    study.GetCase(0)->name = "Board-1.hqd";
    TIntArray widths;
    widths.Add(2880);
    widths.Add(1440);
    study.SetColumnWidths(widths);

    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        // Mapping the node first gives it index 1, so rows and parts store it as the reference 1
        // and not as an object of its own. The loader has to map it first too, or every later
        // index would shift.
        ar.MapObject(&node);
        ar.WriteObject(&study);
    });
    // Rows come first, then cases, then widths, each behind its count. The u16(1) in the row and
    // in the case part is the mapped node, the 7 after it the parameter type, and the 11 before
    // the name is its length.
    const Bytes expected = Bytes()
                               .newClass(0, "CParametrizationCenter")
                               .i32(1).newClass(0, "COptCaseInstance").u16(1).i32(7)
                               .newClass(0, "CCmdParameter").u8(0).i32(-1).i32(2).f64(10).f64(20).i32(0).i32(0).u8(0).i32(0)
                               .i32(1).newClass(3, "COptCenterCase")
                               .i32(1).newClass(0, "COptCenterCasePart").u16(1).i32(7).f64(10)
                               .i32(0).i32(1).u8(11).raw("Board-1.hqd").i32(0).f64(DBL_MAX).f64(0).i32(0)
                               .i32(2).i32(2880).i32(1440);
    EXPECT_BYTES(bytes, expected);

    std::unique_ptr<CParametrizationCenter> read;
    LoadBytes(bytes, [&](CArchive& ar) {
        ar.MapObject(&node);
        read.reset(ReadObjectOf<CParametrizationCenter>(ar));
    });
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetDefinitionCount(), 1);
    EXPECT_EQ(read->GetDefinition(0)->GetObject(), &node);
    ASSERT_TRUE(read->GetDefinition(0)->GetParameter());
    EXPECT_EQ(read->GetDefinition(0)->GetParameter()->GetValueCount(), 2);
    // Loading has to leave the row's own reference and no other; one too many would keep the
    // parameter alive after its row.
    EXPECT_EQ(read->GetDefinition(0)->GetParameter()->GetRefCount(), 1);
    ASSERT_EQ(read->GetCaseCount(), 1);
    EXPECT_EQ(read->GetCase(0)->name, "Board-1.hqd");
    EXPECT_EQ(read->GetColumnWidths().GetCount(), 2);
    EXPECT_EQ(read->GetColumnWidths()[0], 2880);
}

TEST(ParametrizationCenterArchive, DamagedStudiesFailWithTheirCause)
{
    const Bytes head = Bytes().newClass(0, "CParametrizationCenter");
    // A case with no parts, state 1 and an empty name, the shortest valid record the inputs below
    // can be built from.
    const Bytes emptyCase = Bytes().newClass(3, "COptCenterCase").i32(0).i32(0).i32(1).u8(0).i32(0).f64(0).f64(0).i32(0);
    const QByteArray good = Bytes(head).i32(0).i32(1).raw(emptyCase).i32(1).i32(100);
    // Each record goes wrong in one place. The index 4 in "case stored twice" is the first case:
    // the study's class and object take 1 and 2, the case's class and object 3 and 4. The huge
    // width count, 536870912, is expected to fail because the data ends, not because the number is
    // refused.
    const TDamagedInput cases[] = {
        {"newer schema", Bytes().newClass(1, "CParametrizationCenter"), CArchiveException::badSchema},
        {"negative row count", Bytes(head).i32(-3), CArchiveException::genericException},
        {"negative width count", Bytes(head).i32(0).i32(0).i32(-1), CArchiveException::genericException},
        {"huge width count", Bytes(head).i32(0).i32(0).i32(0x20000000), CArchiveException::endOfFile},
        {"case stored twice", Bytes(head).i32(0).i32(2).raw(emptyCase).u16(4), CArchiveException::genericException},
        {"null case", Bytes(head).i32(0).i32(1).u16(0), CArchiveException::genericException},
    };
    const auto read = [](CArchive& ar) { delete ReadObjectOf<CParametrizationCenter>(ar); };
    // A cause of -1 means that no exception was thrown. Without this check, a mistake in the
    // shared pieces could make the damaged inputs fail for the wrong reason.
    EXPECT_EQ(LoadCause(good, read), -1);
    ExpectLoadCauses(cases, read);
    ExpectEveryCutEndsEarly(good, read);

    // One case in both studies of one archive would be deleted by both.
    const QByteArray shared = Bytes()
                                  .newClass(6, "COptCenter").i32(0).i32(0).i32(1).i32(1)
                                  .i32(1).raw(emptyCase)
                                  .i32(0).i32(-1).f64(0).f64(0).i32(0).i32(1).f64(0.01).i32(5).f64(0.01)
                                  .newClass(0, "CParametrizationCenter").i32(0).i32(1).u16(4);
    // Here too the indexes 1 to 4 go to the first study's class and object and the case's class
    // and object, so the second study's u16(4) names a case that the first one already owns.
    EXPECT_EQ(LoadCause(shared,
                        [](CArchive& ar) {
                            // The first study has to stay alive during the second read, since it
                            // owns the case in question. It is freed when the exception leaves the
                            // lambda.
                            const std::unique_ptr<COptCenter> opt(ReadObjectOf<COptCenter>(ar));
                            delete ReadObjectOf<CParametrizationCenter>(ar);
                        }),
              CArchiveException::genericException);
}

TEST(ParametrizationCenter, RowsAndCasesFollowTheModel)
{
    // Declared before the nodes and so destroyed after them: the study still exists when the
    // remaining nodes go at the end of the test.
    CParametrizationCenter study;
    auto kept = fx::MakeRef<CTestNode>();
    auto doomed = fx::MakeRef<CTestNode>();
    study.InsertDefinition(-1)->SetObject(kept.Get());
    study.InsertDefinition(-1)->SetObject(doomed.Get());
    study.InsertDefinition(-1); // no object yet
    study.AddCase(CaseOf(kept.Get(), 0, 1));

    // A row does not keep its node alive. This drops the last reference, the node is destroyed and
    // its row goes with it.
    doomed.Reset();
    ASSERT_EQ(study.GetDefinitionCount(), 2);
    EXPECT_EQ(study.GetDefinition(0)->GetObject(), kept.Get());
    // The case names the kept node, yet it goes too: losing a row drops the cases, whatever they
    // refer to.
    EXPECT_EQ(study.GetCaseCount(), 0);

    // A node named only by a case part takes the cases, not the rows.
    auto partOnly = fx::MakeRef<CTestNode>();
    study.AddCase(CaseOf(partOnly.Get(), 0, 1));
    partOnly.Reset();
    EXPECT_EQ(study.GetCaseCount(), 0);
    EXPECT_EQ(study.GetDefinitionCount(), 2);

    // Property changes: a row whose node stops offering its type goes, and the cases with it.
    study.AddCase(CaseOf(kept.Get(), 0, 1));
    // The node still offers its type, so the hint alone removes nothing.
    study.OnDocUpdate(nullptr, kHintProps, 0, nullptr);
    EXPECT_EQ(study.GetCaseCount(), 1);
    kept->offers = false;
    // The node already offers nothing, but the row survives until a hint with the property bit
    // arrives.
    study.OnDocUpdate(nullptr, 0x1, 0, nullptr); // other hints change nothing
    EXPECT_EQ(study.GetDefinitionCount(), 2);
    study.OnDocUpdate(nullptr, kHintProps, 0, nullptr);
    EXPECT_EQ(study.GetDefinitionCount(), 1); // the row without an object stays
    EXPECT_EQ(study.GetCaseCount(), 0);

    auto other = fx::MakeRef<CTestNode>();
    other->offers = false;
    // No row names this node. A case part whose type is no longer offered is enough to clear the
    // cases.
    study.AddCase(CaseOf(other.Get(), 4, 1));
    study.OnDocUpdate(nullptr, kHintProps, 0, nullptr);
    EXPECT_EQ(study.GetCaseCount(), 0);
}
