// The geometry exchange's start-up: the voxeliser that imported objects use and our IDF model
// loader.
#pragma once

void RegisterExchangeClasses();
