// Writing a dialog's values into the document as one undoable edit that is all or nothing: a
// write that throws half-way puts the model back as it was (no step, no modified flag) and says
// why, since half-written values would otherwise stay without an undo step.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>

class CFernixDoc;

// Runs write inside one edit scope that can be rolled back, broadcasting the hints (0 for none)
// once when it commits; a write that left the model as it was keeps no step and marks nothing
// modified (its hints still go out). False after a failure, which has been shown: the caller's objects may
// have been replaced, so a dialog ends as by Cancel.
bool WriteAsOneEdit(CFernixDoc& doc, const std::function<void()>& write, uint32_t hints);

// The message of a failed write; restored: the model is as it was before the write.
void ShowModelWriteError(const QString& reason, bool restored);
// What a failed write says about its cause.
QString WriteFailureReason(const std::exception& e);
