// The window side of the parametric objects: how the views draw those that keep their own
// geometry.
#pragma once

void RegisterParametricUi();
