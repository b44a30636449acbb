// The views' dialogs that application commands open, installed at start-up.
#pragma once

struct TAppDialogHooks;

// The textures manager of 32937 ("Select &Texture...").
void InstallViewsDialogs(TAppDialogHooks& hooks);
