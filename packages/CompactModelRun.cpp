#include "packages/CompactModel.h"

// The run through the compact-model solver program comes with that program; until then nothing
// is computed and the model stays unsolved with its resistances.
bool CCompactModel::Run(int32_t, bool, bool)
{
    m_blocks.clear();
    m_bSolved = false;
    return false;
}
