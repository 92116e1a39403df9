#include "engine/platform.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif
#if defined(__linux__)
#include <link.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The leak checker's suppressions: leaks inside system libraries we do not own (Mesa's GL stack,
// its ELF and LLVM helpers, D-Bus, fontconfig); our own code is never listed. Built into every
// sanitizer build instead of a file named in LSAN_OPTIONS, whose path the sanitizers' option
// parser splits at a space, colon or comma, and which ctest did not pass on to every test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libelf.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libdrm\n"
           "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}
#endif

namespace engine::platform {

namespace {
#if defined(__SANITIZE_ADDRESS__)
// Mesa's drivers are unloaded before the leak check runs, so their own leaks show up without a
// module name (or under a library loaded later at the same address) and cannot be told apart from
// ours. In sanitizer builds every library loaded with the renderer stays loaded, so the reports
// name the right library (and the suppressions above can leave system libraries out).
void pin_gl_libraries() {
    // Loaded and unloaded again while the drivers are probed, before the walk below sees it.
    dlopen("libelf.so.1", RTLD_NOW | RTLD_NODELETE);
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // Everything loaded by now: the drivers pull in helpers (libelf, LLVM, libdrm_*).
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void pin_gl_libraries() {}
#endif

// Mesa's software rasteriser starts one thread per core of the machine, even when this process may
// run on only a few of them (taskset, a container's CPU set): threads that wait for each other's
// cores slow every frame. Tell it how many we have, unless the environment already says.
void use_the_cores_we_have() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (std::getenv("LP_NUM_THREADS") || sched_getaffinity(0, sizeof set, &set) != 0) return;
    const int n = CPU_COUNT(&set);
    if (n > 0) setenv("LP_NUM_THREADS", std::to_string(n).c_str(), 0);
#endif
}

#if defined(__linux__)
// The loaded segments of the shader compiler's library that are never written: its code and
// read-only data (relocated data lies in the writable segment, made read-only after loading).
// A library relocated inside its code (text relocations) has none.
int find_compiler_segments(dl_phdr_info* info, size_t, void* out) {
    const char* name = info->dlpi_name;
    if (!name || !std::strstr(name, "/libLLVM")) return 0;
    auto& ranges = *static_cast<std::vector<std::pair<uintptr_t, uintptr_t>>*>(out);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_DYNAMIC) continue;
        for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + ph.p_vaddr); d->d_tag != DT_NULL;
             ++d)
            if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL))) return 0;
    }
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
        // Whole pages inside the segment only.
        const uintptr_t start = (info->dlpi_addr + ph.p_vaddr + page - 1) & ~(page - 1);
        const uintptr_t end = (info->dlpi_addr + ph.p_vaddr + ph.p_filesz) & ~(page - 1);
        if (end > start) ranges.emplace_back(start, end);
    }
    return 0;
}
#endif
}  // namespace

void tune_allocator() {
#if defined(__GLIBC__)
    // A fixed trim threshold also keeps glibc from raising its mmap threshold as big blocks are
    // freed.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    tune_allocator();
    use_the_cores_we_have();
}

void driver_loaded() { pin_gl_libraries(); }

void trim_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    release_idle_compiler_code();
}

uint64_t release_idle_compiler_code() {
#if defined(__linux__)
    // Dropping a page that holds nothing but the file's own bytes loses nothing: touching it
    // again reads it from the file.
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
    dl_iterate_phdr(find_compiler_segments, &ranges);
    uint64_t released = 0;
    for (const auto& [start, end] : ranges)
        if (madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED) == 0) released += end - start;
    return released;
#else
    return 0;
#endif
}

}  // namespace engine::platform
