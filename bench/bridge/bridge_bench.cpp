// Cost of the view-scale request (look up, call, release) that every running scene makes once a
// frame while the host answers 1.0: over the desktop registry, with and without a trace, and over
// a real JVM with the recording host class.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <string>

#include "app/game_state.h"
#include "bridge/AdmobHelper.h"
#include "engine/jni.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace {

void register_scale() {
    engine::jni::set_java_vm(nullptr);
    engine::jni::clear_registry();
    engine::jni::register_method(
        HostActivityClassName, "getScaleLevel", "()F",
        [](const std::vector<engine::jni::Value>&) -> engine::jni::Value { return 1.0f; });
}

void BM_ScaleRequestRegistry(benchmark::State& state) {
    register_scale();
    engine::Trace::get().set_capture(false);
    for (auto _ : state) {
        AdmobHelper::getScale_View();
        benchmark::DoNotOptimize(scale_view);
    }
}
BENCHMARK(BM_ScaleRequestRegistry);

void BM_ScaleRequestRegistryTraced(benchmark::State& state) {
    register_scale();
    engine::Trace::get().set_capture(true);
    for (auto _ : state) {
        AdmobHelper::getScale_View();
        // Events pile up with each request, so they are dropped once there are more than 4096. The
        // clearing is kept out of the timing, but this size check is counted.
        if (engine::Trace::get().events().size() > 4096) {
            state.PauseTiming();
            engine::Trace::get().clear();
            state.ResumeTiming();
        }
    }
    // Capture is global, and BM_ScaleRequestMissing does not set it itself, so it has to be
    // switched off here.
    engine::Trace::get().set_capture(false);
    engine::Trace::get().clear();
}
BENCHMARK(BM_ScaleRequestRegistryTraced);

// Times the request when there is neither a VM nor a registered method to answer it.
void BM_ScaleRequestMissing(benchmark::State& state) {
    engine::jni::set_java_vm(nullptr);
    engine::jni::clear_registry();
    for (auto _ : state) AdmobHelper::getScale_View();
}
BENCHMARK(BM_ScaleRequestMissing);

#ifdef GP_JVM_CLASSES
void BM_ScaleRequestJvm(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count, and a
    // process can create only one JVM, so the static keeps the first result, even a null one.
    static JavaVM* vm = [] {
        std::string cp = std::string("-Djava.class.path=") + GP_JVM_CLASSES;
        JavaVMOption opt{};
        // The option only points into cp, which must therefore outlive the JNI_CreateJavaVM call
        // below.
        opt.optionString = cp.data();
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 1;
        args.options = &opt;
        JavaVM* v = nullptr;
        JNIEnv* e = nullptr;
        return JNI_CreateJavaVM(&v, reinterpret_cast<void**>(&e), &args) == JNI_OK ? v : nullptr;
    }();
    if (!vm) {
        state.SkipWithError("no JVM");
        return;
    }
    engine::jni::set_java_vm(vm);
    engine::jni::set_main_thread();
    engine::Trace::get().set_capture(false);
    for (auto _ : state) {
        AdmobHelper::getScale_View();
        benchmark::DoNotOptimize(scale_view);
    }
    // Only the bridge lets go of the VM; it keeps running for a later call of this function.
    engine::jni::set_java_vm(nullptr);
}
BENCHMARK(BM_ScaleRequestJvm);
#endif

}  // namespace

int main(int argc, char** argv) {
    engine::set_log_quiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
