// The document's editing dialogs and tool windows as the model reaches them: each is registered
// as the user-interface operation of the document command that waits on it.
#pragma once

void RegisterDocumentUi();
