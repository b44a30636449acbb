// The solver property records of the kinds, one writer per properties class, registered with
// CPropsWriters: the lines that end an element's record in the elements file (and the records
// of imported objects' own properties, which have no element).
#pragma once

void RegisterSolverInputWriters();
