/*
 * Calls malloc_trim with a padding of 0, so no free space is kept back at the heap's top.
 */
#include "FreedMemory.h"

#include <malloc.h>

void GiveBackFreedMemory() { malloc_trim(0); }
