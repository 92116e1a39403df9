#pragma once
// Our own immediate batcher on OpenGL ES 2 (or desktop GL 2), in the GL context of SDL's
// renderer, for the window's frames while the redraw machinery is off: every draw of a frame is
// appended to one vertex and one index array, uploaded to one vertex buffer and one index buffer
// reused frame to frame, and drawn as one glDrawElements per run of texture, blend, filter and
// clip; state is set only when it changes. Four vertices a quad, where SDL's geometry sends six.
//
// SDL's renderer keeps its own picture of the GL state. The batcher takes over between begin()
// and end(): begin() has SDL send what it queued and notes the state it left, end() sends what is
// batched and puts that state back, so SDL finds GL as it left it. Anything that goes to SDL in
// between (render targets, read-back, blend modes of our own making) ends the batcher first.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GlBatcher {
  public:
    // Null when this renderer has no GL context to share (SDL's software renderer) or the
    // batcher's shaders or buffers cannot be made.
    static std::unique_ptr<GlBatcher> create(SDL_Renderer* sdl, const std::string& backend);
    ~GlBatcher();

    // Whether the batcher can draw this: the blend modes SDL has names for (none, blend, add).
    static bool can_draw(SDL_BlendMode mode) {
        return mode == SDL_BLENDMODE_NONE || mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD;
    }
    // Starts drawing into the window (w x h pixels); nothing is sent before end() or a full buffer.
    void begin(int w, int h);
    bool active() const { return active_; }
    // Appends triangles in window pixels; clip: null for none.
    void draw(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex* verts, int nv,
              const int* indices, int ni, const SDL_Rect* clip);
    // Sends what is batched and gives GL back to SDL.
    void end();
    // A texture is gone: its GL name is forgotten (a new one may take its address).
    void forget(SDL_Texture* tex) { names_.erase(tex); }
    // Whether the texture's GL name is known; learn() asks SDL for it (not while active()).
    bool knows(SDL_Texture* tex) const { return names_.count(tex) != 0; }
    void learn(SDL_Texture* tex);
    // Draw calls of the frames so far (statistics).
    int draw_calls() const { return draw_calls_; }

    struct Gl;

  private:
    GlBatcher() = default;
    struct Run {
        unsigned tex = 0;  // GL texture name (ours, white, when untextured)
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        bool nearest = false;      // the filter this run draws with
        bool sdl_nearest = false;  // the filter SDL set on the texture, put back after the run
        bool clipped = false;
        SDL_Rect clip{};
        int first = 0, count = 0;  // indices
    };
    struct Saved;
    void send();
    void save_state();
    void restore_state();

    SDL_Renderer* sdl_ = nullptr;
    bool desktop_ = false;
    std::unique_ptr<Gl> gl_;
    std::unique_ptr<Saved> saved_;
    unsigned program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int u_scale_ = -1, u_tex_ = -1;
    size_t vbo_bytes_ = 0, ibo_bytes_ = 0;
    bool active_ = false;
    int w_ = 0, h_ = 0;
    std::vector<SDL_Vertex> verts_;
    std::vector<uint16_t> indices_;
    std::vector<Run> runs_;
    std::unordered_map<SDL_Texture*, unsigned> names_;
    int draw_calls_ = 0;
};

}  // namespace engine
