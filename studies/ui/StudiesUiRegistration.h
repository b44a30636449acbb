// The design studies' windows as the model and the application reach them: the document's
// Optimization Parameters dialog, and the dialogs the application's study commands open.
#pragma once

void RegisterStudiesUi();
