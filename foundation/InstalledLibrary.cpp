/*
 * Loads shared libraries only from below one folder, comparing paths after links are resolved, and
 * can run a single entry point of one. Load and IsInsideInstallation share the test in
 * ResolveInside. CallDllEntry chains test, load, symbol lookup and call, and turns a failure at
 * each stage into an HRESULT.
 */
#include "foundation/InstalledLibrary.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <dlfcn.h>

namespace {

// The canonical file inside the folder, or empty.
QString ResolveInside(const QString& path, const QString& installFolder)
{
    if (path.isEmpty() || installFolder.isEmpty() || !QDir::isAbsolutePath(path))
        return {};
    const QFileInfo file(path);
    // Resolves links and "..", and is empty for a path that does not exist.
    const QString canonicalFile = file.canonicalFilePath();
    const QString canonicalFolder = QFileInfo(installFolder).canonicalFilePath();
    if (canonicalFile.isEmpty() || canonicalFolder.isEmpty() || !QFileInfo(canonicalFile).isFile())
        return {};
    // The closing slash keeps a sibling such as /opt/app2 from passing as part of /opt/app.
    const QString prefix = canonicalFolder.endsWith(QLatin1Char('/')) ? canonicalFolder
                                                                       : canonicalFolder + QLatin1Char('/');
    return canonicalFile.startsWith(prefix) ? canonicalFile : QString();
}

} // namespace

bool IsInsideInstallation(const QString& path, const QString& installFolder)
{
    return !ResolveInside(path, installFolder).isEmpty();
}

bool CInstalledLibrary::Load(const QString& path, const QString& installFolder)
{
    // Runs before the checks, so a failed load leaves the holder empty; symbols taken from the
    // earlier library must no longer be used.
    Unload();
    m_error.clear();
    const QString resolved = ResolveInside(path, installFolder);
    if (resolved.isEmpty()) {
        m_error = QStringLiteral("%1 is not a library file inside the installation folder %2")
                      .arg(path, installFolder);
        return false;
    }
    // The resolved path, so no search path and no link swapped in later is used.
    m_handle = dlopen(QFile::encodeName(resolved).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        m_error = QString::fromLocal8Bit(why ? why : "the library could not be loaded");
        return false;
    }
    m_path = resolved;
    return true;
}

void CInstalledLibrary::Unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
    m_path.clear();
}

void* CInstalledLibrary::Symbol(const char* name) const
{
    return m_handle && name ? dlsym(m_handle, name) : nullptr;
}

HRESULT CallDllEntry(const QString& path, const char* entryName, const QString& programFolder)
{
    if (path.isEmpty() || !entryName || !*entryName)
        return E_POINTER;
    // Load repeats this check but answers only false; asking first gives an outside path its own
    // code.
    if (!IsInsideInstallation(path, programFolder))
        return E_ACCESSDENIED;
    CInstalledLibrary library;
    if (!library.Load(path, programFolder))
        return E_UNEXPECTED;
    using Entry = HRESULT (*)();
    const auto entry = reinterpret_cast<Entry>(library.Symbol(entryName));
    if (!entry)
        return E_UNEXPECTED;
    // The entry's own code is not passed on: S_FALSE becomes S_OK, and a failure becomes
    // E_UNEXPECTED.
    return SUCCEEDED(entry()) ? S_OK : E_UNEXPECTED;
}
