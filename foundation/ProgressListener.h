// The progress callback that an outside loader calls during a long import, in the counted-interface
// form the loader expects (interface id, query, add and release), and the owner interface through
// which the importing window lets itself repaint and be cancelled meanwhile.
#pragma once

#include "foundation/InstalledLibrary.h"

#include <cstdint>

inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

struct TInterfaceId
{
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];

    friend bool operator==(const TInterfaceId&, const TInterfaceId&) = default;
};

// {00000000-0000-0000-C000-000000000046}
inline constexpr TInterfaceId IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {71B1FF10-D888-11D3-9B64-0008C7B2ED76}
inline constexpr TInterfaceId IID_IProgressListener = {
    0x71B1FF10, 0xD888, 0x11D3, {0x9B, 0x64, 0x00, 0x08, 0xC7, 0xB2, 0xED, 0x76}};

// Slots in order: QueryInterface, AddRef, Release, OnProgress, ContinueWork.
class IProgressListener
{
public:
    virtual HRESULT QueryInterface(const TInterfaceId& iid, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // fraction: 0 to 1 of the loader's current phase.
    virtual HRESULT OnProgress(float fraction) = 0;
    // False asks the loader to stop.
    virtual bool ContinueWork() = 0;

protected:
    ~IProgressListener() = default;
};

// The window that runs the import: it repaints (and may be cancelled) while the loader works.
class IYieldControlListener
{
public:
    // False when the user asked to stop.
    virtual bool OnYield() = 0;

protected:
    ~IYieldControlListener() = default;
};
