// The optimisation study's stored data: rows, parts and cases with every older schema, the study
// itself at schema 6 and 0-5, elements that a damaged file names twice, and the rows and cases
// that a destroyed node takes with it.
#include "studies/OptCenter.h"

#include "common/ArchiveBytes.h"
#include "common/DamagedInputs.h"
#include "model/tree/NodeObj.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

namespace {

// Both sides pass through Hex before the comparison, so a mismatch is reported as hex text, and
// the expected side can be a Bytes chain or a stored QByteArray.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// Writes after mapping the node as object 1, as the tree stored before a study would.
QByteArray StoreWithNode(const CNodeObj* node, const std::function<void(CArchive&)>& write)
{
    // The node has to be mapped before the callback runs. It then holds index 1, so a field that
    // points to it is stored as u16(1) and not as a full node record. The first class written
    // afterwards takes index 2 and its object index 3.
    return StoreBytes([&](CArchive& ar) {
        ar.MapObject(node);
        write(ar);
    });
}

// Reverses StoreWithNode. The node must be mapped at the same point as when storing, or a stored 1
// would not lead to it and each later index would be off by one.
void LoadWithNode(const QByteArray& bytes, CNodeObj* node, const std::function<void(CArchive&)>& read)
{
    LoadBytes(bytes, [&](CArchive& ar) {
        ar.MapObject(node);
        read(ar);
    });
}

template <class T>
std::unique_ptr<T> ReadWithNode(const QByteArray& bytes, CNodeObj* node)
{
    std::unique_ptr<T> read;
    // The raw pointer goes into the unique_ptr inside the callback, so the object outlives the
    // archive and the caller owns it.
    LoadWithNode(bytes, node, [&](CArchive& ar) { read.reset(ReadObjectOf<T>(ar)); });
    return read;
}

// The study's fields after the lists, as schema 6 stores them.
struct Settings
{
    // The initial values are those of a new study, which NewStudyHasItsDefaults relies on. The
    // tests fill this struct by position, so the field order must stay as it is: {0, 0} sets
    // mapStale and details and leaves the rest at these defaults.
    int32_t mapStale = 1, details = 1, bestCase = -1;
    double bestObjective = DBL_MAX, bestPenalty = DBL_MAX;
    int32_t method = 0, fixCloseLines = 1;
    double unconverged = 0.01;
    int32_t casesPerParameter = 5;
    double searchPrecision = 0.01;
};

// Doubles are compared exactly. That works because they are stored as full 64-bit values and never
// computed on the way.
void ExpectSettings(const COptCenter& c, const Settings& s)
{
    EXPECT_EQ(c.GetMapStale(), s.mapStale);
    EXPECT_EQ(c.GetDetailsShown(), s.details);
    EXPECT_EQ(c.GetBestCase(), s.bestCase);
    EXPECT_EQ(c.GetBestObjective(), s.bestObjective);
    EXPECT_EQ(c.GetBestPenalty(), s.bestPenalty);
    EXPECT_EQ(c.GetMethod(), s.method);
    EXPECT_EQ(c.GetFixCloseLines(), s.fixCloseLines);
    EXPECT_EQ(c.GetUnconvergedPrecision(), s.unconverged);
    EXPECT_EQ(c.GetCasesPerParameter(), s.casesPerParameter);
    EXPECT_EQ(c.GetSearchPrecision(), s.searchPrecision);
}

// Returns a case with one part and no objective or constraint parts; the caller hands it to
// AddCase. The part only points to the node and does not keep it alive, which the destroyed-node
// test depends on.
COptCenterCase* MakeCase(CNodeObj* node)
{
    auto* c = new COptCenterCase;
    auto* part = new COptCenterCasePart;
    part->object = node;
    part->paramType = 3;
    part->value = 0.02;
    c->caseParts.emplace_back(part);
    return c;
}

} // namespace

