// The serialisable classes of the parametric objects, and the services they give the document,
// grid, model check and load-time upgrade, installed at start-up.
#pragma once

void RegisterParametricClasses();
