#include "model/ModelClasses.h"

void RegisterModelClasses()
{
    // CObjBase carries dynamic type information only: archives never create it by name.
}
