// The report records of the parametric layouts, full and brief, as text pairs against golden text.
#include "checks/CheckTestSupport.h"
#include "checks/ReportTestSupport.h"
#include "common/TestPrompt.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/HollowBoxObj.h"
#include "parametric/LayoutReportWriters.h"
#include "parametric/RadialHeatSinkObj.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

TEST(LayoutReportRecords, EveryLayoutFullAndBriefMatchesItsGoldenText)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    const std::unique_ptr<CUnitsTable> units = MakeReportUnits();
    struct Case
    {
        const char* what;
        std::function<CParametricObj*(CCheckDoc&)> make;
    };
    const auto pinSink = [](int32_t finType, std::function<void(CHeatSinkPinsLayout&)> edit) {
        return [finType, edit](CCheckDoc& d) -> CParametricObj* {
            auto* sink = new CHeatSinkPinsObj;
            sink->SetFinType(finType);
            sink->ResetToDefaults(&d);
            if (edit)
                edit(*sink->GetPinsLayout());
            sink->Rebuild();
            return sink;
        };
    };
    const Case cases[] = {
        {"hollow box, open at the top",
         [](CCheckDoc& d) -> CParametricObj* {
             auto* box = new CHollowBoxObj;
             box->ResetToDefaults(&d);
             box->GetHollowBoxLayout()->sides = 0x1F;
             box->Rebuild();
             return box;
         }},
        {"plate fins, extruded", pinSink(0, {})},
        {"plate fins, bonded and tapered",
         pinSink(0,
                 [](CHeatSinkPinsLayout& l) {
                     l.construction = CHeatSinkPinsLayout::kBonded;
                     l.tapered = 1;
                 })},
        {"pins with an offset", pinSink(1, [](CHeatSinkPinsLayout& l) { l.offsetWidthwise = 0.002; })},
        {"radial",
         [](CCheckDoc& d) -> CParametricObj* {
             auto* sink = new CRadialHeatSinkObj;
             sink->ResetToDefaults(&d);
             return sink;
         }},
    };
    QByteArray text;
    for (const Case& c : cases) {
        CCheckDoc doc(app);
        CParametricObj* object = c.make(doc);
        object->SetName("P");
        doc.Interior()->AddChild(object);
        doc.Changed();
        for (const bool brief : {false, true}) {
            const QString pairs = PairsOf(
                *units, [&](CReportWriter& w) { object->GetLayout()->WriteReport({&w, object, &doc}); }, brief);
            text += QByteArray("== ") + c.what + (brief ? " brief\n" : " full\n");
            text += pairs.split(u'|', Qt::SkipEmptyParts).join(u'\n').toUtf8();
            if (!pairs.isEmpty())
                text += '\n';
        }
    }
    ExpectGolden(text, "layout-records.txt");
}
