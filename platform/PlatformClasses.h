// Registers the serialisable classes of the platform layer. Safe to call more than once.
#pragma once
void RegisterPlatformClasses();
