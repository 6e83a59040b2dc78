#pragma once

namespace kd {

// Every thread allocates from one heap. glibc gives each thread that
// allocates (sound device, synthesiser, clip decoder, the window system's
// reader) a heap of its own; pictures and frames freed in one and made
// again in another leave holes that add up over a lesson (13 % more
// resident memory after twenty rounds over every screen, against 2 % with
// one heap). The threads allocate little, so sharing costs nothing we can
// measure. Call first thing in main, before any thread starts.
void useOneMallocArena();

}  // namespace kd
