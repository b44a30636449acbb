/*
 * Answers and edits the parameters and size of a heat sink group whose child 0 is the base, child
 * 1 the fins and child 2, when there is one, the contacts. There are two ways to change it.
 * SetSize moves and resizes the existing children and then brings the layout's numbers in step
 * with them. SetParam checks a value against the rule in kParams, writes it to the layout through
 * WriteLayoutParam and has the layout refit its pitch or length. Parameter types that the table
 * does not hold go to CParametricObj.
 */
#include "parametric/HeatSinkPinsObj.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"

#include <cmath>
#include <limits>

FX_IMPLEMENT_SERIAL(CHeatSinkPinsObj, CParametricObj, VERSIONABLE_SCHEMA | CHeatSinkPinsObj::kSchema)

namespace {

using Layout = CHeatSinkPinsLayout;

enum class ERule {
    kCount,       // an integer count of at least 2 whose parts fit the tree
    kPositive,    // > 0
    kNonNegative, // >= 0 (margins)
    kOffset,      // either sign while the other offset is 0
    kCells,       // integer part > 0
    kReadOnly,    // answered, never offered or written
};
// The refit that SetParam asks of the layout once the field is written. kLength means the pitch
// along y for pins and the plate length otherwise.
enum class EFit { kNone, kPitchX, kPitchY, kLength };

// One parameter: its plate and pin types (-1 where the fin type has none), the field and its rule.
struct TParam
{
    int32_t plateType, pinType;
    // Each row sets exactly one of real, integer and finAxis. Read and SetParam test the first two
    // and take finAxis as the rest, so a row that set none would go through a null member pointer.
    double Layout::*real;
    int32_t Layout::*integer;
    double TPoint3d::*finAxis; // a component of the fin size
    ERule rule;
    EFit fit;
};

const TParam kParams[] = {
    {13, 28, nullptr, &Layout::numberWidthwise, nullptr, ERule::kCount, EFit::kPitchX},
    {-1, 29, nullptr, &Layout::numberLengthwise, nullptr, ERule::kCount, EFit::kPitchY},
    {14, 30, nullptr, nullptr, &TPoint3d::x, ERule::kPositive, EFit::kPitchX},
    {-1, 31, nullptr, nullptr, &TPoint3d::y, ERule::kPositive, EFit::kPitchY},
    {15, 32, nullptr, nullptr, &TPoint3d::z, ERule::kPositive, EFit::kNone},
    {16, 33, &Layout::pitchWidthwise, nullptr, nullptr, ERule::kReadOnly, EFit::kNone},
    {17, 34, &Layout::pitchLengthwise, nullptr, nullptr, ERule::kReadOnly, EFit::kNone},
    {18, 35, &Layout::baseWidth, nullptr, nullptr, ERule::kPositive, EFit::kPitchX},
    {19, 36, &Layout::baseLength, nullptr, nullptr, ERule::kPositive, EFit::kLength},
    {20, 37, &Layout::baseThickness, nullptr, nullptr, ERule::kPositive, EFit::kNone},
    {21, 38, &Layout::marginLeft, nullptr, nullptr, ERule::kNonNegative, EFit::kPitchX},
    {22, 39, &Layout::marginRight, nullptr, nullptr, ERule::kNonNegative, EFit::kPitchX},
    {23, 40, &Layout::marginFront, nullptr, nullptr, ERule::kNonNegative, EFit::kLength},
    {24, 41, &Layout::marginBack, nullptr, nullptr, ERule::kNonNegative, EFit::kLength},
    {-1, 42, &Layout::offsetWidthwise, nullptr, nullptr, ERule::kOffset, EFit::kPitchX},
    {-1, 43, &Layout::offsetLengthwise, nullptr, nullptr, ERule::kOffset, EFit::kPitchY},
    {25, 44, nullptr, &Layout::cellsBetweenFins, nullptr, ERule::kCells, EFit::kNone},
    {26, -1, nullptr, &Layout::cellsAlongLength, nullptr, ERule::kCells, EFit::kNone},
    {27, 45, nullptr, &Layout::cellsAlongHeight, nullptr, ERule::kCells, EFit::kNone},
};

// Matches a type of either fin kind, whatever the layout holds; HasParam narrows it down. With
// plate fins, type 31 is still found here, but HasParam compares it with the row's plateType of -1
// and says no.
const TParam* FindParam(int32_t type)
{
    for (const TParam& param : kParams)
        if (param.plateType == type || param.pinType == type)
            return &param;
    return nullptr;
}

double Read(const Layout& layout, const TParam& param)
{
    if (param.real)
        return layout.*param.real;
    if (param.integer)
        return layout.*param.integer;
    return layout.finSize.*param.finAxis;
}

} // namespace

CHeatSinkPinsObj::CHeatSinkPinsObj() : CParametricObj(new CHeatSinkPinsLayout)
{
    // HasLiveLayout depends on this flag. Serialize repeats the same change for older archives, so
    // loaded objects end up like new ones.
    ModifyFlags(0, kNodeSizeFixed);
}

