// Registers the serialisable classes of the grid and makes new documents' grid pipelines
// CGridAndElements. Safe to call more than once.
#pragma once
void RegisterGridClasses();
