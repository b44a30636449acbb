// The model check's windows as the model reaches them: the document's Model Check dialog.
#pragma once

void RegisterChecksUi();
