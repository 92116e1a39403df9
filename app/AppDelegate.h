#pragma once
// The game's launch: what happens once when the app starts, and the background/foreground hooks.
#include <string>

#include "engine/director.h"

namespace app {

class AppDelegate {
  public:
    // Render-surface attributes, before the render view exists.
    static void initGLContextAttrs();
    // Before the render view exists: starts decoding the pictures of the first scene (the loading
    // screen, or `first_scene` when the run starts another) while the view opens.
    static void prefetchFirstScene(const std::string& first_scene);
    // Render view, frame interval, design resolution, volumes, first-run marker, first scene; the
    // music and the decoding of the effects follow once the first frame is drawn.
    // `view` says how to open the render view when the director has none yet.
    static bool applicationDidFinishLaunching(const engine::ViewOptions& view = {});
    // The app leaves / returns to the foreground: the frame loop stops / starts.
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
};

}  // namespace app
