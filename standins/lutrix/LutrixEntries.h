// The entries that libLutrix.so exports, the conversion library's whole interface: STEP files
// and board outlines into STL, and STEP files written from a model. Plain C: texts and paths are
// UTF-8, integers 32-bit, lengths doubles, colours 0x00BBGGRR.
#pragma once

#include <cstdint>

#define LUTRIX_EXPORT extern "C" __attribute__((visibility("default")))

// Each solid of the STEP file is meshed and written over stlPath as a binary STL file in
// millimetres, then onSolid(user) is called, which reads it before the next one is written.
// isCancelled(user) is polled during the reading, the transfer and each meshing; non-zero stops.
// Answers 1 done, 0 failure (the file does not read or a solid cannot be written), 2 cancelled,
// 3 the file holds no solid.
LUTRIX_EXPORT int32_t Lutrix(const char* stepPath, const char* stlPath, void (*onSolid)(void* user),
                             int32_t (*isCancelled)(void* user), void* user);

// The board description file (holes precision, thickness, then the outline, the cutouts and the
// drilled holes) becomes a prism of the outline less cutouts and holes, written to stlPath as a
// binary STL file in metres. progress() is called once for the outline, once a cutout and once a
// hole; non-zero stops. Answers 0 written, 2 cancelled, 1 failure (nothing written).
LUTRIX_EXPORT int32_t ConvertBoard(const char* boardPath, const char* stlPath, int32_t (*progress)());

// STEP export, called in this order: Begin once; Unit at most once (optional: without it the file
// is in millimetres); any mix of single objects, Part blocks and Param blocks; End once.
LUTRIX_EXPORT void ExportLutrixBegin(const char* documentTitle);
// The unit the following lengths are in: its name ("mm", "m", "in" ...) and its size in metres.
LUTRIX_EXPORT void ExportLutrixUnit(const char* unitName, double metresPerUnit);
// The objects between Begin and End form one named, coloured assembly of a parametric object.
LUTRIX_EXPORT void ExportLutrixParamBegin();
LUTRIX_EXPORT void ExportLutrixParamEnd(const char* name, uint32_t colour);
// The boxes between Begin and End form one named, coloured assembly of an object of several boxes;
// inBlock puts it into the open Param block.
LUTRIX_EXPORT void ExportLutrixPartBegin();
LUTRIX_EXPORT void ExportLutrixPartEnd(int32_t inBlock, const char* name, uint32_t colour);
// One solid described by its shape index and 16 numbers (the model's shape table); inPart puts
// it into the open Part block, inBlock into the open Param block, axis is the parent axis the
// numbers name as the solid's own (0 x, 1 y, 2 z).
LUTRIX_EXPORT void ExportLutrixProcessObject(int32_t inPart, int32_t inBlock, int32_t shape, const char* name,
                                             uint32_t colour, const double values[16], int32_t axis);
// Writes the file: a temporary beside path, renamed over it once whole. Answers 0 when written
// (this answer is ours: callers that read none lose nothing), else 1 and path is left as it was.
LUTRIX_EXPORT int32_t ExportLutrixEnd(const char* path, const char* author, const char* company,
                                      const char* originTitle);