TEST(OptCenter, NewStudyHasItsDefaults)
{
    const COptCenter study;
    ExpectSettings(study, Settings{});
    EXPECT_EQ(study.GetCaseInstanceCount(), 0);
    EXPECT_EQ(study.GetCaseCount(), 0);
    // The stale flag starts at 1, so a study with no cases still does not count as up to date.
    EXPECT_FALSE(study.IsMapUpToDate());

    const COptCenterCase optCase;
    EXPECT_EQ(optCase.state, kCaseWaiting);
    EXPECT_EQ(optCase.total, DBL_MAX);
    EXPECT_EQ(optCase.penalty, 0.0);
    EXPECT_TRUE(optCase.name.isEmpty());
    const COptCenterFuncPart func;
    EXPECT_EQ(func.result, -DBL_MAX);
    EXPECT_EQ(func.weight, 1.0);
    EXPECT_EQ(func.scale, 1.0);
    // The two defaults differ: a case's constraint part starts at kRelationEqual, but a constraint
    // row starts at kRelationAtMost, which the round-trip test sees stored as 0.
    EXPECT_EQ(COptCenterConstraintPart().relation, kRelationEqual);
    EXPECT_EQ(CConstraintInstance().GetRelation(), kRelationAtMost);
    EXPECT_EQ(CObjFuncInstance().GetWeight(), 1.0);
    EXPECT_EQ(COptCaseInstance().GetParamType(), -1);
}

// The model row matters only when inserting at a position. A case row then copies parameter and
// parameter type, while an objective row copies the kind but not the weight.
TEST(OptCenter, RowsInsertedFromAModelRowTakeItsParameterOrKind)
{
    COptCenter study;
    // A new study is already stale, so this first brings the map up to date. Otherwise the check
    // after the first insertion would pass even if inserting changed nothing.
    study.ClearCases();
    EXPECT_TRUE(study.IsMapUpToDate());
    auto parameter = fx::MakeRef<CCmdParameter>();
    COptCaseInstance* first = study.InsertCaseInstance(-1, nullptr);
    EXPECT_FALSE(study.IsMapUpToDate()); // every row change marks the map stale
    first->SetParameter(parameter.Get());
    first->SetParamType(7);
    // Index 0 puts the new row in front of its model, so the order is now second, first.
    COptCaseInstance* second = study.InsertCaseInstance(0, first);
    EXPECT_EQ(study.GetCaseInstance(0), second);
    EXPECT_EQ(second->GetParameter(), parameter.Get());
    EXPECT_EQ(second->GetParamType(), 7);
    // Three holders: the test's own pointer, the first row and the second row. Each row counts its
    // own reference to the parameter.
    EXPECT_EQ(parameter->GetRefCount(), 3);
    // Appending with a model row copies nothing.
    EXPECT_EQ(study.InsertCaseInstance(-1, first)->GetParameter(), nullptr);

    CObjFuncInstance* objective = study.InsertObjFuncInstance(-1, nullptr);
    objective->SetKind(4);
    objective->SetWeight(3.0);
    CObjFuncInstance* copy = study.InsertObjFuncInstance(0, objective);
    EXPECT_EQ(copy->GetKind(), 4);
    // The model's weight of 3.0 is not taken over; the copy keeps the default 1.0.
    EXPECT_EQ(copy->GetWeight(), 1.0);

    // Index 0 is the second row. Removing it releases one reference, 3 to 2, and moves the first
    // row back to the front.
    study.RemoveCaseInstance(0);
    EXPECT_EQ(parameter->GetRefCount(), 2);
    EXPECT_EQ(study.GetCaseInstance(0), first);
    // This removes the first row and the appended one. Only the first held the parameter, so the
    // count falls from 2 to 1, the test's own reference.
    study.RemoveAllCaseInstances();
    EXPECT_EQ(parameter->GetRefCount(), 1);
}

