// The boxes of generated parts, as the parametric tests compare them.
#pragma once

#include "model/tree/GroupObj.h"

#include <gtest/gtest.h>

#include <string>

// The part's box in the frame of one of its ancestors.
inline TBox3d BoxInAncestor(const CNodeObj& part, const CNodeObj& ancestor)
{
    NodeFrame frame = part.GetFrame();
    for (const CGroupObj* up = part.GetParent(); up && up != &ancestor; up = up->GetParent())
        frame.PreMultiply(up->GetFrame());
    TBox3d box;
    part.GetBox(box, frame);
    return box;
}

inline void ExpectPartBox(const TBox3d& box, const TBox3d& expected, const std::string& what)
{
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.Min(axis), expected.Min(axis), 1e-12) << what << " axis " << axis;
        EXPECT_NEAR(box.Max(axis), expected.Max(axis), 1e-12) << what << " axis " << axis;
    }
}
