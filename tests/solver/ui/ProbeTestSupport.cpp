/*
 * Builds the monitor data the probe tests run against, either as live objects in a document or as
 * archive bytes written by hand and read back through the real loader. Added probes get their look
 * through the same props accessor that tests use later. The history loader depends on numbering:
 * the probes are mapped before the read, and the bytes refer to them by those numbers.
 */
#include "ProbeTestSupport.h"

#include "common/ArchiveBytes.h"
#include "document/FernixDoc.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_FSR.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"
#include "platform/Archive.h"
#include "solver/MonitorData.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace fxtest {

CCompObj* AddMonitorProbe(CFernixDoc& doc, const QString& name, int32_t mask, uint32_t colour, int32_t style)
{
    fx::RefPtr<CCompObj> probe = CreateCompObj(kKindMPO, 1);
    probe->SetName(name);
    CProps_MPO& props = ProbeProps(probe.Get());
    props.SetMonitoredMask(mask);
    props.SetLineColour(colour);
    props.SetLineStyle(style);
    doc.GetPackageRoot()->AsPackageObj()->GetInterior()->AddChild(probe);
    // Put in without the edit protocol: the document's model data must learn of it.
    doc.ResetModelData();
    // The local reference ends here, so the raw pointer stays valid only while the document's tree
    // holds the probe.
    return probe.Get();
}

CProps_MPO& ProbeProps(CCompObj* probe)
{
    auto* props = dynamic_cast<CProps_MPO*>(probe->GetProps());
    EXPECT_NE(props, nullptr);
    // Stands in after a failed cast so the test can report and go on. It is shared between calls,
    // so values written to it stay.
    static CProps_MPO none;
    return props ? *props : none;
}

std::vector<float> ProbeValues(std::initializer_list<TProbeValues> probes)
{
    std::vector<float> values;
    for (const TProbeValues& p : probes)
        values.insert(values.end(), {p.temperature, p.pressure, p.velocity});
    return values;
}

namespace {

Bytes& ProbeTriple(Bytes& b, float temperature)
{
    return b.i32(3).u32(std::bit_cast<uint32_t>(temperature)).u32(0).u32(0);
}

} // namespace

std::unique_ptr<CMonitorData> LoadMixedKindHistory(CCompObj* p1, CCompObj* p2)
{
    // Objects 1-4 are the mapped probes; the data takes 5 and 6, the steady log 7 to 9 (its base
    // class 9) and the transient log 10 and 11.
    Bytes b = Bytes().newClass(5, "CMonitorData");
    b.u8(0).f64(0.0).i32(2);
    // Two probes are listed, but the records below carry one triple, which leaves p2 without
    // values.
    b.newClass(3, "CIterationLogSteady").newClass(3, "CIterationLogBase").u8(1).u8(1).i32(500).f64(0.001).i32(2);
    for (int i = 0; i < 2; ++i) {
        ProbeTriple(b.i32(i + 1).f64(0.5), 300.0f + static_cast<float>(i));
        b.f64(0.5).f64(0.5).f64(0.5).f64(0.5).f64(0.5);
    }
    b.f64(0.004);
    // The tag 0x8000 | 9 refers back to the base class already written as number 9, so its name is
    // not repeated.
    b.newClass(3, "CIterationLogTransient").u16(0x8000 | 9).u8(1).u8(1).f64(20.0).i32(2);
    for (int i = 0; i < 2; ++i)
        ProbeTriple(b.i32(i + 1).f64(1.0), 350.0f + static_cast<float>(i)).f64(0.5 * (i + 1));
    // Object numbers from the map, four for each run and in the same order as the paths below.
    b.i32(8).u16(1).u16(2).u16(3).u16(4).u16(1).u16(2).u16(3).u16(4);
    b.i32(8);
    for (int i = 0; i < 8; ++i)
        b.u8(1);
    b.i32(8);
    for (const char* path : {"/P1", "/P2", "Min", "Max", "/P1", "/P2", "Min", "Max"})
        b.u8(static_cast<unsigned>(std::strlen(path))).raw(path);
    b.u16(3).u16(4).i32(2).i32(4).i32(4);

    fx::RefPtr<CCompObj> minProbe = CreateCompObj(kKindMPO, 9);
    fx::RefPtr<CCompObj> maxProbe = CreateCompObj(kKindMPO, 9);
    minProbe->SetName(QStringLiteral("Min"));
    maxProbe->SetName(QStringLiteral("Max"));
    std::unique_ptr<CMonitorData> loaded;
    // The mapping order must be p1, p2, Min, Max, because it gives them the numbers 1 to 4.
    LoadBytes(b, [&](CArchive& ar) {
        for (const CObject* object : {static_cast<const CObject*>(p1), static_cast<const CObject*>(p2),
                                      static_cast<const CObject*>(minProbe.Get()),
                                      static_cast<const CObject*>(maxProbe.Get())})
            ar.MapObject(object);
        loaded.reset(ReadObjectOf<CMonitorData>(ar));
    });
    return loaded;
}

} // namespace fxtest
