// CMaterialsLib, a materials library file (".jml"): the library header, then a materials container.
#pragma once

#include "document/FernixLib.h"

#include <memory>

class CMaterialsContainer;

class CMaterialsLib : public CFernixLib
{
    FX_DECLARE_DYNAMIC(CMaterialsLib)

public:
    CMaterialsLib();
    ~CMaterialsLib() override;

    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    void CreateContents() override;

    // Null while the library has no contents (before NewLibrary or Load, after a failed Load).
    CMaterialsContainer* GetContainer() const { return m_contents.get(); }

private:
    std::unique_ptr<CMaterialsContainer> m_contents;
};
