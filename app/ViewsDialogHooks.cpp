/*
 * Installs a hook that runs the textures manager modally and returns the selected textures, or an
 * empty vector unless it ends with IDOK.
 */
#include "app/ViewsDialogHooks.h"

#include "app/AppDialogHooks.h"
#include "platform/Prompt.h"
#include "views/TexturesManagerDlg.h"

void InstallViewsDialogs(TAppDialogHooks& hooks)
{
    hooks.texturesManager = [](CTexturesLibsContainer& textures, QWidget* parent) {
        CTexturesManagerDlg manager(textures, parent);
        if (manager.DoModal() != IDOK)
            return std::vector<CTexture*>();
        return manager.GetSelectedTextures();
    };
}
