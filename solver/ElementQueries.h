// Questions the input writers ask of the document's solver elements.
#pragma once

class CFernixDoc;

// The root grid's elements hold a fan whose characteristic is a curve.
bool RootElementsHoldFanCurve(CFernixDoc& doc);
