#pragma once
// The vertical scroll bar of the control (emulated: drawn with the host's theme parts and driven by
// the mouse calls its owner forwards). The control holds one reference from its first paint to its
// close.
#include "RefObject.h"

class CScrollbar : public CRefObject {
};
