// The board summary's RTF shown as rich text: a reader of the part of RTF that
// BuildBoardSummaryRtf writes (groups, the font and colour tables, \pard \li \tx, \b \ul \cf \fs,
// \tab \par, escaped characters, code page 1252 and \uN with its fallback), into a text document.
// Other control words are skipped, as RTF readers do with words they do not know.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QTextDocument;

// Replaces the document's contents. False, with the reason in *error, for text that is not such a
// document (no "{\rtf" opening, unbalanced groups, a cut-off control); the document then holds
// what was read before the fault.
bool ReadSummaryRtf(const QByteArray& rtf, QTextDocument& document, QString* error = nullptr);
