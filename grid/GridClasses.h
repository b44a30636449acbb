// Registers the serialisable classes of the grid. Safe to call more than once.
#pragma once
void RegisterGridClasses();
