// The velocity arrows of a slice: cells picked along each of the slice's two axes so that their
// centres lie at least a spacing apart on the screen, each with an arrow of the velocity's part
// in the plane, centred on the cell's centre. At the frame's largest speed an arrow is as long as
// nine tenths of the picked cells' closest pitch, so no two arrows overlap and the lengths of
// every slice and normal compare.
#pragma once

#include "ShownField.h"

#include <QtCore/QLineF>

#include <functional>
#include <vector>

// How the slice lies on the screen.
struct TSliceGeometry
{
    int axis = 2;  // the normal
    int index = 0; // the layer
    int horizontal = 0;
    int vertical = 1;
    // The view's pixel of a coordinate (m) along the horizontal or the vertical axis.
    std::function<double(int axis, double coordinate)> toView;
};

struct TSliceArrows
{
    std::vector<QLineF> arrows; // from tail to head, in view pixels
    double fullLength = 0.0;    // the pixels of an arrow at the frame's largest speed
};

// The cells along one axis whose centres (in view pixels) lie at least spacing from the last one
// picked, from the first cell on.
std::vector<int> PickedCells(const std::vector<double>& lines, const std::function<double(double)>& toView,
                             double spacing);
// None without velocity or without a fluid cell that moves.
TSliceArrows ArrowsOfSlice(const CShownField& field, const TSliceGeometry& slice, double spacing);
