// Idle processing: autosave once its period has passed, and the current container's inherited flags.
#include "document/FernixDoc.h"

#include "document/DocHints.h"
#include "foundation/AppFacade.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"

#include <algorithm>

void CFernixDoc::OnIdle()
{
    const IProfileService& profile = m_services.Profile();
    if (profile.GetAutosave() && m_ready && !m_editorLock && !m_manipulating && m_modified) {
        const uint32_t now = GetAppFacade().GetTickCount();
        const uint32_t period = static_cast<uint32_t>(std::max(0, profile.GetAutosavePeriod())) * 1000u;
        // Unsigned difference, so the wrap of the tick count does not stop autosave.
        const bool due = now - m_lastAutosave > period;
        // The probe asks the command's own state, so autosave never posts a Save the menu refuses.
        IWindowActions& windows = m_services.Windows();
        if (due && windows.IsMainWindowEnabled() && CTestEnableCmdUI(ID_FILE_SAVE).Test(*this) &&
            windows.PostMainWindowCommand(ID_FILE_SAVE))
            m_lastAutosave = now;
    }
    if (const CGroupObj* container = GetCurrentContainer()) {
        uint32_t flags = 0;
        for (const CNodeObj* node = container; node; node = node->GetParent())
            flags |= node->GetFlags();
        m_inheritedFlags = flags;
        // What the container holds (disabled, hidden or selected objects) enables the commands
        // that act on those objects.
        GetSubtreeFlags(container, &m_stateBits, nullptr);
    }
}
