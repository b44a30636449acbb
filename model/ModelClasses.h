// Registers the serialisable classes of the model. Safe to call more than once.
#pragma once
void RegisterModelClasses();
