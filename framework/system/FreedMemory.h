#pragma once

// Gives the memory that the program has freed back to the system. The C library keeps freed
// memory for later allocations, and gives back on its own only what lies at the end of its heap:
// after a window that held a great many small records has released them, most of that memory
// would stay with the program, unused.
void GiveBackFreedMemory();
