/*
 * Turns each question into one request to the process prompt. The confirmations go through Confirm
 * and the caption-less AskUser, which adds the title and calls the full one.
 */
#include "foundation/UserQuestions.h"

#include "foundation/ModelServices.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// The preference is tested first, so with it off no string is loaded and no box appears. Any
// answer but IDYES counts as a refusal.
bool Confirm(bool preference, uint32_t stringId)
{
    return !preference || AskUser(LoadString(stringId), MB_YESNO, stringId) == IDYES;
}

} // namespace

QString ProgramTitle()
{
    return QStringLiteral("FernixDC");
}

int AskUser(const QString& caption, const QString& text, uint32_t type, uint32_t promptId)
{
    // An icon chosen by the caller is kept. Without one, MB_YESNO goes out as MB_YESNO |
    // MB_ICONEXCLAMATION.
    if ((type & MB_ICONMASK) == 0) {
        switch (type & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_YESNO: type |= MB_ICONEXCLAMATION; break;
        default: break; // Abort/Retry/Ignore and Retry/Cancel keep no icon
        }
    }
    return GetPrompt().ShowMessageBox({text, caption, type, promptId});
}

int AskUser(const QString& text, uint32_t type, uint32_t promptId)
{
    return AskUser(ProgramTitle(), text, type, promptId);
}

bool ConfirmDelete(const IProfileService& profile)
{
    return Confirm(profile.GetConfirmDelete(), IDP_CONFIRM_DELETE);
}

bool ConfirmDeleteSelected(const IProfileService& profile)
{
    return Confirm(profile.GetConfirmDelete(), IDP_CONFIRM_DELETE_SELECTED);
}

bool ConfirmDisableSelected(const IProfileService& profile)
{
    return Confirm(profile.GetConfirmDisable(), IDP_CONFIRM_DISABLE_SELECTED);
}

bool ConfirmChange(const IProfileService& profile)
{
    return Confirm(profile.GetAppProfile().misc.confirmMoveSize != 0, 702);
}
