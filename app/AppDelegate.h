#pragma once
// The game's launch: what happens once when the app starts, and the background/foreground hooks.
#include "engine/director.h"

namespace app {

class AppDelegate {
public:
    // Render-surface attributes, before the render view exists.
    static void initGLContextAttrs();
    // Render view, frame interval, design resolution, music, first-run marker, first scene.
    // `view` says how to open the render view when the director has none yet.
    static bool applicationDidFinishLaunching(const engine::ViewOptions& view = {});
    // The app leaves / returns to the foreground: the frame loop stops / starts.
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
};

}  // namespace app
