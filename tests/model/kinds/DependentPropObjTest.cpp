// Probe-bound values: assignment and comparison with their probes, the probes' paths and validity
// against the active document, binding the names of older files, and both archive forms.
#include "model/kinds/DependentPropObj.h"

#include "model/services/DocFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/PieceLinearFunc.h"

#include "common/DamagedInputs.h"

#include "common/ArchiveBytes.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace {

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Hex(actual), Hex(expected))

// Creates a node of type T with the given name. The names matter because the probe paths in these
// tests are built from them.
template <class T>
fx::RefPtr<T> Named(const char* name)
{
    auto node = fx::MakeRef<T>();
    node->SetName(QString::fromLatin1(name));
    return node;
}

// A package root A holding a group B holding a node C, a generated group G holding D, and a node
// E outside the package; the active document has A as package root and current container.
class ProbeBound : public testing::Test
{
protected:
    // After this, B, C, D and G are each held twice, by the fixture and by their parent, while E
    // is held by the fixture alone. The reference counts checked below start from these numbers.
    void SetUp() override
    {
        a = Named<CGroupObj>("A");
        b = Named<CGroupObj>("B");
        c = Named<CNodeObj>("C");
        g = Named<CGroupObj>("G");
        d = Named<CNodeObj>("D");
        e = Named<CNodeObj>("E");
        // The flag marks G as a generated group, which makes probe paths skip its name: D appears
        // as /D and not as /G/D.
        g->ModifyFlags(kNodeGenerated1, 0);
        b->AddChild(c);
        g->AddChild(d);
        a->AddChild(b);
        a->AddChild(g);
        doc.SetPackageRoot(a.Get());
        doc.SetCurrentContainer(a.Get());
        // The active document belongs to the whole process, not to the test, so the earlier one is
        // kept for TearDown.
        previous = CDocFacade::SetActive(&doc);
    }
    // Must run even when a test has set the active document to null. The fixture's document dies
    // with the fixture, and a pointer to it left active would reach into later tests.
    void TearDown() override { CDocFacade::SetActive(previous); }

    // A value in function mode with the constant 1.0 and a curve through (300, 1) and (400, 2). No
    // probes are set, and each call creates a new curve.
    CDependentPropObjImpl FunctionValue()
    {
        CDependentPropObjImpl value(1.0);
        value.SetFunction(fx::MakeRef<CPieceLinearFunc>(std::initializer_list<TPoint2d>{{300, 1}, {400, 2}}).Get());
        return value;
    }

    fx::RefPtr<CGroupObj> a, b, g;
    fx::RefPtr<CNodeObj> c, d, e;
    CDocFacade doc;
    CDocFacade* previous = nullptr;
};

} // namespace

TEST_F(ProbeBound, NewValueHasTheConstantAsExtraValueAndNoProbes)
{
    const CDependentPropObjImpl value(2.5);
    EXPECT_EQ(value.GetValue(), 2.5);
    EXPECT_EQ(value.GetExtraValue(), 2.5);
    EXPECT_EQ(value.GetMode(), 0);
    EXPECT_FALSE(value.IsFunction());
    EXPECT_EQ(value.GetNodeRef(0), nullptr);
    EXPECT_EQ(value.GetNodeRef(1), nullptr);
    EXPECT_FALSE(value.NeedsRebind());
}

TEST_F(ProbeBound, ProbesAreCountedAndReleased)
{
    {
        // The inner block ends the value's life, so the last check sees what its destructor
        // released. C goes from 2 to 4 with both probes, to 3 when probe 1 is cleared, and back to
        // 2 after the block.
        CDependentPropObjImpl value;
        value.SetNodeRef(0, c.Get());
        value.SetNodeRef(1, c.Get());
        // Probe indexes are 0 and 1. A set with 2 or -1 must neither fail nor take a reference,
        // which is why E's count stays at 1.
        value.SetNodeRef(2, e.Get()); // ignored
        value.SetNodeRef(-1, e.Get());
        EXPECT_EQ(c->GetRefCount(), 4); // the test, B and both probes
        EXPECT_EQ(e->GetRefCount(), 1);
        value.SetNodeRef(1, nullptr);
        EXPECT_EQ(c->GetRefCount(), 3);
    }
    EXPECT_EQ(c->GetRefCount(), 2);
}

