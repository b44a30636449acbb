// The geometry exchange's start-up: the voxeliser that imported objects use.
#pragma once

void RegisterExchangeClasses();
