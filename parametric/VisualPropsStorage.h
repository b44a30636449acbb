// Keeps the user's looks across a layout's rebuild: before the old children go, each component's
// look and display style are kept under its name; after the build, the new components of the same
// names take them back. A later component of a name replaces an earlier one.
#pragma once

#include "model/looks/VisualProps.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>

class CNodeObj;

class CVisualPropsStorage
{
public:
    // The display-style bits that come back with a look.
    static constexpr uint32_t kDisplayStyleBits = 0x60000;

    explicit CVisualPropsStorage(CNodeObj* root, bool flagsOnly = false) : m_pRoot(root), flagsOnly(flagsOnly) {}

    // The components below the root (nodes marked without looks left out) by name.
    void Store();
    // With reassign a component takes the kept look object itself, else a copy into its own look;
    // with flagsOnly only the display style comes back.
    void Restore(bool reassign);
    int32_t GetCount() const { return static_cast<int32_t>(m_looks.size()); }

private:
    struct TRecord
    {
        fx::RefPtr<CVisualProps> look;
        uint32_t flags = 0;
    };
    template <class Fn>
    void ForEachComponent(Fn&& fn);

    CNodeObj* m_pRoot; // not a reference
    QHash<QString, TRecord> m_looks;

public:
    const bool flagsOnly;
};