TEST_F(ProbeBound, AssignTakesProbesExtraValueAndModeButNotNames)
{
    CDependentPropObjImpl source = FunctionValue();
    source.SetNodeRef(0, c.Get());
    source.SetNodeRef(1, d.Get());
    source.SetExtraValue(7.0);
    source.SetMode(2);
    // Starts with no probes, no curve and mode 0, so whatever the comparison finds equal must have
    // come through Assign.
    CDependentPropObjImpl target;
    target.Assign(source);
    EXPECT_TRUE(target.Compare(source));
    EXPECT_EQ(target.GetNodeRef(0), c.Get());
    EXPECT_NE(target.GetCurve(), source.GetCurve()); // curves are cloned, probes shared

    const CDependentPropObjImpl copy(source);
    EXPECT_TRUE(copy.Compare(source));

    // From a plain value only the plain part is taken.
    target.Assign(CDependentPropImpl(3.0));
    // The constant changes to 3.0, while the probes and mode 2 from the first assignment remain,
    // since a plain value has nothing to replace them with.
    EXPECT_EQ(target.GetValue(), 3.0);
    EXPECT_EQ(target.GetNodeRef(0), c.Get());
    EXPECT_EQ(target.GetMode(), 2);
}

TEST_F(ProbeBound, CompareNeedsTheSameProbesExtraValueAndMode)
{
    CDependentPropObjImpl base = FunctionValue();
    base.SetNodeRef(0, c.Get());
    struct Case
    {
        const char* what;
        // A plain function pointer suffices because the lambdas capture nothing. The node they
        // need is therefore passed in as an argument.
        void (*change)(CDependentPropObjImpl&, CNodeObj* other);
    };
    const Case cases[] = {
        {"mode", [](CDependentPropObjImpl& v, CNodeObj*) { v.SetMode(1); }},
        {"extra value", [](CDependentPropObjImpl& v, CNodeObj*) { v.SetExtraValue(2.0); }},
        {"probe 0", [](CDependentPropObjImpl& v, CNodeObj* other) { v.SetNodeRef(0, other); }},
        {"probe 1", [](CDependentPropObjImpl& v, CNodeObj* other) { v.SetNodeRef(1, other); }},
        {"constant", [](CDependentPropObjImpl& v, CNodeObj*) { v.SetConstant(5.0); }},
    };
    for (const Case& k : cases) {
        CDependentPropObjImpl other(base);
        // Confirms that the copy is equal before the change, so the inequality after it can be put
        // down to that one change. Both directions are then asked, because each object decides by
        // its own fields.
        EXPECT_TRUE(other.Compare(base)) << k.what;
        k.change(other, e.Get());
        EXPECT_FALSE(other.Compare(base)) << k.what;
        EXPECT_FALSE(base.Compare(other)) << k.what;
    }
    // A probe-bound value never equals a plain one, whichever is asked.
    const CDependentPropObjImpl probe(4.0);
    const CDependentPropImpl plain(4.0);
    EXPECT_FALSE(probe.Compare(plain));
    EXPECT_FALSE(plain.Compare(probe));
}

TEST_F(ProbeBound, NodeRefPathBelowTheCurrentContainer)
{
    // A path is built from the probe up to the current container, whose own name is left out. From
    // A, the node C gives /B/C; once B is the container, the same probe gives /C. An index other
    // than 0 or 1, an unset probe, a node outside the container or a missing document gives an
    // empty string.
    CDependentPropObjImpl value;
    value.SetNodeRef(0, c.Get());
    value.SetNodeRef(1, d.Get());
    EXPECT_EQ(value.GetNodeRefPath(0), QStringLiteral("/B/C"));
    EXPECT_EQ(value.GetNodeRefPath(1), QStringLiteral("/D")); // the generated group is left out
    EXPECT_EQ(value.GetNodeRefPath(2), QString());

    value.SetNodeRef(1, e.Get());
    EXPECT_EQ(value.GetNodeRefPath(1), QString()); // outside the container
    value.SetNodeRef(1, nullptr);
    EXPECT_EQ(value.GetNodeRefPath(1), QString());

    doc.SetCurrentContainer(b.Get());
    EXPECT_EQ(value.GetNodeRefPath(0), QStringLiteral("/C"));
    // The container is found through the active document, so without one the path is empty
    // although the probe is still set.
    CDocFacade::SetActive(nullptr);
    EXPECT_EQ(value.GetNodeRefPath(0), QString());
}

