// The report records of the parametric layouts, full and brief, as text pairs against golden text.
#include "checks/CheckTestSupport.h"
#include "checks/ReportTestSupport.h"
#include "common/TestPrompt.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "parametric/CompArrayObj.h"
#include "parametric/CrossflowFanObj.h"
#include "parametric/FanHubShroudObj.h"
#include "parametric/HeatSinkPinsObj.h"
#include "parametric/HollowBoxObj.h"
#include "parametric/LayoutReportWriters.h"
#include "parametric/LedObj.h"
#include "parametric/ObjArrayObj.h"
#include "parametric/RadialHeatSinkObj.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

// Builds one parametric object per case, hangs it under the interior of a fresh document and
// writes its layout's report twice, full and then brief. The application, the prompt and the units
// table serve the whole run. Headings and pairs are gathered in one byte array, which is compared
// with the golden text once, after the last case, so the order of the cases and their heading
// words are part of the expected output.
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
    // Returns a builder that runs later, from the case loop, so finType and edit are captured by
    // value. The fin type is set before ResetToDefaults, the edit works on the layout as the
    // defaults left it, and Rebuild comes last so that it sees the edited values.
    const auto pinSink = [](int32_t finType, std::function<void(CHeatSinkPinsLayout&)> edit) {
        return [finType, edit](CCheckDoc& d) -> CParametricObj* {
            auto* sink = new CHeatSinkPinsObj;
            sink->SetFinType(finType);
            sink->ResetToDefaults(&d);
            // The plain case passes {}, an empty std::function; calling that would throw
            // std::bad_function_call.
            if (edit)
                edit(*sink->LayoutForWriteAs<CHeatSinkPinsLayout>());
            sink->Rebuild();
            return sink;
        };
    };
    const Case cases[] = {
        {"hollow box, open at the top",
         [](CCheckDoc& d) -> CParametricObj* {
             auto* box = new CHollowBoxObj;
             box->ResetToDefaults(&d);
             // 0x1F sets bits 0 to 4 and leaves bit 5 clear, the value this case labels as open at
             // the top.
             box->LayoutForWriteAs<CHollowBoxLayout>()->sides = 0x1F;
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
        {"cross-flow fan",
         [](CCheckDoc& d) -> CParametricObj* {
             auto* fan = new CCrossflowFanObj;
             fan->ResetToDefaults(&d);
             return fan;
         }},
        {"axial fan with hub and shroud",
         [](CCheckDoc& d) -> CParametricObj* {
             auto* fan = new CFanHubShroudObj;
             fan->ResetToDefaults(&d);
             fan->LayoutForWriteAs<CFanHubShroudLayout>()->hubDiameter = 0.02;
             fan->LayoutForWriteAs<CFanHubShroudLayout>()->shroudDepth = 0.03;
             fan->Rebuild();
             return fan;
         }},
        {"components array of fans",
         [](CCheckDoc& d) -> CParametricObj* {
             auto* array = new CCompArrayObj;
             array->ResetToDefaults(&d);
             array->LayoutForWriteAs<CCompArrayLayout>()->props.Store(CreateModelProps(kKindFAN));
             array->LayoutForWriteAs<CCompArrayLayout>()->shape = 0;
             array->LayoutForWriteAs<CCompArrayLayout>()->elementSize = {0.05, 0.04, 0};
             array->Rebuild();
             return array;
         }},
        {"components array of blocks",
         [](CCheckDoc& d) -> CParametricObj* {
             auto* array = new CCompArrayObj;
             array->ResetToDefaults(&d);
             return array;
         }},
        {"objects array",
         [](CCheckDoc& d) -> CParametricObj* {
             // The temporary from CreateCompObj lives until the end of this statement, so the
             // pointer from Get() is good while the constructor runs.
             auto* array = new CObjArrayObj(CreateCompObj(kKindSBL, 1).Get());
             array->ResetToDefaults(&d);
             return array;
         }},
        {"LED with the case resistance",
         [](CCheckDoc& d) -> CParametricObj* {
             auto* led = new CLedObj;
             led->ResetToDefaults(&d);
             led->LayoutForWriteAs<CLedLayout>()->resistanceOption = 1;
             led->LayoutForWriteAs<CLedLayout>()->junctionCase = 12;
             led->Rebuild();
             return led;
         }},
    };
    QByteArray text;
    for (const Case& c : cases) {
        // A document per case, so no object of an earlier case stands beside the one being
        // reported.
        CCheckDoc doc(app);
        CParametricObj* object = c.make(doc);
        object->SetName("P");
        // The factory only hands the document to the object; it becomes part of the model here,
        // before Changed and before any report is written.
        doc.Interior()->AddChild(fx::RefPtr<CNodeObj>(object));
        doc.Changed();
        for (const bool brief : {false, true}) {
            const QString pairs = PairsOf(
                *units, [&](CReportWriter& w) { object->GetLayout()->WriteReport({&w, object, &doc}); }, brief);
            text += QByteArray("== ") + c.what + (brief ? " brief\n" : " full\n");
            // The pairs arrive separated by bars and leave one to a line, with empty parts
            // dropped: "a|b||c" becomes three lines.
            text += pairs.split(u'|', Qt::SkipEmptyParts).join(u'\n').toUtf8();
            // join puts no break after the last part, so one is added to keep the next heading on
            // its own line. A layout without pairs leaves just its heading.
            if (!pairs.isEmpty())
                text += '\n';
        }
    }
    ExpectGolden(text, "layout-records.txt");
}
