// errno values as the Win32 result codes that the starter's callers test.
#pragma once

#include "starter/client/StarterResult.h"

namespace fx {

// The Win32 error for an errno value; ENOENT is "file not found", or "path not found" when the
// missing thing is a folder. Anything without a counterpart is ERROR_GEN_FAILURE.
std::uint32_t Win32ErrorFromErrno(int error, bool folder = false);

inline HRESULT HResultFromErrno(int error, bool folder = false)
{
    return HResultFromWin32(Win32ErrorFromErrno(error, folder));
}

} // namespace fx