TEST_F(ProbeBound, NodeRefsValidity)
{
    struct Case
    {
        const char* what;
        bool function;
        CNodeObj* probe0;
        CNodeObj* probe1;
        int32_t mode;
        bool valid;
    };
    // Probes count in function mode alone, and probe 1 only in mode 0: the same outside node E is
    // refused there and accepted in mode 1. A probe has to lie below the package root, so the root
    // itself does not qualify.
    const Case cases[] = {
        {"constant mode", false, e.Get(), e.Get(), 0, true},
        {"inside", true, c.Get(), d.Get(), 0, true},
        {"unset probes", true, nullptr, nullptr, 0, true},
        {"probe 0 outside", true, e.Get(), nullptr, 0, false},
        {"probe 1 outside, mode 0", true, c.Get(), e.Get(), 0, false},
        {"probe 1 outside, mode 1", true, c.Get(), e.Get(), 1, true},
        {"probe 0 is the root itself", true, a.Get(), nullptr, 0, false},
    };
    for (const Case& k : cases) {
        CDependentPropObjImpl value = FunctionValue();
        value.UseFunction(k.function);
        value.SetNodeRef(0, k.probe0);
        value.SetNodeRef(1, k.probe1);
        value.SetMode(k.mode);
        EXPECT_EQ(value.AreNodeRefsValid(), k.valid) << k.what;
    }

    // This value has function mode and unset probes, which the table shows to be valid while a
    // root exists. The refusals below therefore come from the missing root and then from the
    // missing document.
    CDependentPropObjImpl value = FunctionValue();
    doc.SetPackageRoot(nullptr);
    EXPECT_FALSE(value.AreNodeRefsValid());
    CDocFacade::SetActive(nullptr);
    EXPECT_FALSE(value.AreNodeRefsValid());
    // Constant mode is decided before the document is looked at, so the value is valid even with
    // none active.
    value.UseFunction(false);
    EXPECT_TRUE(value.AreNodeRefsValid());
}

TEST_F(ProbeBound, CurrentFormIsExactWithoutProbes)
{
    // The extra value starts equal to the constant, so it is set to -1 here to show that it is
    // stored separately. The unusual mode -7 has to come back as it is, sign included.
    CDependentPropObjImpl value(3.0);
    value.SetExtraValue(-1.0);
    value.SetMode(-7);
    const QByteArray bytes = StoreBytes([&](CArchive& ar) { WriteDependentPropObj(ar, value); });
    // The first byte is 2, where older records begin with a flag of 0 or 1, so the reader can tell
    // the forms apart by it. Then come flag, constant, null references for the curve and both
    // probes, extra value and mode.
    EXPECT_BYTES(bytes, Bytes().u8(2).u8(0).f64(3.0).u16(0).u16(0).u16(0).f64(-1.0).i32(-7));
    LoadBytes(bytes, [&](CArchive& ar) {
        CDependentPropObjImpl read;
        ReadDependentPropObj(ar, read);
        EXPECT_TRUE(read.Compare(value));
        EXPECT_FALSE(read.NeedsRebind());
    });
}

TEST_F(ProbeBound, CurrentFormRestoresTheProbeNodes)
{
    CDependentPropObjImpl value = FunctionValue();
    value.SetNodeRef(0, c.Get());
    value.SetNodeRef(1, e.Get()); // not written before: stored whole here
    value.SetMode(1);
    const QByteArray bytes = StoreBytes([&](CArchive& ar) {
        // Writing the tree first makes the probe on C a reference to an object already in the
        // archive. Stored alone, C would be written whole and would load as a separate node
        // outside any tree.
        ar.WriteObject(a.Get());
        WriteDependentPropObj(ar, value);
    });
    LoadBytes(bytes, [&](CArchive& ar) {
        // The tree must be read before the value, in the order of writing, or the reference to C
        // would have nothing to point to.
        CNodeObj* root = ReadObjectOf<CNodeObj>(ar);
        const fx::RefPtr<CNodeObj> owner(root);
        CDependentPropObjImpl read;
        ReadDependentPropObj(ar, read);
        ASSERT_TRUE(root);
        // Compares pointers, not names: the probe must be the very node inside the loaded tree.
        EXPECT_EQ(read.GetNodeRef(0), FindNodeByPath(root, QStringLiteral("/B/C")));
        ASSERT_TRUE(read.GetNodeRef(1));
        EXPECT_EQ(read.GetNodeRef(1)->GetName(), QStringLiteral("E"));
        EXPECT_EQ(read.GetNodeRef(1)->GetRefCount(), 1); // only the probe holds it
        EXPECT_TRUE(read.IsFunction());
        EXPECT_EQ(read.GetMode(), 1);
    });
}

