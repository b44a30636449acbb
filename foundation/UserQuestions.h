// Message boxes and confirmations that model-side code puts to the user: through the process
// prompt (platform/Prompt), which the window fills with a dialog and tests with scripted answers.
#pragma once

#include "platform/Prompt.h"

#include <QtCore/QString>

#include <cstdint>

class IProfileService;

// "FernixDC": the caption of the program's message boxes.
QString ProgramTitle();

// A message box captioned with the title. A box of OK, OK/Cancel, Yes/No/Cancel or Yes/No buttons
// without an icon gets the warning icon. promptId is the message's string id (0 for none).
// Answers IDOK ... IDNO.
int AskUser(const QString& caption, const QString& text, uint32_t type, uint32_t promptId);
int AskUser(const QString& text, uint32_t type, uint32_t promptId);

// Yes/No questions asked only while the matching preference of the profile is on; true without
// asking when it is off, else true only for Yes.
bool ConfirmDelete(const IProfileService& profile);          // 700, preference "confirm delete"
bool ConfirmDeleteSelected(const IProfileService& profile);  // 1523, preference "confirm delete"
bool ConfirmDisableSelected(const IProfileService& profile); // 1525, preference "confirm disable"
bool ConfirmChange(const IProfileService& profile);          // 702, preference "confirm move or size"
