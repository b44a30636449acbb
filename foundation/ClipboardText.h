// Plain text on the system clipboard, as bytes in the system's encoding (UTF-8). Without a GUI
// application object there is no clipboard: nothing is copied and no text is available.
#pragma once

// Replaces the clipboard's contents with the text: `length` bytes, or up to the terminating zero
// when length is -1. Nothing happens for a null text.
void CopyTextToClipboard(const char* text, int length = -1);

// Whether the clipboard holds text.
bool IsClipboardTextAvailable();

// n = the byte length of the clipboard's text. When buffer holds n + 1 bytes: copies the n bytes
// and a zero and answers n. With no buffer or a smaller one: copies nothing and answers n + 1.
// 0 when the clipboard holds no text.
int GetClipboardText(char* buffer, int size);
