// The result codes of the starter's calls: the COM numbers that callers already test, so a remote
// run handles the same codes whatever carried the call.
#pragma once

#include <cstdint>

namespace fx {

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
// StarterUnlock from a session that does not hold the lock.
inline constexpr HRESULT KESTRUN_E_NOLOCK = static_cast<HRESULT>(0x80040001u);
// The session has ended (lease run out or closed): the object has disconnected from its client.
inline constexpr HRESULT RPC_E_DISCONNECTED = static_cast<HRESULT>(0x80010108u);
// The server cannot be reached.
inline constexpr HRESULT E_SERVER_UNAVAILABLE = static_cast<HRESULT>(0x800706BAu);

inline constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr std::uint32_t ERROR_PATH_NOT_FOUND = 3;
inline constexpr std::uint32_t ERROR_ACCESS_DENIED = 5;
inline constexpr std::uint32_t ERROR_NOT_ENOUGH_MEMORY = 14;
inline constexpr std::uint32_t ERROR_GEN_FAILURE = 31;
inline constexpr std::uint32_t ERROR_SHARING_VIOLATION = 32;
inline constexpr std::uint32_t ERROR_NOT_SUPPORTED = 50;
inline constexpr std::uint32_t ERROR_FILE_EXISTS = 80;
inline constexpr std::uint32_t ERROR_DISK_FULL = 112;
inline constexpr std::uint32_t ERROR_INVALID_NAME = 123;
inline constexpr std::uint32_t ERROR_BUSY = 170;
inline constexpr std::uint32_t ERROR_TIMEOUT = 1460;

constexpr HRESULT HResultFromWin32(std::uint32_t error)
{
    return error == 0 ? S_OK : static_cast<HRESULT>((error & 0xFFFFu) | 0x80070000u);
}

constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }

} // namespace fx
