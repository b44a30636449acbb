// Registers the serialisable classes of the foundation utilities. Safe to call more than once.
#pragma once
void RegisterFoundationClasses();
