// The user interface's part of the start-up: the dialogs of the model classes in the UI
// registry and the progress dialog in its service slot. Called by FernixDC and the widget tests,
// after the libraries' class registrations.
#pragma once

void RegisterUiClasses();
