// File > Export > IDF File...: the folder, the question about files already there, the boards'
// files written and one message for what was not.
#pragma once

#include <cstdint>

class CFernixDoc;

void OnExportIdf(CFernixDoc& doc, uint32_t id);
