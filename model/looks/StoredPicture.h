// The bound on a picture stored in a texture library (a BMP file image), applied before anything
// decodes it: a header may not claim more pixels than the stored bytes hold, nor a size beyond a
// fixed cap, so a damaged library can't make the program allocate and scale a giant picture.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <cstdint>

class QImage;

namespace fx {

// Added pictures are stored at most 400 pixels a side; libraries of older versions may hold
// larger ones, so the cap leaves room for those.
inline constexpr int64_t kMaxStoredPictureSide = 4096;
inline constexpr int64_t kMaxStoredPicturePixels = int64_t{4096} * 2048;
// The leading bytes of a stored picture that CheckStoredPicture reads.
inline constexpr int kStoredPictureHeadSize = 34;

// What is wrong with a stored picture of storedBytes bytes that begins with head, as a phrase
// ("claims ... pixels, ..."); empty when it may be decoded. Bytes that are no BMP header pass:
// the decoder refuses them on its own.
QString CheckStoredPicture(QByteArrayView head, int64_t storedBytes);

// The picture, or a null image when it is beyond the bound or can't be decoded.
QImage DecodeStoredPicture(const QByteArray& bytes);

} // namespace fx
