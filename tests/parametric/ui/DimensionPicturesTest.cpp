// The drawings of the dimensions that the blower, cross-flow fan and heat sink dialogs show
// beside their lengths: each one is there, drawn, with the outline and the blue dimension lines.
#include "ParametricDialogTestSupport.h"

#include "parametric/ParametricServices.h"
#include "parametric/ui/BlowerObjDlg.h"
#include "parametric/ui/CrossflowFanDlg.h"
#include "parametric/ui/HeatSinkDlgs.h"
#include "platform/CommandIds.h"

#include <QtGui/QImage>
#include <QtWidgets/QLabel>

#include <functional>

using namespace fxtest;

namespace {

// Adds nothing to the base fixture; it only gives the tests their suite name.
class DimensionPictures : public ParametricDialogTest
{
};

TEST_F(DimensionPictures, EachDialogShowsItsDrawing)
{
    using Options = CPropPanelHeatSinkPlateOptions;
    struct TCase
    {
        const char* name;
        uint32_t command;
        // Finds the window that has the picture, which may be a panel inside the dialog and not
        // the dialog itself.
        std::function<CDialogBase&(CPropDlgBase&)> holder;
        int picture;
    };
    // For the blower, whose drawing lies directly on the dialog.
    const auto self = [](CPropDlgBase& d) -> CDialogBase& { return d; };
    // The pin fin heat sink appears twice because its options panel has two drawings, and each is
    // checked on its own.
    const TCase cases[] = {
        {"blower", ID_INSERT_BLOWER_FAN, self, CBlowerObjDlg::kDimensionsPicture},
        {"cross-flow fan", ID_INSERT_CROSS_FLOW_FAN,
         [](CPropDlgBase& d) -> CDialogBase& { return dynamic_cast<CCrossflowFanDlg&>(d).GetInletsPanel(); },
         CPropPanelCrossflowFanInlets::kPicture},
        {"plate margins", ID_INSERT_PLATE_FIN_HEAT_SINK,
         [](CPropDlgBase& d) -> CDialogBase& { return dynamic_cast<CPlateFinHeatSinkDlg&>(d).GetMarginsPanel(); },
         Options::kMarginsPicture},
        {"pin margins", ID_INSERT_PIN_FIN_HEAT_SINK,
         [](CPropDlgBase& d) -> CDialogBase& { return dynamic_cast<CPinFinHeatSinkDlg&>(d).GetOptionsPanel(); },
         Options::kPinMarginsPicture},
        {"pin offsets", ID_INSERT_PIN_FIN_HEAT_SINK,
         [](CPropDlgBase& d) -> CDialogBase& { return dynamic_cast<CPinFinHeatSinkDlg&>(d).GetOptionsPanel(); },
         Options::kOffsetsPicture},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case inserts its own object and opens that object's dialog, so no case depends on
        // an earlier one.
        CPropDlgBase* d = OpenModeless(Insert(c.command));
        ASSERT_NE(d, nullptr);
        // The casts in the table are to references and throw if the command opened another dialog.
        auto* label = c.holder(*d).GetDlgItemAs<QLabel>(c.picture);
        ASSERT_NE(label, nullptr);
        // The faults come back as text, so a failure prints what is wrong with the drawing.
        EXPECT_EQ(DimensionDrawingFaults(label->pixmap().toImage()), "");
        // Closes this dialog before the next case opens its own.
        Click(*d, IDC_CANCEL);
        FlushDeletes();
    }
}

} // namespace