// Each object is stored, compared with hand-written bytes, read back and stored again. Changing
// the order or width of a field breaks the comparison with existing files' layout, even if reading
// and writing still agree with each other.
TEST(OptCenterArchive, RowsAndPartsStoreTheirFieldsInOrder)
{
    CNodeObj node;
    struct Case
    {
        const char* what;
        std::function<CObject*()> make;
        QByteArray bytes;
    };
    // Each record is a class tag with schema and name, then the object reference, then the fields.
    // The objective row gives 1 for the node, 2 for the kind, 1 for kSenseMaximize and 0.5 for the
    // weight.
    const Case cases[] = {
        {"objective row",
         [&] {
             auto* r = new CObjFuncInstance;
             r->SetObject(&node);
             r->SetKind(2);
             r->SetSense(kSenseMaximize);
             r->SetWeight(0.5);
             return r;
         },
         Bytes().newClass(1, "CObjFuncInstance").u16(1).i32(2).i32(1).f64(0.5)},
        {"constraint row",
         [&] {
             // No object is set here, so the reference is stored as 0, the null tag.
             auto* r = new CConstraintInstance;
             r->SetKind(6);
             r->SetRelation(kRelationAtLeast);
             r->SetLimit(101325);
             return r;
         },
         Bytes().newClass(0, "CConstraintInstance").u16(0).i32(6).i32(2).f64(101325)},
        {"case part",
         [&] {
             auto* p = new COptCenterCasePart;
             p->object = &node;
             p->paramType = 5;
             p->value = 0.25;
             return p;
         },
         Bytes().newClass(0, "COptCenterCasePart").u16(1).i32(5).f64(0.25)},
        {"objective part",
         [&] {
             // The stored order is not the order of assignment: result 350.5 comes straight after
             // the kind, before sense, weight and scale. Schema 0 ends at the result, and schema 1
             // appends the other three.
             auto* p = new COptCenterFuncPart;
             p->object = &node;
             p->kind = 1;
             p->sense = 1;
             p->weight = 2;
             p->scale = 293.15;
             p->result = 350.5;
             return p;
         },
         Bytes().newClass(1, "COptCenterFuncPart").u16(1).i32(1).f64(350.5).i32(1).f64(2).f64(293.15)},
        {"constraint part",
         [&] {
             // The value 355 is stored before the limit 360, and the relation comes last. Swapping
             // the two doubles would still load without an error, so only this byte comparison
             // shows it.
             auto* p = new COptCenterConstraintPart;
             p->object = &node;
             p->kind = 2;
             p->relation = 0;
             p->limit = 360;
             p->value = 355;
             return p;
         },
         Bytes().newClass(0, "COptCenterConstraintPart").u16(1).i32(2).f64(355).f64(360).i32(0)},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<CObject> object(c.make());
        const QByteArray bytes = StoreWithNode(&node, [&](CArchive& ar) { ar.WriteObject(object.get()); });
        EXPECT_BYTES(bytes, c.bytes) << c.what;
        std::unique_ptr<CObject> read;
        // A null class argument accepts an object of whatever class the record names, so one loop
        // serves all five kinds.
        LoadWithNode(bytes, &node, [&](CArchive& ar) { read.reset(ar.ReadObject(nullptr)); });
        ASSERT_TRUE(read) << c.what;
        // Storing the read object again checks its fields without a getter for each: a field lost
        // in reading would change these bytes.
        EXPECT_BYTES(StoreWithNode(&node, [&](CArchive& ar) { ar.WriteObject(read.get()); }), c.bytes) << c.what;
    }
}

TEST(OptCenterArchive, CaseDefinitionHoldsItsParameter)
{
    CNodeObj node;
    auto parameter = fx::MakeRef<CCmdParameter>();
    parameter->SetParamName("P");
    COptCaseInstance row;
    row.SetObject(&node);
    row.SetParamType(7);
    row.SetParameter(parameter.Get());
    // The parameter is written first, so the row needs only a reference to it. In the other order
    // the full parameter record would sit inside the row.
    const QByteArray bytes = StoreWithNode(&node, [&](CArchive& ar) {
        ar.WriteObject(parameter.Get());
        ar.WriteObject(&row);
    });
    // Storing the parameter alone gives its record without spelling out its fields, so this test
    // does not depend on the parameter's own layout.
    const QByteArray parameterRecord = StoreBytes([&](CArchive& ar) { ar.WriteObject(parameter.Get()); });
    // The parameter is class 2, object 3; the row refers back to it.
    EXPECT_BYTES(bytes, Bytes().raw(parameterRecord).newClass(0, "COptCaseInstance").u16(1).i32(7).u16(3));

    LoadWithNode(bytes, &node, [&](CArchive& ar) {
        const fx::RefPtr<CCmdParameter> p(ReadObjectOf<CCmdParameter>(ar));
        const std::unique_ptr<COptCaseInstance> r(ReadObjectOf<COptCaseInstance>(ar));
        EXPECT_EQ(r->GetObject(), &node);
        EXPECT_EQ(r->GetParamType(), 7);
        EXPECT_EQ(r->GetParameter(), p.Get());
        // One reference belongs to p and one to the row, so reading the row must add its own.
        EXPECT_EQ(p->GetRefCount(), 2);
    });
}

