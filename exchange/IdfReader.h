// Our own IDF 3.0 reader: a board file (header, outline with cutouts, drilled holes, placements)
// and component library files (electrical and mechanical records with their properties), read
// into the plain-value model in metres. Files are untrusted: anything it cannot use whole is
// refused with the file, the line and the cause.
#pragma once

#include "exchange/IdfModel.h"

#include <QtCore/QByteArray>

// Throw CIdfError; fileName only names the file in the error.
TIdfBoardPtr ReadIdfBoard(const QByteArray& bytes, const QString& fileName, IProgressListener* progress);
TIdfLibraryPtr ReadIdfLibrary(const QByteArray& bytes, const QString& fileName, IProgressListener* progress);

class CIdfFileLoader final : public IIdfModelLoader
{
public:
    TIdfBoardPtr LoadBoard(const QString& path, IProgressListener* progress) override;
    TIdfLibraryPtr LoadLibrary(const QString& path, IProgressListener* progress) override;
};
