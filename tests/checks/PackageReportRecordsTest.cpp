// The report records of the IC package layouts, full and brief, as text pairs against golden text.
#include "checks/CheckTestSupport.h"
#include "checks/ReportTestSupport.h"
#include "common/TestPrompt.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout_DEL.h"
#include "packages/ChipObjLayout_TO2.h"
#include "parametric/LayoutReportWriters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fxtest;

// Builds a chip for each package case, places it in a new document and collects its layout's full
// and brief reports under headings in one text. Some chips choose their layout by package type,
// others are given a layout object. The golden comparison comes after the loop, so adding or
// moving a case changes the expected text.
TEST(PackageReportRecords, EveryPackageLayoutFullAndBriefMatchesItsGoldenText)
{
    CCheckTestApp app;
    CTestPrompt prompt;
    const std::unique_ptr<CUnitsTable> units = MakeReportUnits();
    struct Case
    {
        const char* what;
        std::function<CChipObj*(CCheckDoc&)> make;
    };
    // The edit is optional and defaults to an empty function. It runs between ResetToDefaults and
    // Rebuild, so it changes default values and the rebuilt chip reflects them.
    const auto ofType = [](int32_t type, std::function<void(CChipObjLayout&)> edit = {}) {
        return [type, edit](CCheckDoc& d) {
            auto* chip = new CChipObj(type);
            chip->ResetToDefaults(&d);
            if (edit)
                edit(*chip->LayoutForWriteAs<CChipObjLayout>());
            chip->Rebuild();
            return chip;
        };
    };
    // The layout is created along with the case table and captured as a plain pointer. A second
    // run of the same builder would give two chips one layout; the loop runs each builder once.
    const auto withLayout = [](CChipObjLayout* layout) {
        return [layout](CCheckDoc& d) {
            auto* chip = new CChipObj(-1);
            // The layout is set first, so that ResetToDefaults works on the chip with this layout
            // in place.
            chip->SetLayout(layout);
            chip->ResetToDefaults(&d);
            return chip;
        };
    };
    const Case cases[] = {
        {"resistor model", ofType(kPackageResistorModel)},
        {"DELPHI model", withLayout(new CChipObjLayout_DEL)},
        {"BGA", ofType(kPackageBga)},
        {"DIP", ofType(kPackageDip)},
        {"QFP", ofType(kPackageQfp)},
        {"QFP in its compact model with typed resistances", ofType(kPackageQfp,
                                                                   [](CChipObjLayout& l) {
                                                                       l.model = CChipObjLayout::kCompactModel;
                                                                       l.compactModelType =
                                                                           CChipObjLayout::kCompactCustom2R;
                                                                       // The typed result goes in together with the compact
                                                                       // model and its type, all before the Rebuild in
                                                                       // ofType.
                                                                       l.compactModel.SetResult(4, 3);
                                                                   })},
        {"TO", withLayout(new CChipObjLayout_TO2)},
    };
    QByteArray text;
    for (const Case& c : cases) {
        CCheckDoc doc(app);
        CChipObj* chip = c.make(doc);
        chip->SetName("U");
        doc.Interior()->AddChild(fx::RefPtr<CNodeObj>(chip));
        doc.Changed();
        for (const bool brief : {false, true}) {
            const QString pairs =
                PairsOf(*units, [&](CReportWriter& w) { chip->GetLayout()->WriteReport({&w, chip, &doc}); }, brief);
            text += QByteArray("== ") + c.what + (brief ? " brief\n" : " full\n");
            text += pairs.split(u'|', Qt::SkipEmptyParts).join(u'\n').toUtf8();
            // Ends the last pair's line, and is left out when there are no pairs so that no blank
            // line follows the heading.
            if (!pairs.isEmpty())
                text += '\n';
        }
    }
    ExpectGolden(text, "package-records.txt");
}
