// What the conversion library's tests share: the stand-in loaded as the program loads it, STEP
// files made by OpenCASCADE, and the solids of an STL file measured.
#pragma once

#include "exchange/ConversionLibrary.h"
#include "exchange/StlFileReader.h"
#include "foundation/InstalledLibrary.h"

#include <QtCore/QString>

#include <memory>

class CTestAppFacade;

// libLutrix.so from the build's program folder, installed as the facade's conversion library;
// the facade's program folder is the build's, where the conversion host is.
class CLoadedLutrix
{
public:
    CLoadedLutrix();
    ~CLoadedLutrix();
    bool IsLoaded() const { return m_library.IsLoaded(); }
    QString ErrorString() const { return m_library.ErrorString(); }
    CTestAppFacade& Facade() { return *m_facade; }
    // The library's entries called in this process, as a test's own library is.
    CConversionLibrary InProcess() const;

private:
    CInstalledLibrary m_library;
    std::unique_ptr<CTestAppFacade> m_facade;
};

// A 10 x 20 x 30 mm box at the origin and a cylinder of radius 5 mm and height 10 mm standing on
// (50, 0, 0), written as one STEP file whose lengths are in the given unit ("MM", "M" ...).
bool WriteBoxAndCylinderStep(const QString& path, const char* fileUnit);
// An assembly of one 10 mm cube placed twice, at the origin and 100 mm along x.
bool WriteInstancedCubesStep(const QString& path);
// A STEP file of one square face: a shape without a solid.
bool WriteFaceOnlyStep(const QString& path);

// Volume enclosed by the triangles (by the divergence theorem), in the file's unit cubed.
double EnclosedVolume(const TStlTriangleArray& triangles);
// The STL file read with the program's own reader; error set when it does not read.
TStlReadResult ReadStlFile(const QString& path);
