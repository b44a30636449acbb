#include "packages/ui/PackagesUi.h"

void RegisterPackagesUi()
{
    // No package pages are built yet: the library dialog's page area stays empty, and Update and
    // New package store the name and type.
}
