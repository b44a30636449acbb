#include "exchange/ConversionLibrary.h"

#include "foundation/AppFacade.h"
#include "foundation/InstalledLibrary.h"

namespace {

// "ConvertBoard"'s progress callback takes no argument, so the caller's function is found through
// the thread that called the library, which is the thread the library calls back on.
thread_local const std::function<bool()>* t_boardProgress = nullptr;

int32_t BoardProgress()
{
    return t_boardProgress && *t_boardProgress && (*t_boardProgress)() ? 1 : 0;
}

} // namespace

void* CConversionLibrary::Resolve(const char* name) const
{
    if (m_resolve)
        return m_resolve(name);
    const CInstalledLibrary* library = GetAppFacade().GetConversionLibrary();
    return library ? library->Symbol(name) : nullptr;
}

bool CConversionLibrary::HasStepExportEntries() const
{
    using namespace LutrixEntry;
    for (const char* name : {kExportBegin, kExportEnd, kExportProcessObject, kExportPartBegin, kExportPartEnd,
                             kExportParamBegin, kExportParamEnd})
        if (!HasEntry(name))
            return false;
    return true;
}

int32_t CConversionLibrary::ConvertStep(const QString& stepPath, const QString& stlPath, TLutrixSolidCallback onSolid,
                                        TLutrixCancelCallback isCancelled, void* user) const
{
    const auto entry = Entry<TLutrixEntry>(LutrixEntry::kLutrix);
    if (!entry)
        return kConversionEntryMissing;
    return entry(stepPath.toUtf8().constData(), stlPath.toUtf8().constData(), onSolid, isCancelled, user);
}

int32_t CConversionLibrary::ConvertBoard(const QString& boardPath, const QString& stlPath,
                                         const std::function<bool()>& progress) const
{
    const auto entry = Entry<TConvertBoardEntry>(LutrixEntry::kConvertBoard);
    if (!entry)
        return kConversionEntryMissing;
    const std::function<bool()>* outer = t_boardProgress;
    t_boardProgress = &progress;
    const int32_t result = entry(boardPath.toUtf8().constData(), stlPath.toUtf8().constData(), &BoardProgress);
    t_boardProgress = outer;
    return result;
}
