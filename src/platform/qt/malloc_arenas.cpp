/*
 * Caps glibc's malloc at one arena, process-wide.
 */
#include "platform/qt/malloc_arenas.h"

#include <malloc.h>

namespace kd {

// The cap only stops new arenas; any already made stay in use.
void useOneMallocArena() { mallopt(M_ARENA_MAX, 1); }

}  // namespace kd
