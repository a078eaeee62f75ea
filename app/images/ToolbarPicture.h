#pragma once
#include "Picture.h"

namespace Images {

// A new 32 x 32 toolbar picture, depth 32: `mask` is drawn first at (0, 0) in its own size as the
// picture's mask (black opaque, white transparent, greys in between), then `image` at (0, 0) in its
// own size as its colours. Parts of either outside 32 x 32 are cut off; where the mask does not
// reach the picture stays transparent. Throws std::runtime_error when either picture is missing.
Picture ComposeToolbarPicture(const Picture& image, const Picture& mask);

}
