// CRadSurfsContainer: the radiating faces of the elements of one element container for
// surface-to-surface radiation, as rectangles of grid indices with their emissivities. Faces of
// poorly conducting solids are cut into patches no larger than a size limit, faces in contact
// with another element's face are cut away where they touch, the package grid drops the faces on
// its outer boundary, and perpendicular surfaces that cross are cut at the crossing.
#pragma once

#include "grid/IndexRects.h"

#include "model/tree/ObjBase.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <vector>

class CSolvElem;
class CSolvElemsContainer;

struct TRadiationSurface
{
    double emissivity = 0.0;      // left 0 when the properties hand out none
    CSolvElem* element = nullptr; // the element whose face this is
    TIndexRect rect;              // on the in-plane axes (n + 1) mod 3 and (n + 2) mod 3
    int32_t plane = 0;            // the element's first index along n for a low face, last for a high one
    int32_t facing = 0;           // -(n + 1) for a low face, n + 1 for a high one
    int32_t cut = 0;              // set on a surface that the crossing step replaced

    int NormalAxis() const { return (facing < 0 ? -facing : facing) - 1; }
};

class CRadSurfsContainer : public CObjBase
{
public:
    CRadSurfsContainer();
    ~CRadSurfsContainer() override;

    // Shows its progress in the first pane of the status bar.
    void Build(CSolvElemsContainer& container);
    void Clear();

    CSolvElemsContainer* GetContainer() const { return m_pContainer; }
    const std::vector<TRadiationSurface>& GetSurfaces() const { return m_surfaces; }
    int32_t GetCount() const { return static_cast<int32_t>(m_surfaces.size()); }

    // Perpendicular surfaces that cross are cut at the crossing, each with the first later one it
    // crosses; the pieces go to the end of the list and are walked too.
    static void CutCrossings(std::vector<TRadiationSurface>& surfaces);

private:
    void CollectFaces(std::vector<TRadiationSurface> lists[3]) const;
    void AddFaceSurfaces(std::vector<TRadiationSurface>& list, CSolvElem& element, int n, int side) const;
    void CutContacts(std::vector<TRadiationSurface>& list, int n) const;
    void DropOuterFaces(std::vector<TRadiationSurface>& list, int n) const;

    CSolvElemsContainer* m_pContainer = nullptr;
    std::vector<TRadiationSurface> m_surfaces;
    std::vector<std::array<int32_t, 6>> m_indexBoxes; // of the container's elements, at the build
    QString m_progressText;                          // "Radiation Surfaces (%s) %d%% complete"
    // The build's settings, from the document that owns the elements.
    double m_dFluidConductivity = 0.0;
    double m_dPatchLimit = 0.0;         // general
    double m_dRoomSidePatchLimit = 0.0; // kinds placed on a room side
};
