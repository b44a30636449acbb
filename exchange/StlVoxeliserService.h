// The voxeliser that imported objects ask for their boxes, over a CStlImportData.
#pragma once

#include "exchange/StlImportData.h"
#include "parametric/StlVoxeliser.h"

class CStlVoxeliserService final : public IStlVoxeliser
{
public:
    bool Voxelise(const TTriangleArray& facets, int32_t unit, const std::vector<double> lines[3], int32_t mode,
                  double accuracy, uint32_t flags, const TImportProgress* outer, TVoxelResult& result) override;

    // Tests give the voxeliser its memory; the program asks the system.
    void SetMemoryQuery(CStlImportData::MemoryQuery query) { m_memoryQuery = std::move(query); }

private:
    CStlImportData::MemoryQuery m_memoryQuery = AvailablePhysicalMemory;
};
