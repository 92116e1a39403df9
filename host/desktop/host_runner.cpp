// The desktop host in the engine's runner: the --host-scale option, set-up when a run starts
// (screens only in windowed runs), and the script commands that play the host's part:
//     call NAME            one of the six entry points, delivered on the main thread
//     host scale V         getScaleLevel answers V from now on
//     host lacks METHOD    the host loses METHOD: its lookup fails from now on
#include <string>
#include <vector>

#include "bridge/native_entry.h"
#include "engine/runner.h"
#include "engine/script.h"
#include "host/desktop/host_desktop.h"

namespace {

float g_scale_option = 1.0f;

engine::ScriptAction parse_call(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 1) {
        error = "call takes one entry point name";
        return {};
    }
    for (std::string_view n : kNativeEntryNames)
        if (n == args[0]) {
            std::string name = args[0];
            return [name](engine::ScriptPlayer&) { desktop_host::call(name); };
        }
    error = "no entry point called '" + args[0] +
            "' (TimerStart, AppRated, KeybackCalled, LevelScreenCalled, NextLevelCalled, callCppMethod)";
    return {};
}

engine::ScriptAction parse_host(const std::vector<std::string>& args, std::string& error) {
    if (args.size() == 2 && args[0] == "scale") {
        double v = 0;
        if (!engine::ScriptCommands::number(args[1], v, error)) return {};
        const float scale = static_cast<float>(v);
        return [scale](engine::ScriptPlayer&) { desktop_host::set_scale(scale); };
    }
    if (args.size() == 2 && args[0] == "lacks") {
        if (!desktop_host::is_host_method(args[1])) {
            error = "the host has no method called '" + args[1] + "' to lose";
            return {};
        }
        std::string method = args[1];
        return [method](engine::ScriptPlayer&) { desktop_host::lack(method); };
    }
    error = "expected 'host scale V' or 'host lacks METHOD'";
    return {};
}

const bool g_registered = [] {
    engine::Runner::add_option("host-scale", true,
                               "V: the host's answer to getScaleLevel (default 1.0: nothing to report yet)",
                               [](const std::string& value, std::string& error) {
                                   double v = 0;
                                   if (!engine::ScriptCommands::number(value, v, error)) return false;
                                   g_scale_option = static_cast<float>(v);
                                   return true;
                               });
    engine::Runner::add_start_hook([] {
        desktop_host::Options o;
        o.scale = g_scale_option;
        const engine::Runner* r = engine::Runner::current();
        o.overlays = r && !r->options().headless;
        if (r && r->options().seed) o.seed = static_cast<unsigned>(*r->options().seed);
        desktop_host::install(o);
    });
    engine::Runner::add_exit_hook([] {
        desktop_host::uninstall();
        g_scale_option = 1.0f;  // a later run in the same process starts from the default
    });
    engine::ScriptCommands::get().add("call", parse_call);
    engine::ScriptCommands::get().add("host", parse_host);
    return true;
}();

}  // namespace
