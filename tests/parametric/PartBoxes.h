// The boxes of generated parts, as the parametric tests compare them.
#pragma once

#include "model/tree/GroupObj.h"
#include "parametric/ParametricObj.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// Every part below the object (groups descended) by name, with its box in the object's frame.
inline std::vector<std::pair<std::string, TBox3d>> PartBoxes(const CParametricObj& object)
{
    std::vector<std::pair<std::string, TBox3d>> parts;
    std::function<void(const CGroupObj&)> walk = [&](const CGroupObj& group) {
        for (int32_t i = 0; i < group.GetChildCount(); ++i) {
            const CNodeObj* child = group.GetChildAt(i);
            if (const CGroupObj* inner = child->AsGroupObj())
                walk(*inner);
            else
                parts.emplace_back(child->GetName().toStdString(), BoxInAncestor(*child, object));
        }
    };
    walk(object);
    return parts;
}

// A resize in place leaves the parts where a fresh build of the resized layout puts them.
inline void ExpectLikeAFreshBuild(const CParametricObj& resized, CParametricObj& fresh, const std::string& what)
{
    fresh.SetLayout(CloneLayoutRef(resized.GetLayout()).Get());
    fresh.Rebuild();
    const auto got = PartBoxes(resized);
    const auto expected = PartBoxes(fresh);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first) << what;
        ExpectPartBox(got[i].second, expected[i].second, what + " " + got[i].first);
    }
}
