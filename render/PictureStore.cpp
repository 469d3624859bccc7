/*
 * Storage for the shared picture, zero-filled before any code runs.
 */
#include "render/PictureStore.h"

namespace qel {

Pixel pictureStore[kPicturePixels];
std::mutex pictureStoreLock;

}  // namespace qel