void CHeatSinkPinsObj::Serialize(CArchive& ar)
{
    const uint32_t schema = ar.IsLoading() ? CheckArchiveSchema(ar, kSchema) : kSchema;
    SerializeParametricPart(ar, schema, 3);
    // Archives before schema 4 get the constructor's flag change after loading, except where the
    // layout is marked legacy; those keep the flag as it was read.
    if (ar.IsLoading() && schema < 4)
        if (const CHeatSinkPinsLayout* layout = GetPinsLayout(); layout && !layout->legacy)
            ModifyFlags(0, kNodeSizeFixed);
}

void CHeatSinkPinsObj::SetFinType(int32_t type)
{
    // Writes the field alone: no children are rebuilt and no pitch is refitted here.
    if (GetPinsLayout())
        static_cast<CHeatSinkPinsLayout*>(GetLayoutForWrite())->finType = type;
}

int32_t CHeatSinkPinsObj::GetKindNameId() const
{
    const CHeatSinkPinsLayout* layout = GetPinsLayout();
    return layout && layout->finType == CHeatSinkPinsLayout::kPins ? kPinKindNameId : kPlateKindNameId;
}

// Takes the base's box in the object's coordinates and adds the height of the fin group's box to
// z. A base 0.005 thick under fins 0.03 high gives z = 0.035. Fewer than two children give a
// default point.
TPoint3d CHeatSinkPinsObj::GetSize() const
{
    if (GetChildCount() < 2)
        return {};
    TBox3d base;
    GetChildAt(0)->GetBox(base, GetChildAt(0)->GetFrame());
    TPoint3d size = base.GetSize();
    const CNodeObj* fins = GetChildAt(1);
    if (const CGroupObj* group = fins->AsGroupObj(); group && group->GetChildCount() > 0) {
        TBox3d finBox;
        fins->GetBox(finBox, fins->GetFrame());
        size.z += finBox.Size(2);
    }
    return size;
}

// Resizes in place. Legacy and compact layouts, and objects without the expected two or three
// children, are left untouched. An axis whose value is below the layout's minimum is skipped while
// the others are still tried.
void CHeatSinkPinsObj::SetSize(double x, double y, double z)
{
    const CHeatSinkPinsLayout* current = GetPinsLayout();
    if (!current || current->legacy || current->compact || GetChildCount() < 2 || GetChildCount() > 3)
        return;
    CGroupObj* fins = GetChildAt(1)->AsGroupObj();
    CGroupObj* contacts = GetChildCount() == 3 ? GetChildAt(2)->AsGroupObj() : nullptr;
    if (!fins)
        return;
    // From here on everything is read and written through the writable layout; current is not used
    // again.
    auto* layout = static_cast<CHeatSinkPinsLayout*>(GetLayoutForWrite());
    CNodeObj* base = GetChildAt(0);
    double minimum[3] = {};
    layout->GetMinimumSizes(minimum[0], minimum[1], minimum[2]);
    const int32_t columns = layout->numberWidthwise;
    const int32_t rows = layout->numberLengthwise;

    // Moves column j (axis 0) or row i (axis 1) by its index times the step, in fins and contacts.
    const auto spread = [&](int axis, double wanted, int32_t count, double& baseSize, double& pitch) {
        // The growth is divided over the gaps between columns or rows. Five columns on a base
        // going from 0.10 to 0.12 give d = 0.02 and step = 0.005, so they move by 0, 0.005, 0.010,
        // 0.015 and 0.020. The last one moves by the full growth, which keeps both margins.
        // Callers make sure that count is above 1, or this would divide by zero.
        const double d = wanted - baseSize;
        const double step = d / (count - 1);
        if (d == 0 || step == 0)
            return true;
        // The index arithmetic below needs a full grid, so any other number of fins stops the edit
        // before this axis is touched. The product is taken in 64 bits so that it cannot overflow.
        if (int64_t(fins->GetChildCount()) != int64_t(columns) * rows)
            return false;
        TPoint3d baseDims = base->GetSize();
        baseDims[axis] = wanted;
        base->SetSize(baseDims.x, baseDims.y, baseDims.z);
        for (int32_t k = 0; k < fins->GetChildCount(); ++k) {
            // Fins are stored row by row. With 4 columns, fin 6 is in column 6 % 4 = 2 and row 6 /
            // 4 = 1.
            const int32_t index = axis == 0 ? k % columns : k / columns;
            if (index == 0)
                continue;
            TPoint3d move;
            move[axis] = index * step;
            fins->GetChildAt(k)->GetFrame().TranslateLocal(move);
            // Contacts pair with fins by index and may be fewer, so fins past the last contact
            // move alone.
            if (contacts && k < contacts->GetChildCount())
                contacts->GetChildAt(k)->GetFrame().TranslateLocal(move);
        }
        // Both are references into the layout and are updated last, since d was worked out from
        // the old base size.
        pitch += step;
        baseSize = wanted;
        return true;
    };
    if (x >= minimum[0] && columns > 1 && !spread(0, x, columns, layout->baseWidth, layout->pitchWidthwise))
        return;
    // Only pins have rows to spread along y; for plate fins the y value is ignored.
    if (layout->finType == CHeatSinkPinsLayout::kPins && y >= minimum[1] && rows > 1 &&
        !spread(1, y, rows, layout->baseLength, layout->pitchLengthwise))
        return;
    if (z >= minimum[2]) {
        // The fin height stays fixed and the base takes the rest: z = 0.04 with fins of 0.03
        // leaves a base of 0.01.
        const double b = z - layout->finSize.z;
        const double old = layout->baseThickness;
        if (b != 0 && b != old) {
            TPoint3d baseDims = base->GetSize();
            base->SetSize(baseDims.x, baseDims.y, b);
            // The object shifts one way and the fins and contacts shift back by the same amount,
            // so these keep their place while the base grows away from them. Going from 0.005 to
            // 0.01 moves the object by -0.005 and the fins by +0.005.
            GetFrame().TranslateLocal({0, 0, old - b});
            fins->GetFrame().TranslateLocal({0, 0, b - old});
            if (contacts)
                contacts->GetFrame().TranslateLocal({0, 0, b - old});
            layout->baseThickness = b;
        }
    }
}