TEST_F(ProbeBound, OlderFormNamesTheProbesAndBindsThemLater)
{
    // The older form has no version byte. It holds flag, constant, curve, two probe paths, each
    // preceded by a length byte (4 for /B/C), then the extra value and the mode.
    const QByteArray bytes = Bytes()
                                 .u8(1)
                                 .f64(2.0)
                                 .newClass(0, "CPieceLinearFunc").i32(1).f64(300).f64(5)
                                 .u8(4).raw("/B/C")
                                 .u8(4).raw("/B/X")
                                 .f64(9.0)
                                 .i32(1);
    LoadBytes(bytes, [&](CArchive& ar) {
        CDependentPropObjImpl value;
        // Probe 1 is set beforehand to a node that the record does not name. After reading and
        // binding it must be gone, and not survive because /B/X was not found.
        value.SetNodeRef(1, e.Get());
        ReadDependentPropObj(ar, value);
        EXPECT_TRUE(value.IsFunction());
        EXPECT_EQ(value.GetValue(), 2.0);
        EXPECT_EQ(value.GetCurve()->GetCount(), 1);
        EXPECT_TRUE(value.NeedsRebind());
        EXPECT_EQ(value.GetNodeName(0), QStringLiteral("/B/C"));
        // Between reading and binding the value knows a name but no node, so the path, which is
        // built from the node, is still empty.
        EXPECT_EQ(value.GetNodeRefPath(0), QString());
        EXPECT_EQ(value.GetExtraValue(), 9.0);
        EXPECT_EQ(value.GetMode(), 1);

        // The names are looked up from the given root, whose own name is not part of them: /B/C
        // means the child C of A's child B.
        value.RebindNodeRefs(a.Get());
        EXPECT_EQ(value.GetNodeRef(0), c.Get());
        EXPECT_EQ(value.GetNodeRef(1), nullptr); // "/B/X" is not found
        EXPECT_EQ(value.GetNodeRefPath(0), QStringLiteral("/B/C"));
        // Still true after binding, so it tells that names were read and not that binding is
        // outstanding. A caller cannot use it to wait for completion.
        EXPECT_TRUE(value.NeedsRebind());
        EXPECT_TRUE(value.AreNodeRefsValid()); // an unset probe is not tested
    });

    // Without names read, binding changes nothing.
    CDependentPropObjImpl fresh;
    fresh.SetNodeRef(0, e.Get());
    fresh.RebindNodeRefs(a.Get());
    EXPECT_EQ(fresh.GetNodeRef(0), e.Get());
}

TEST_F(ProbeBound, DamagedRecordsFailWithACause)
{
    // Each record ends or goes wrong at a later field than a reader might check. In "no mode" the
    // extra value is complete and four bytes are missing; in the old form a length of 20 is
    // followed by two characters. The curve standing in a probe's place is a readable object of
    // the wrong class, hence badClass.
    const TDamagedInput inputs[] = {
        {"empty", QByteArray(), CArchiveException::endOfFile},
        {"version only", Bytes().u8(2), CArchiveException::endOfFile},
        {"no probes", Bytes().u8(2).u8(0).f64(1).u16(0), CArchiveException::endOfFile},
        {"probe of another class", Bytes().u8(2).u8(0).f64(1).u16(0).newClass(0, "CPieceLinearFunc").i32(0),
         CArchiveException::badClass},
        {"no mode", Bytes().u8(2).u8(0).f64(1).u16(0).u16(0).u16(0).f64(1), CArchiveException::endOfFile},
        {"old form, name past the end", Bytes().u8(0).f64(1).u16(0).u8(20).raw("/B"), CArchiveException::endOfFile},
    };
    ExpectLoadCauses(inputs, [](CArchive& ar) {
        CDependentPropObjImpl value;
        ReadDependentPropObj(ar, value);
    });
}
