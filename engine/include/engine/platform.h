#pragma once
// The process's tuning for the machine it runs on, apart from the scene flow: the C library's
// allocator, the software driver's thread count, its shader compiler's pages, and (in sanitizer
// builds) the leak checker's view of the driver's libraries. The runner calls set_up() once,
// first thing; benchmarks that run without the runner call it themselves.
#include <cstdint>

namespace engine::platform {

// Sets the process up for a game's frames; again, it does nothing.
// - The allocator: blocks of 128 KiB and more get mappings of their own (decoded pictures go back
//   to the system when dropped instead of fragmenting the heap scene after scene), and the free
//   top of the heap is kept up to 64 MiB: the software driver takes and gives back megabytes there
//   at every change of texture or clip, and giving them back each time made every such draw fault
//   its pages in again (BM_DrawsChangingTextureAndClip). The heap is trimmed after scene changes
//   anyway (trim_memory).
// - Mesa's software rasteriser starts one thread per core of the machine, even when this process
//   may run on only a few of them (taskset, a container's CPU set): threads that wait for each
//   other's cores slow every frame. It is told how many we have (LP_NUM_THREADS), unless the
//   environment already says.
void set_up();
// The allocator's part of set_up() alone (benchmarks that compare it with the allocator as it comes).
void tune_allocator();

// The graphics driver's libraries have just been loaded (a renderer was made). In sanitizer
// builds they stay loaded to the end, so that leak reports name the right library.
void driver_loaded();

// Gives the heap's free pages back to the system, and the shader compiler's idle code with them
// (release_idle_compiler_code).
void trim_memory();

// The software driver's shader compiler (LLVM, tens of MiB of code) runs while shaders are first
// made, at launch and seldom after: the pages of its code that hold nothing but the file's own
// bytes leave the process's memory, to be read again from the system's file cache if it runs
// again. Returns the bytes of those mappings (0 where there is no such library, or not on Linux).
uint64_t release_idle_compiler_code();

}  // namespace engine::platform
