#pragma once
// The connectivity splash: one GET to a public HTTPS page tells whether the device is online. Online,
// the host is asked for a full-screen advertisement at 0.5 s and the makeup activity follows at
// 4.0 s; offline, the makeup activity follows at once. Nothing in the normal flow starts it.
#include <string>

#include "app/scene_base.h"
#include "engine/http.h"

namespace engine {
class ProgressTimer;
}

class adload : public app::SceneClass<adload> {
  public:
    static constexpr const char* kClassName = "adload";

    // The probe address; a setting so that tests can point it at a local server. Certificates
    // stay verified whatever it is.
    static void set_probe_address(std::string url);
    static const std::string& probe_address();
    static constexpr const char* kDefaultProbe = "https://www.example.com/";

    // The probe's answer, on the main thread (only while this splash still exists).
    void on_probe_response(const engine::http::Response& response);
    // One-shot: asks the host for a full-screen advertisement.
    void Ad_show(float dt);
    // One-shot: the makeup activity takes over.
    void Replace_scene(float dt);

    engine::Sprite* background = nullptr;
    engine::Sprite* loading = nullptr;
    engine::Sprite* progress_box = nullptr;
    engine::ProgressTimer* progress = nullptr;

  protected:
    bool build() override;
    void onKeyReleased(engine::KeyCode key) override;
};
