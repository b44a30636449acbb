// CBoundaryPlatePVRContainer: the blocking plates on the side faces of the porous volume
// resistances of one element container, as rectangles of grid indices. A porous volume lets flow
// pass along one direction only, so its faces normal to the other two axes get plates; faces two
// resistances share cancel, plate elements already there are cut away, and the package's outer
// walls get none. Rebuilt whenever a run is prepared; the elements file writes the plates.
#pragma once

#include "grid/IndexRects.h"

#include "model/tree/ObjBase.h"

#include <cstdint>
#include <vector>

class CSolvElem;
class CSolvElemsContainer;

struct TBoundaryPlate
{
    CSolvElem* element = nullptr; // the resistance element, or the one of the plate it was cut from
    TIndexRect rect;              // on the in-plane axes (n + 1) mod 3 and (n + 2) mod 3
    int32_t plane = 0;            // grid index along the normal
    int32_t normalAxis = 0;       // 0, 1 or 2
};

// A plate element's rectangle on its plane: boundary plates there are already blocked.
struct TPlateHole
{
    int32_t normalAxis = 0;
    int32_t plane = 0;
    TIndexRect rect;
};

class CBoundaryPlatePVRContainer : public CObjBase
{
public:
    CBoundaryPlatePVRContainer() = default;
    ~CBoundaryPlatePVRContainer() override;

    void Build(CSolvElemsContainer& container);
    void Clear();

    CSolvElemsContainer* GetContainer() const { return m_pContainer; }
    const std::vector<TBoundaryPlate>& GetPlates() const { return m_plates; }
    int32_t GetCount() const { return static_cast<int32_t>(m_plates.size()); }

    // The plates collected from the resistances, in order: faces two of them share cancel, then
    // the plate elements' holes cut the rest; the parts go to the end of the list.
    static void CancelSharedAndCovered(std::vector<TBoundaryPlate>& plates, const std::vector<TPlateHole>& holes);

private:
    CSolvElemsContainer* m_pContainer = nullptr;
    std::vector<TBoundaryPlate> m_plates;
};
