// Loading the program's own shared libraries: only by absolute path inside the installation
// folder, never from a document's folder or the current folder, and nothing registers itself.
#pragma once

#include <QtCore/QString>

#include <cstdint>

// Result codes of library entry points (negative values are failures).
using HRESULT = int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// True when path is absolute and names a file that, links resolved, lies inside installFolder.
bool IsInsideInstallation(const QString& path, const QString& installFolder);

class CInstalledLibrary
{
public:
    CInstalledLibrary() = default;
    ~CInstalledLibrary() { Unload(); }
    CInstalledLibrary(const CInstalledLibrary&) = delete;
    CInstalledLibrary& operator=(const CInstalledLibrary&) = delete;

    // Loads the library when IsInsideInstallation(path, installFolder); false otherwise or when
    // it does not load (ErrorString says why).
    bool Load(const QString& path, const QString& installFolder);
    void Unload();
    bool IsLoaded() const { return m_handle != nullptr; }
    // The loaded file, links resolved; empty when nothing is loaded.
    const QString& Path() const { return m_path; }
    // The address of an exported symbol, or null.
    void* Symbol(const char* name) const;
    const QString& ErrorString() const { return m_error; }

private:
    void* m_handle = nullptr;
    QString m_path;
    QString m_error;
};

// Loads the library (inside the program folder given), calls the entry point entryName, which
// takes no arguments and answers an HRESULT, and unloads the library.
// E_POINTER for an empty path or name, E_ACCESSDENIED for a path outside the installation,
// E_UNEXPECTED when it does not load, lacks the entry or the entry fails; otherwise S_OK.
HRESULT CallDllEntry(const QString& path, const char* entryName, const QString& programFolder);
