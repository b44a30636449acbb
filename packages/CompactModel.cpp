/*
 * Holds the collected blocks and the two resistances, with a flag telling whether these count as
 * computed. Adding a block clears the flag and storing a result sets it. Copying, comparing and
 * archiving take the result alone.
 */
#include "packages/CompactModel.h"

#include "platform/Archive.h"

void CCompactModel::AddBlock(const TPoint3d& origin, const TPoint3d& size, const TPoint3d& conductivity,
                             int32_t code, double power)
{
    m_blocks.push_back(CompactBlock{code, origin, size, conductivity, power});
    // The earlier resistances stay readable but no longer count as computed.
    m_bSolved = false;
}

void CCompactModel::AddIsotropicBlock(const TPoint3d& origin, const TPoint3d& size, double conductivity,
                                      int32_t code, double power)
{
    AddBlock(origin, size, {conductivity, conductivity, conductivity}, code, power);
}

void CCompactModel::SetResult(double junctionBoard, double junctionCase)
{
    m_dJunctionBoard = junctionBoard;
    m_dJunctionCase = junctionCase;
    m_bSolved = true;
}

void CCompactModel::CopyResult(const CCompactModel& other)
{
    m_bSolved = other.m_bSolved;
    m_dJunctionBoard = other.m_dJunctionBoard;
    m_dJunctionCase = other.m_dJunctionCase;
}

bool CCompactModel::IsEqual(const CCompactModel& other) const
{
    // Compared exactly, without tolerance; equal resistances still differ when only one model is
    // solved.
    return m_dJunctionBoard == other.m_dJunctionBoard && m_dJunctionCase == other.m_dJunctionCase &&
           m_bSolved == other.m_bSolved;
}

void CCompactModel::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint8_t(m_bSolved ? 1 : 0) << m_dJunctionBoard << m_dJunctionCase;
        return;
    }
    uint8_t solved = 0;
    // Same order as written: flag, junction-to-board, junction-to-case.
    ar.ReadValues(solved, m_dJunctionBoard, m_dJunctionCase);
    m_bSolved = solved != 0;
}
