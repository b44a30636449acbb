/*
 * Checks that a library is loaded, and its entry called, only from inside the installation folder.
 * The fixture builds a temporary installation and a sibling folder, each with a copy of the same
 * test library. An environment variable tells which entry ran, and the dynamic loader itself is
 * asked whether the library is still mapped. CallDllEntry is tested as one load, call and unload,
 * CInstalledLibrary as an object that holds the library between Load and Unload.
 */
#include "foundation/AppFacade.h"
#include "foundation/InstalledLibrary.h"

#include "common/TestAppFacade.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <dlfcn.h>
#include <unistd.h>

namespace {

bool IsLoaded(const QString& path)
{
    // RTLD_NOLOAD loads nothing: it yields a handle only if the library is already in the process.
    // That handle still counts as a reference, so without the dlclose below the question itself
    // would keep the library loaded.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

class InstalledLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on
        // half-built folders.
        ASSERT_TRUE(QDir().mkpath(install()));
        ASSERT_TRUE(QDir().mkpath(outside()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(FX_TEST_ENTRY_LIBRARY), library()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(FX_TEST_ENTRY_LIBRARY), outside() + QStringLiteral("/Entry.so")));
        // The environment belongs to the whole process, so a value left by an earlier test would
        // look like a call made by this one.
        unsetenv("FX_TEST_ENTRY_CALLED");
    }
    QString install() const { return root.filePath(QStringLiteral("install")); }
    // The name begins with "install" on purpose: a plain string prefix comparison would take this
    // folder for part of the installation.
    QString outside() const { return root.filePath(QStringLiteral("install-other")); }
    QString library() const { return install() + QStringLiteral("/Entry.so"); }
    static QString called() { return qEnvironmentVariable("FX_TEST_ENTRY_CALLED"); }

    // Must be declared before facade, whose initializer calls install() and so needs root already
    // constructed.
    QTemporaryDir root;
    CTestAppFacade facade{install()};
};

TEST_F(InstalledLibraryTest, CallsTheEntryAndUnloadsTheLibrary)
{
    EXPECT_EQ(CallDllEntry(library(), "FxEntrySucceeds", install()), S_OK);
    EXPECT_EQ(called(), "succeeds");
    // An entry that runs but fails gives the same code as a missing one; only called() tells them
    // apart.
    EXPECT_EQ(CallDllEntry(library(), "FxEntryFails", install()), E_UNEXPECTED);
    EXPECT_EQ(called(), "fails");
    EXPECT_EQ(CallDllEntry(library(), "DllRegisterServer", install()), E_UNEXPECTED); // no such entry
    // The loader counts references, so a handle left open by any of the three calls above would
    // show up here.
    EXPECT_FALSE(IsLoaded(library()));
}

TEST_F(InstalledLibraryTest, LoadsOnlyByAbsolutePathInsideTheInstallation)
{
    // The link lies inside the folder while its target lies outside, so the location has to be
    // judged after resolving links.
    ASSERT_TRUE(QFile::link(outside() + QStringLiteral("/Entry.so"), install() + QStringLiteral("/Link.so")));
    QFile notALibrary(install() + QStringLiteral("/Text.so"));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a library");
    notALibrary.close();
    ASSERT_TRUE(QDir().mkpath(install() + QStringLiteral("/Folder.so")));

    const QString cwd = QDir::currentPath();
    // From here "Entry.so" and "./Entry.so" name an existing, permitted file, so their refusal is
    // due to the relative form alone.
    ASSERT_TRUE(QDir::setCurrent(install())); // the current folder gives no way in either
    struct Case
    {
        QString path;
        const char* entry;
        HRESULT expected;
    };
    // Three refusals are told apart: a missing argument is E_POINTER, a path that is not an
    // existing file inside the installation is E_ACCESSDENIED, and a permitted file the loader
    // cannot use is E_UNEXPECTED. The last row shows that a harmless "/./" in an absolute path is
    // accepted.
    const Case cases[] = {
        {QString(), "FxEntrySucceeds", E_POINTER},
        {library(), nullptr, E_POINTER},
        {library(), "", E_POINTER},
        {QStringLiteral("Entry.so"), "FxEntrySucceeds", E_ACCESSDENIED},
        {QStringLiteral("./Entry.so"), "FxEntrySucceeds", E_ACCESSDENIED},
        {outside() + QStringLiteral("/Entry.so"), "FxEntrySucceeds", E_ACCESSDENIED},
        {install() + QStringLiteral("/../install-other/Entry.so"), "FxEntrySucceeds", E_ACCESSDENIED},
        {install() + QStringLiteral("/Link.so"), "FxEntrySucceeds", E_ACCESSDENIED},
        {install() + QStringLiteral("/Missing.so"), "FxEntrySucceeds", E_ACCESSDENIED},
        {install() + QStringLiteral("/Folder.so"), "FxEntrySucceeds", E_ACCESSDENIED},
        {install() + QStringLiteral("/Text.so"), "FxEntrySucceeds", E_UNEXPECTED},
        {install() + QStringLiteral("/./Entry.so"), "FxEntrySucceeds", S_OK},
    };
    for (const auto& c : cases) {
        unsetenv("FX_TEST_ENTRY_CALLED");
        EXPECT_EQ(CallDllEntry(c.path, c.entry, install()), c.expected) << c.path.toStdString();
        // The result code alone could hide an entry that ran before the refusal, so the marker
        // must be unset as well.
        if (c.expected != S_OK) {
            EXPECT_TRUE(called().isEmpty()) << c.path.toStdString();
        }
    }
    // The current folder is shared by the process, and this one is deleted along with root.
    QDir::setCurrent(cwd);
}

TEST_F(InstalledLibraryTest, KeepsALibraryLoadedForItsLifetime)
{
    CInstalledLibrary lib;
    // A refused Load leaves a message but does not spoil the object: the same one loads the
    // permitted copy next.
    EXPECT_FALSE(lib.Load(outside() + QStringLiteral("/Entry.so"), install()));
    EXPECT_FALSE(lib.ErrorString().isEmpty());
    ASSERT_TRUE(lib.Load(library(), install())) << lib.ErrorString().toStdString();
    EXPECT_NE(lib.Symbol("FxEntrySucceeds"), nullptr);
    EXPECT_EQ(lib.Symbol("Missing"), nullptr);
    EXPECT_TRUE(IsLoaded(library()));
    lib.Unload();
    // The object's own state and the loader's are checked separately, since clearing the first
    // would not prove that the library was released.
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(IsLoaded(library()));
}
