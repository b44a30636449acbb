// CPcbLib, a board-components library file (".pcblib"): the library header, then a board
// components container. The container's class lives with the boards; the library makes and reads
// it by its class name, and its users reach it through their own type.
#pragma once

#include "document/FernixLib.h"

#include <memory>

class CPcbLib : public CFernixLib
{
    FX_DECLARE_DYNAMIC(CPcbLib)

public:
    static constexpr char kContainerClassName[] = "CPcbCompsContainer";

    CPcbLib();
    ~CPcbLib() override;

    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    // Null contents when the container's class is not registered in this program.
    void CreateContents() override;

    // The CPcbCompsContainer, or null while the library has none.
    CObject* GetContents() const { return m_contents.get(); }

private:
    std::unique_ptr<CObject> m_contents;
};