// Schema 0 of the objective row ends after the kind, and schema 0 of the objective part ends after
// the result. The fields beyond must keep their constructor values, and the reader must not try to
// read them.
TEST(OptCenterArchive, OlderRowAndPartSchemasGetTheirDefaults)
{
    CNodeObj node;
    const auto row = ReadWithNode<CObjFuncInstance>(Bytes().newClass(0, "CObjFuncInstance").u16(1).i32(3), &node);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetObject(), &node);
    EXPECT_EQ(row->GetKind(), 3);
    EXPECT_EQ(row->GetSense(), kSenseMinimize);
    EXPECT_EQ(row->GetWeight(), 1.0);

    const auto part = ReadWithNode<COptCenterFuncPart>(Bytes().newClass(0, "COptCenterFuncPart").u16(0).i32(8).f64(-4), &node);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->object, nullptr);
    EXPECT_EQ(part->kind, 8);
    EXPECT_EQ(part->result, -4.0);
    EXPECT_EQ(part->sense, 0);
    EXPECT_EQ(part->weight, 1.0);
    EXPECT_EQ(part->scale, 1.0);
}

TEST(OptCenterArchive, CaseOfEverySchema)
{
    CNodeObj node;
    // One part of each kind, as schema 3 stores them; the class and object indices follow the
    // mapped node (1) and the case's own tag (2, 3).
    const Bytes caseParts = Bytes().i32(1).newClass(0, "COptCenterCasePart").u16(1).i32(3).f64(0.02);
    // The node is 1, the case's class 2 and the case itself 3, so the u16(1) in these parts still
    // means the node.
    const Bytes funcParts = Bytes().i32(1).newClass(1, "COptCenterFuncPart").u16(1).i32(1).f64(300).i32(0).f64(1).f64(1);
    const Bytes constraintParts = Bytes().i32(1).newClass(0, "COptCenterConstraintPart").u16(1).i32(1).f64(2).f64(3).i32(1);
    struct Case
    {
        uint16_t schema;
        // The bytes that this schema stores after the state; the part lists and the state in front
        // are common to all four.
        QByteArray tail;
        const char* name;
        size_t constraints;
        double total, penalty;
        int32_t mapFlag;
    };
    // Each schema extends the one before: 0 ends at the state, 1 adds the name (length byte 3,
    // then C-1), 2 adds constraint parts, total and penalty, and 3 adds the map flag. A case
    // without a stored total keeps DBL_MAX.
    const Case cases[] = {
        {0, {}, "", 0, DBL_MAX, 0, 0},
        {1, Bytes().u8(3).raw("C-1"), "C-1", 0, DBL_MAX, 0, 0},
        {2, Bytes().u8(3).raw("C-1").raw(constraintParts).f64(12).f64(0.5), "C-1", 1, 12, 0.5, 0},
        {3, Bytes().u8(3).raw("C-1").raw(constraintParts).f64(12).f64(0.5).i32(1), "C-1", 1, 12, 0.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        const QByteArray bytes =
            Bytes().newClass(c.schema, "COptCenterCase").raw(caseParts).raw(funcParts).i32(kCaseSolved).raw(c.tail);
        const auto read = ReadWithNode<COptCenterCase>(bytes, &node);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->caseParts.size(), 1u);
        EXPECT_EQ(read->caseParts[0]->object, &node);
        EXPECT_EQ(read->caseParts[0]->value, 0.02);
        ASSERT_EQ(read->funcParts.size(), 1u);
        EXPECT_EQ(read->funcParts[0]->result, 300.0);
        EXPECT_EQ(read->state, kCaseSolved);
        EXPECT_EQ(read->name, c.name);
        EXPECT_EQ(read->constraintParts.size(), c.constraints);
        EXPECT_EQ(read->total, c.total);
        EXPECT_EQ(read->penalty, c.penalty);
        EXPECT_EQ(read->mapFlag, c.mapFlag);
        // Storing writes schema 3 whatever was read, so only that input can come back byte for
        // byte.
        if (c.schema == 3) {
            EXPECT_BYTES(StoreWithNode(&node, [&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
        }
    }
}

TEST(OptCenterArchive, StudyRoundTripsAtSchemaSix)
{
    // Declared before the study so that it is destroyed after it; the rows and the case part hold
    // plain pointers to this node.
    CNodeObj node;
    COptCenter study;
    COptCaseInstance* row = study.InsertCaseInstance(-1, nullptr);
    row->SetObject(&node);
    row->SetParamType(3);
    CConstraintInstance* constraint = study.InsertConstraintInstance(-1, nullptr);
    constraint->SetObject(&node);
    constraint->SetKind(2);
    study.AddCase(MakeCase(&node));
    // The flag is cleared after the rows are inserted, because each insertion marks the map stale
    // again. The values set from here on differ from the defaults, so a field that is not stored
    // or read shows up.
    study.SetMapStale(0);
    study.SetDetailsShown(0);
    study.SetBestCase(0, 1.5, 0.0);
    study.SetMethod(COptCenter::kOptimisationStudy);
    study.SetFixCloseLines(0);
    study.SetUnconvergedPrecision(0.05);
    study.SetCasesPerParameter(0);
    study.SetSearchPrecision(0.001);

    const QByteArray bytes = StoreWithNode(&node, [&](CArchive& ar) { ar.WriteObject(&study); });
    // The order is case rows, objective rows, stale flag, details flag, cases, constraint rows,
    // then best case with its objective and penalty, method, close-lines flag, unconverged
    // precision, cases per parameter and search precision. The two flags therefore sit between the
    // lists. Each list starts with its count, so the empty objective list is a single 0. The case
    // record ends with its own empty lists, state, name and totals.
    const QByteArray expected = Bytes()
                                    .newClass(6, "COptCenter")
                                    .i32(1).newClass(0, "COptCaseInstance").u16(1).i32(3).u16(0)
                                    .i32(0)
                                    .i32(0).i32(0)
                                    .i32(1).newClass(3, "COptCenterCase")
                                    .i32(1).newClass(0, "COptCenterCasePart").u16(1).i32(3).f64(0.02)
                                    .i32(0).i32(kCaseWaiting).u8(0).i32(0).f64(DBL_MAX).f64(0).i32(0)
                                    .i32(1).newClass(0, "CConstraintInstance").u16(1).i32(2).i32(0).f64(0)
                                    .i32(0).f64(1.5).f64(0).i32(1)
                                    .i32(0).f64(0.05)
                                    .i32(0).f64(0.001);
    EXPECT_BYTES(bytes, expected);

    const auto read = ReadWithNode<COptCenter>(bytes, &node);
    ASSERT_TRUE(read);
    ExpectSettings(*read, {0, 0, 0, 1.5, 0.0, 1, 0, 0.05, 0, 0.001});
    ASSERT_EQ(read->GetCaseInstanceCount(), 1);
    EXPECT_EQ(read->GetCaseInstance(0)->GetObject(), &node);
    EXPECT_EQ(read->GetCaseInstance(0)->GetParamType(), 3);
    EXPECT_EQ(read->GetObjFuncInstanceCount(), 0);
    ASSERT_EQ(read->GetConstraintInstanceCount(), 1);
    EXPECT_EQ(read->GetConstraintInstance(0)->GetKind(), 2);
    ASSERT_EQ(read->GetCaseCount(), 1);
    EXPECT_EQ(read->GetCase(0)->caseParts[0]->object, &node);
    EXPECT_BYTES(StoreWithNode(&node, [&](CArchive& ar) { ar.WriteObject(read.get()); }), bytes);
}

TEST(OptCenterArchive, OlderStudySchemasGetTheDefaultsOfWhatTheyLack)
{
    // One schema 3 case without parts or name, in state 1, with total 7, penalty 0 and map flag 1.
    const Bytes oneCase = Bytes().i32(1).newClass(3, "COptCenterCase").i32(0).i32(0).i32(1).u8(0).i32(0).f64(7).f64(0).i32(1);
    const Bytes best = Bytes().i32(0).i32(0).f64(7).f64(0).i32(1); // no constraints, best case 0, method 1
    struct Case
    {
        uint16_t schema;
        QByteArray tail;
        int cases;
        Settings expected;
    };
    // Each tail extends the one before: 1 adds the cases, 2 constraint rows, best case and method,
    // 3 the close-lines flag and unconverged precision, 4 the cases per parameter, 5 the search
    // precision. The integer 99 is read and dropped: if it were not skipped, schema 4 would give
    // 99 cases per parameter, not 8. Schema 6 no longer stores it.
    const Case cases[] = {
        {0, {}, 0, {0, 0}},
        {1, oneCase, 1, {0, 0}},
        {2, Bytes(oneCase).raw(best), 1, {0, 0, 0, 7, 0, 1}},
        {3, Bytes(oneCase).raw(best).i32(0).f64(0.1), 1, {0, 0, 0, 7, 0, 1, 0, 0.1}},
        // Schemas 4 and 5 keep one more integer in front of the cases per parameter.
        {4, Bytes(oneCase).raw(best).i32(0).f64(0.1).i32(99).i32(8), 1, {0, 0, 0, 7, 0, 1, 0, 0.1, 8}},
        {5, Bytes(oneCase).raw(best).i32(0).f64(0.1).i32(99).i32(8).f64(0.2), 1, {0, 0, 0, 7, 0, 1, 0, 0.1, 8, 0.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        // The four zeros are no case rows, no objective rows, map not stale and details hidden,
        // the part that every schema has.
        const QByteArray bytes = Bytes().newClass(c.schema, "COptCenter").i32(0).i32(0).i32(0).i32(0).raw(c.tail);
        std::unique_ptr<COptCenter> read;
        // Nothing in these bytes refers to a node, so none is mapped.
        LoadBytes(bytes, [&](CArchive& ar) { read.reset(ReadObjectOf<COptCenter>(ar)); });
        ASSERT_TRUE(read);
        ExpectSettings(*read, c.expected);
        EXPECT_EQ(read->GetCaseCount(), c.cases);
    }
}

TEST(OptCenterArchive, DamagedStudiesFailWithTheirCause)
{
    const Bytes head = Bytes().newClass(6, "COptCenter");
    const Bytes settings = Bytes().i32(-1).f64(DBL_MAX).f64(DBL_MAX).i32(0).i32(1).f64(0.01).i32(5).f64(0.01);
    const Bytes row = Bytes().newClass(0, "CConstraintInstance").u16(0).i32(0).i32(0).f64(0);
    // An undamaged study with a single constraint row. It is the control for the damaged inputs
    // and the source for the shortened ones. No node is mapped here, so the study's class is 1,
    // the study 2, the row's class 3 and the row 4.
    const QByteArray good = Bytes(head).i32(0).i32(0).i32(1).i32(1).i32(0).i32(1).raw(row).raw(settings);
    // The input ends where the damage is, so the cause shows how far reading got. A huge count is
    // not refused as such: reading goes on until the bytes run out. The tag 0x8001 announces
    // another object of class 1, COptCenter, where the row expects a node.
    const TDamagedInput cases[] = {
        {"negative row count", Bytes(head).i32(-1), CArchiveException::genericException},
        {"huge case count", Bytes(head).i32(0).i32(0).i32(1).i32(1).i32(0x7FFFFFFF), CArchiveException::endOfFile},
        {"null row", Bytes(head).i32(1).u16(0), CArchiveException::genericException},
        {"row of another class", Bytes(head).i32(1).raw(row), CArchiveException::badClass},
        // The constraint row is object 4; naming it again makes it owned twice.
        {"row stored twice", Bytes(head).i32(0).i32(0).i32(1).i32(1).i32(0).i32(2).raw(row).u16(4),
         CArchiveException::genericException},
        {"case stored twice",
         Bytes(head).i32(0).i32(0).i32(1).i32(1).i32(2).newClass(3, "COptCenterCase").i32(0).i32(0).i32(1).u8(0).i32(0)
             .f64(0).f64(0).i32(0).u16(4),
         CArchiveException::genericException},
        {"newer study schema", Bytes().newClass(7, "COptCenter"), CArchiveException::badSchema},
        {"newer case schema", Bytes(head).i32(0).i32(0).i32(1).i32(1).i32(1).newClass(4, "COptCenterCase"),
         CArchiveException::badSchema},
        {"part that is not a node", Bytes(head).i32(1).newClass(0, "COptCaseInstance").u16(0x8001),
         CArchiveException::badClass},
    };
    const auto read = [](CArchive& ar) { delete ReadObjectOf<COptCenter>(ar); };
    // -1 means that nothing was thrown. Without this check the damaged inputs could fail for a
    // reason that the good one shares.
    EXPECT_EQ(LoadCause(good, read), -1);
    ExpectLoadCauses(cases, read);
    ExpectEveryCutEndsEarly(good, read);
}

TEST(OptCenter, DestroyedNodeTakesItsRowsAndTheCasesButNotTheStaleFlag)
{
    COptCenter study;
    // Both nodes are declared after the study, so kept is destroyed while the study still exists
    // and its rows still name it.
    auto kept = fx::MakeRef<CNodeObj>();
    auto doomed = fx::MakeRef<CNodeObj>();
    study.InsertCaseInstance(-1, nullptr)->SetObject(kept.Get());
    study.InsertConstraintInstance(-1, nullptr)->SetObject(doomed.Get());
    study.InsertConstraintInstance(-1, nullptr)->SetObject(kept.Get());
    study.InsertObjFuncInstance(-1, nullptr)->SetObject(doomed.Get());
    study.AddCase(MakeCase(kept.Get()));
    // Cleared after the insertions, which set it to 1; otherwise the last check on the flag would
    // say nothing about the destroyed node.
    study.SetMapStale(0);

    doomed.Reset(); // the node announces its end to the application's listeners
    EXPECT_EQ(study.GetCaseInstanceCount(), 1);
    // The doomed row was at index 0, so the kept one has moved down to take its place.
    ASSERT_EQ(study.GetConstraintInstanceCount(), 1);
    EXPECT_EQ(study.GetConstraintInstance(0)->GetObject(), kept.Get());
    EXPECT_EQ(study.GetObjFuncInstanceCount(), 0);
    // The case goes although its only part names the kept node: losing a row's node clears the
    // whole case list.
    EXPECT_EQ(study.GetCaseCount(), 0);
    // Removal through a destroyed node leaves the flag as it was, unlike inserting a row.
    EXPECT_EQ(study.GetMapStale(), 0);

    // A node that only a case part still names (its row went earlier) clears the cases too, so
    // no part keeps a pointer to it.
    auto partOnly = fx::MakeRef<CNodeObj>();
    study.AddCase(MakeCase(partOnly.Get()));
    partOnly.Reset();
    EXPECT_EQ(study.GetCaseCount(), 0);
    // The row of the kept node stays, since clearing the cases does not touch the rows.
    EXPECT_EQ(study.GetCaseInstanceCount(), 1);

    // Other nodes change nothing.
    study.AddCase(MakeCase(kept.Get()));
    // This node is created and destroyed at once, and no row or part ever named it, so the case
    // must survive.
    fx::MakeRef<CNodeObj>().Reset();
    EXPECT_EQ(study.GetCaseCount(), 1);
}
