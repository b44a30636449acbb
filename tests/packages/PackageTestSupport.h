// What the package layout tests share: a package of a type built with a change to its layout,
// its parts by index, and comparisons of lengths computed two ways.
#pragma once

#include "packages/ChipObj.h"

#include "model/shapes/CompObj.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <algorithm>
#include <cmath>
#include <functional>

namespace fxtest {

// A package of the layout's type named "U1", the change applied to its layout, then built.
template <class Layout>
fx::RefPtr<CChipObj> BuiltPackage(int32_t type, const std::function<void(Layout&)>& change = {})
{
    auto chip = fx::MakeRef<CChipObj>(type);
    chip->SetName(QStringLiteral("U1"));
    if (change)
        change(*static_cast<Layout*>(chip->GetLayoutForWrite()));
    chip->Rebuild();
    return chip;
}

inline const CCompObj* Part(const CChipObj& chip, int32_t index)
{
    return chip.GetChildAt(index)->AsCompObj();
}

// Equal within the rounding of a few operations.
inline bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b));
}

inline void ExpectNear(const TPoint3d& a, const TPoint3d& b, const QString& what)
{
    EXPECT_TRUE(Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z))
        << what.toStdString() << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
        << ", " << b.z << ")";
}

} // namespace fxtest
