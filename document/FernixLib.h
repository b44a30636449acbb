// CFernixLib, the common base of the libraries opened beside a project (objects, materials, board
// components): the modified and untitled state, the version of the file read, and the file itself,
// a library header followed by the contents as one object.
#pragma once

#include "platform/RuntimeClass.h"

#include <QtCore/QString>

#include <cstdint>

class CArchive;

class CFernixLib : public CObject
{
    FX_DECLARE_DYNAMIC(CFernixLib)

public:
    // Buffer of the archives over library files and library snapshots.
    static constexpr int kArchiveBuffer = 4096;

    CFernixLib() = default;
    ~CFernixLib() override = default;
    CFernixLib(const CFernixLib&) = delete;
    CFernixLib& operator=(const CFernixLib&) = delete;

    // Writes or checks the library header; loading keeps the version found. The subclasses then
    // store their contents as one object.
    void Serialize(CArchive& ar) override;

    // Empty new contents of a library that has no file yet.
    virtual bool NewLibrary();
    // Replaces the contents with those of the file. False when the file can't be opened (nothing
    // changes) or can't be read (the contents are then gone); GetLastError says why.
    virtual bool Load(const QString& path);
    // Writes the file through a temporary file in its folder, so a failed save leaves the old file
    // as it was. False, the library still modified, when it can't be written.
    virtual bool Save(const QString& path);
    virtual void DeleteContents() {}
    virtual void CreateContents() {}

    bool IsModified() const { return m_bModified != 0; }
    void SetModified(bool modified) { m_bModified = modified ? 1 : 0; }
    bool IsUntitled() const { return m_bUntitled != 0; }
    // (major << 24) | (minor << 16) | build of the file read; 0 for a new library.
    uint32_t GetFileVersion() const { return m_nFileVersion; }
    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    // Why the last Load or Save failed.
    const QString& GetLastError() const { return m_strLastError; }

protected:
    // The end of every archive over a library file or snapshot: optional trailing blocks, then
    // the archive is closed.
    static void FinishLibraryArchive(CArchive& ar);
    // The contents object read from the archive, refused when the file holds none.
    static CObject* ReadContents(CArchive& ar, const CRuntimeClass* cls);

    int32_t m_bModified = 0;
    int32_t m_bUntitled = 0;
    uint32_t m_nFileVersion = 0;
    QString m_strName;

private:
    QString m_strLastError;
};
