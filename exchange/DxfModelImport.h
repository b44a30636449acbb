// A DXF drawing made into components: one plate or block per merged box, of the kind the user
// picks per class, all in one group named after the file and added as one undoable change.
#pragma once

#include "model/tree/ObjBase.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>

class CCompObj;
class CFernixDoc;
class CModelProps;

// The kind classes: a component from a flat box is planar, one from a volume box volumetric.
enum EDxfKindClass : int32_t { kDxfPlanarClass = 0, kDxfVolumetricClass = 1 };

// The kinds a class lists: planar or volumetric, and free-standing.
bool IsKindInDxfClass(int32_t kindClass, int32_t kind);

// The choices of one import: a kind per class, "assume for all", and one prototype of
// properties per kind, whose clones the components get (so editing a prototype reaches every
// later component of that kind).
class CDxfKindChoice
{
public:
    CDxfKindChoice();
    virtual ~CDxfKindChoice();
    CDxfKindChoice(const CDxfKindChoice&) = delete;
    CDxfKindChoice& operator=(const CDxfKindChoice&) = delete;

    int32_t GetChosenKind(int32_t kindClass) const { return m_chosen[kindClass == kDxfPlanarClass ? 0 : 1]; }
    void SetChosenKind(int32_t kindClass, int32_t kind) { m_chosen[kindClass == kDxfPlanarClass ? 0 : 1] = kind; }
    bool IsAssumedForAll() const { return m_assumeForAll; }
    void SetAssumedForAll(bool on) { m_assumeForAll = on; }
    // Null outside the kind indices.
    CModelProps* GetPrototype(int32_t kind) const;

    // Asked for each component unless the choice is assumed for all; the component then takes
    // the class's chosen kind. Without a user interface nothing is asked.
    virtual void AskKind(int32_t kindClass, CCompObj& component);

private:
    std::array<int32_t, 2> m_chosen;
    bool m_assumeForAll = false;
    std::array<fx::RefPtr<CModelProps>, 28> m_prototypes;
};

// Reads the drawing with the method (EDxfImportMethod) and adds its components. A read that
// fails shows the reader's own box (if any), then "Unsupported DXF file format" with where the
// damage is, and answers false with nothing added.
bool ImportDxfModel(CFernixDoc& doc, const QString& path, int32_t method, CDxfKindChoice& kinds);