bool CHeatSinkPinsObj::HasParam(int32_t type) const
{
    const CHeatSinkPinsLayout* layout = GetPinsLayout();
    const TParam* param = FindParam(type);
    if (!param)
        return CParametricObj::HasParam(type);
    if (!layout || param->rule == ERule::kReadOnly)
        return false;
    return (layout->finType == CHeatSinkPinsLayout::kPins ? param->pinType : param->plateType) == type;
}

bool CHeatSinkPinsObj::GetParam(int32_t type, double& value) const
{
    const TParam* param = FindParam(type);
    if (!param)
        return CParametricObj::GetParam(type, value);
    const CHeatSinkPinsLayout* layout = GetPinsLayout();
    value = 0.0;
    // Type 26 is answered for plate fins only. Other table types are answered whichever fin kind
    // they belong to, the read-only pitches included.
    if (!layout || (type == 26 && layout->finType != CHeatSinkPinsLayout::kPlateFins))
        return false;
    value = Read(*layout, *param);
    return true;
}

// Returning false from the lambda refuses the value, and each such path leaves the layout's fields
// as they were.
bool CHeatSinkPinsObj::SetParam(int32_t type, double value)
{
    const TParam* param = FindParam(type);
    if (!param)
        return CParametricObj::SetParam(type, value);
    if (!HasParam(type))
        return false;
    return WriteLayoutParam<CHeatSinkPinsLayout>([&](CHeatSinkPinsLayout& layout) {
        int32_t count = 0;
        switch (param->rule) {
        case ERule::kCount: {
            count = CountFromParam(value);
            if (count < 2)
                return false;
            // The new count is tested together with the count already held for the other
            // direction, because the limit is on the two combined.
            const bool widthwise = param->integer == &Layout::numberWidthwise;
            if (!CHeatSinkPinsLayout::CountsFit(widthwise ? count : layout.numberWidthwise,
                                                widthwise ? layout.numberLengthwise : count,
                                                layout.HasTaperedBoxFins()))
                return false;
            break;
        }
        case ERule::kCells:
            count = CountFromParam(value);
            if (count < 1)
                return false;
            break;
        case ERule::kPositive:
            // The negated comparison also refuses NaN, which a plain value <= 0 would let through;
            // isfinite then stops infinity.
            if (!(value > 0) || !std::isfinite(value))
                return false;
            break;
        case ERule::kNonNegative:
            if (!(value >= 0) || !std::isfinite(value))
                return false;
            break;
        case ERule::kOffset: {
            // Only one offset may be nonzero. While the lengthwise one is 0.002, a widthwise 0.001
            // is refused but 0 is accepted, so the old offset has to be cleared before the other
            // is set.
            const double other = param->real == &Layout::offsetWidthwise ? layout.offsetLengthwise
                                                                          : layout.offsetWidthwise;
            if (!std::isfinite(value) || (value != 0 && other != 0))
                return false;
            break;
        }
        case ERule::kReadOnly:
            return false;
        }
        // Copied before the write, because the fits work on the changed layout and a failed one
        // needs the old value back.
        const CHeatSinkPinsLayout before(layout);
        if (param->real)
            layout.*param->real = value;
        else if (param->integer)
            layout.*param->integer = count;
        else
            layout.finSize.*param->finAxis = value;
        bool fits = true;
        switch (param->fit) {
        case EFit::kNone:
            break;
        case EFit::kPitchX:
            fits = layout.FitPitchX();
            break;
        case EFit::kPitchY:
            fits = layout.FitPitchY();
            break;
        case EFit::kLength:
            fits = layout.finType == CHeatSinkPinsLayout::kPins ? layout.FitPitchY() : layout.FitPlateLength();
            break;
        }
        if (!fits) {
            // The old value back; the fits change nothing when they fail.
            if (param->real)
                layout.*param->real = before.*param->real;
            else if (param->integer)
                layout.*param->integer = before.*param->integer;
            else
                layout.finSize = before.finSize;
            return false;
        }
        return true;
    });
}
