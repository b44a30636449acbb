#include "model/ModelClasses.h"

void RegisterModelClasses()
{
}
