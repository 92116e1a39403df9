/*
 * Draws batches of triangles straight through GL in SDL's own context, merging neighbouring draws
 * that share a texture, blend mode, filter and clip. A texture is first made known with learn(),
 * outside a frame; begin() then flushes SDL and saves its GL state, draw() only gathers vertices,
 * indices and runs in memory, and end() uploads and draws them and puts the state back. The runs
 * refer to the gathered arrays by position, so the three are filled and emptied together. When
 * create() returns null, the caller has no batcher and draws through SDL.
 */
#include "gl_batcher.h"

// With 0 the GL header declares no function prototypes, only types and constants, so each call
// here has to go through a pointer in Gl. It must be defined before the header is included.
#define GL_GLES_PROTOTYPES 0
// The GL headers need their platform types first: kept in this order.
// clang-format off
#include <SDL_opengles2_khrplatform.h>
#include <SDL_opengles2_gl2platform.h>
#include <SDL_opengles2_gl2.h>
// clang-format on

#include <cstddef>
#include <cstring>

#include "engine/log.h"

namespace engine {

namespace {
// Desktop GL's fixed-function arrays, which SDL's desktop renderer may leave enabled.
constexpr GLenum kVertexArray = 0x8074, kColorArray = 0x8076, kTexCoordArray = 0x8078;
// Fixed attribute slots, bound by name before the program is linked. save_state() and
// restore_state() walk slots 0 to 2, so another attribute also needs a larger Saved::attribs and
// longer loops there.
constexpr GLuint kPos = 0, kColor = 1, kUv = 2;

// Takes positions in pixels with y downwards. With u_scale = (2/w, -2/h) and a target of 800 x
// 600, pixel (0, 0) goes to (-1, 1) and pixel (800, 600) to (1, -1), the corners of GL's clip
// space.
const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec2 u_scale;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
    gl_Position = vec4(a_pos.x * u_scale.x - 1.0, a_pos.y * u_scale.y + 1.0, 0.0, 1.0);
    v_color = a_color;
    v_uv = a_uv;
}
)";
// GLSL ES has no default float precision in fragment shaders, so one is chosen under GL_ES;
// desktop GL skips that block. The texel is multiplied by the vertex colour, so a white texel
// leaves the plain vertex colour.
const char* kFragmentShader = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D u_tex;
varying vec4 v_color;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_tex, v_uv) * v_color; }
)";
}  // namespace

// The GL entry points, looked up at run time by load(). The two client-state pointers stay null
// unless the backend is desktop GL, so calls to them must be guarded by desktop_.
struct GlBatcher::Gl {
    PFNGLACTIVETEXTUREPROC ActiveTexture;
    PFNGLATTACHSHADERPROC AttachShader;
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation;
    PFNGLBINDBUFFERPROC BindBuffer;
    PFNGLBINDTEXTUREPROC BindTexture;
    PFNGLBLENDFUNCSEPARATEPROC BlendFuncSeparate;
    PFNGLBLENDEQUATIONPROC BlendEquation;
    PFNGLBUFFERDATAPROC BufferData;
    PFNGLBUFFERSUBDATAPROC BufferSubData;
    PFNGLCOMPILESHADERPROC CompileShader;
    PFNGLCREATEPROGRAMPROC CreateProgram;
    PFNGLCREATESHADERPROC CreateShader;
    PFNGLDELETEBUFFERSPROC DeleteBuffers;
    PFNGLDELETEPROGRAMPROC DeleteProgram;
    PFNGLDELETESHADERPROC DeleteShader;
    PFNGLDELETETEXTURESPROC DeleteTextures;
    PFNGLDISABLEPROC Disable;
    PFNGLDISABLEVERTEXATTRIBARRAYPROC DisableVertexAttribArray;
    PFNGLDRAWELEMENTSPROC DrawElements;
    PFNGLENABLEPROC Enable;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray;
    PFNGLGENBUFFERSPROC GenBuffers;
    PFNGLGENTEXTURESPROC GenTextures;
    PFNGLGETINTEGERVPROC GetIntegerv;
    PFNGLGETPROGRAMIVPROC GetProgramiv;
    PFNGLGETSHADERIVPROC GetShaderiv;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation;
    PFNGLGETVERTEXATTRIBIVPROC GetVertexAttribiv;
    PFNGLGETVERTEXATTRIBPOINTERVPROC GetVertexAttribPointerv;
    PFNGLISENABLEDPROC IsEnabled;
    PFNGLLINKPROGRAMPROC LinkProgram;
    PFNGLPIXELSTOREIPROC PixelStorei;
    PFNGLSCISSORPROC Scissor;
    PFNGLSHADERSOURCEPROC ShaderSource;
    PFNGLTEXIMAGE2DPROC TexImage2D;
    PFNGLTEXPARAMETERIPROC TexParameteri;
    PFNGLUNIFORM1IPROC Uniform1i;
    PFNGLUNIFORM2FPROC Uniform2f;
    PFNGLUSEPROGRAMPROC UseProgram;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer;
    PFNGLVIEWPORTPROC Viewport;
    void (*EnableClientState)(GLenum) = nullptr;
    void (*DisableClientState)(GLenum) = nullptr;

    // Needs a current GL context. A missing function does not stop the search: ok turns false and
    // stays false, and create() then gives up before calling through any of the pointers.
    bool load(bool desktop) {
        bool ok = true;
        auto get = [&ok](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_GL_GetProcAddress(name));
            // Once ok is false the && keeps it false, whatever later lookups find.
            ok = ok && fn;
        };
        get(ActiveTexture, "glActiveTexture");
        get(AttachShader, "glAttachShader");
        get(BindAttribLocation, "glBindAttribLocation");
        get(BindBuffer, "glBindBuffer");
        get(BindTexture, "glBindTexture");
        get(BlendFuncSeparate, "glBlendFuncSeparate");
        get(BlendEquation, "glBlendEquation");
        get(BufferData, "glBufferData");
        get(BufferSubData, "glBufferSubData");
        get(CompileShader, "glCompileShader");
        get(CreateProgram, "glCreateProgram");
        get(CreateShader, "glCreateShader");
        get(DeleteBuffers, "glDeleteBuffers");
        get(DeleteProgram, "glDeleteProgram");
        get(DeleteShader, "glDeleteShader");
        get(DeleteTextures, "glDeleteTextures");
        get(Disable, "glDisable");
        get(DisableVertexAttribArray, "glDisableVertexAttribArray");
        get(DrawElements, "glDrawElements");
        get(Enable, "glEnable");
        get(EnableVertexAttribArray, "glEnableVertexAttribArray");
        get(GenBuffers, "glGenBuffers");
        get(GenTextures, "glGenTextures");
        get(GetIntegerv, "glGetIntegerv");
        get(GetProgramiv, "glGetProgramiv");
        get(GetShaderiv, "glGetShaderiv");
        get(GetUniformLocation, "glGetUniformLocation");
        get(GetVertexAttribiv, "glGetVertexAttribiv");
        get(GetVertexAttribPointerv, "glGetVertexAttribPointerv");
        get(IsEnabled, "glIsEnabled");
        get(LinkProgram, "glLinkProgram");
        get(PixelStorei, "glPixelStorei");
        get(Scissor, "glScissor");
        get(ShaderSource, "glShaderSource");
        get(TexImage2D, "glTexImage2D");
        get(TexParameteri, "glTexParameteri");
        get(Uniform1i, "glUniform1i");
        get(Uniform2f, "glUniform2f");
        get(UseProgram, "glUseProgram");
        get(VertexAttribPointer, "glVertexAttribPointer");
        get(Viewport, "glViewport");
        // These two belong to the fixed-function pipeline, which OpenGL ES 2 does not have; asking
        // for them there could make load() fail for no reason.
        if (desktop) {
            get(EnableClientState, "glEnableClientState");
            get(DisableClientState, "glDisableClientState");
        }
        return ok;
    }
};

// What SDL's renderer left set, put back at end().
struct GlBatcher::Saved {
    GLint program = 0, array_buffer = 0, element_buffer = 0, active_texture = 0, texture = 0;
    GLint viewport[4] = {};
    GLint scissor[4] = {};
    GLboolean blend = GL_FALSE, scissor_test = GL_FALSE;
    GLint blend_src_rgb = 0, blend_dst_rgb = 0, blend_src_a = 0, blend_dst_a = 0, blend_eq = 0;
    // One vertex attribute slot as SDL left it. The buffer is kept for each slot, since GL ties a
    // slot's pointer to the buffer bound when the pointer was set.
    struct Attrib {
        GLint enabled = 0, size = 4, type = GL_FLOAT, normalized = 0, stride = 0, buffer = 0;
        void* pointer = nullptr;
    } attribs[3];
    // Whether the vertex, colour and texture coordinate arrays were enabled, in that order; filled
    // and read back for desktop GL only.
    GLboolean client[3] = {};
};

// Builds the program, the two buffers and the white texture between save_state() and
// restore_state(), so SDL finds its state as it was even when a step fails. Returns null for a
// null renderer, another backend, no current context, or any failed step; the half-built object
// then frees through its destructor what it had made.
std::unique_ptr<GlBatcher> GlBatcher::create(SDL_Renderer* sdl, const std::string& backend) {
    if (!sdl || (backend != "opengles2" && backend != "opengl") || !SDL_GL_GetCurrentContext())
        return nullptr;
    std::unique_ptr<GlBatcher> b(new GlBatcher());
    b->sdl_ = sdl;
    b->desktop_ = backend == "opengl";
    b->gl_ = std::make_unique<Gl>();
    b->saved_ = std::make_unique<Saved>();
    Gl& gl = *b->gl_;
    if (!gl.load(b->desktop_)) {
        log_warn("GL batcher: missing GL functions; drawing through SDL");
        return nullptr;
    }
    // SDL queues its draws: flushing first means the state saved next is the one SDL has after
    // them.
    SDL_RenderFlush(sdl);
    b->save_state();
    // Returns the compiled shader, or 0 after deleting one that did not compile, so the caller has
    // only the zero to test.
    auto shader = [&gl](GLenum type, const char* src) {
        const GLuint s = gl.CreateShader(type);
        gl.ShaderSource(s, 1, &src, nullptr);
        gl.CompileShader(s);
        GLint ok = 0;
        gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            gl.DeleteShader(s);
            return 0u;
        }
        return s;
    };
    const GLuint vs = shader(GL_VERTEX_SHADER, kVertexShader),
                 fs = shader(GL_FRAGMENT_SHADER, kFragmentShader);
    bool ok = vs && fs;
    if (ok) {
        b->program_ = gl.CreateProgram();
        gl.AttachShader(b->program_, vs);
        gl.AttachShader(b->program_, fs);
        // A location bound here takes effect at the next link, so these three calls must stay
        // before LinkProgram.
        gl.BindAttribLocation(b->program_, kPos, "a_pos");
        gl.BindAttribLocation(b->program_, kColor, "a_color");
        gl.BindAttribLocation(b->program_, kUv, "a_uv");
        gl.LinkProgram(b->program_);
        GLint linked = 0;
        gl.GetProgramiv(b->program_, GL_LINK_STATUS, &linked);
        ok = linked != 0;
    }
    // A linked program no longer needs its shader objects: GL keeps an attached shader until the
    // program lets go of it. When only one of the two compiled, this frees that one.
    if (vs) gl.DeleteShader(vs);
    if (fs) gl.DeleteShader(fs);
    if (ok) {
        b->u_scale_ = gl.GetUniformLocation(b->program_, "u_scale");
        b->u_tex_ = gl.GetUniformLocation(b->program_, "u_tex");
        gl.UseProgram(b->program_);
        // The sampler reads texture unit 0, the unit send() makes active. The value is kept in the
        // program, so it is set just once.
        gl.Uniform1i(b->u_tex_, 0);
        GLuint bufs[2] = {};
        gl.GenBuffers(2, bufs);
        b->vbo_ = bufs[0];
        b->ibo_ = bufs[1];
        // One white texel stands for no texture.
        GLuint white = 0;
        gl.GenTextures(1, &white);
        b->white_ = white;
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, white);
        const uint8_t texel[4] = {255, 255, 255, 255};
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        // The default minifying filter wants mipmaps, and this texture has a single level: without
        // these settings it would be incomplete and would not sample as white.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Back to GL's default alignment; Saved does not hold this value.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Zero is no valid buffer or texture name here, and a location of -1 means the uniform was
        // not found in the linked program.
        ok = b->vbo_ && b->ibo_ && b->white_ && b->u_scale_ >= 0;
    }
    // Runs on success and failure alike, before the early return.
    b->restore_state();
    if (!ok) {
        log_warn("GL batcher: its shaders or buffers could not be made; drawing through SDL");
        return nullptr;
    }
    // Room for 2048 quads before the arrays have to grow: 2048 x 4 = 8192 vertices and 2048 x 6 =
    // 12288 indices.
    b->verts_.reserve(8192);
    b->indices_.reserve(12288);
    return b;
}

// The buffers and the white texture are made only after the program has linked, so without a
// program there is nothing to delete. Otherwise the renderer must still exist and its GL context
// be current.
GlBatcher::~GlBatcher() {
    if (!gl_ || !program_) return;
    Gl& gl = *gl_;
    SDL_RenderFlush(sdl_);
    GLuint bufs[2] = {vbo_, ibo_};
    gl.DeleteBuffers(2, bufs);
    GLuint white = white_;
    gl.DeleteTextures(1, &white);
    gl.DeleteProgram(program_);
}

// Reads SDL's state into the single Saved, overwriting what was there. It must therefore not run
// again before restore_state(), or the batcher's own state would be taken for SDL's.
void GlBatcher::save_state() {
    Gl& gl = *gl_;
    Saved& s = *saved_;
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &s.program);
    gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &s.array_buffer);
    gl.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &s.element_buffer);
    // Read before the switch to unit 0: the texture binding is kept per unit, and unit 0 is the
    // one the batcher changes.
    gl.GetIntegerv(GL_ACTIVE_TEXTURE, &s.active_texture);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
    gl.GetIntegerv(GL_VIEWPORT, s.viewport);
    gl.GetIntegerv(GL_SCISSOR_BOX, s.scissor);
    s.blend = gl.IsEnabled(GL_BLEND);
    s.scissor_test = gl.IsEnabled(GL_SCISSOR_TEST);
    gl.GetIntegerv(GL_BLEND_SRC_RGB, &s.blend_src_rgb);
    gl.GetIntegerv(GL_BLEND_DST_RGB, &s.blend_dst_rgb);
    gl.GetIntegerv(GL_BLEND_SRC_ALPHA, &s.blend_src_a);
    gl.GetIntegerv(GL_BLEND_DST_ALPHA, &s.blend_dst_a);
    gl.GetIntegerv(GL_BLEND_EQUATION_RGB, &s.blend_eq);
    for (GLuint i = 0; i < 3; ++i) {
        Saved::Attrib& a = s.attribs[i];
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_TYPE, &a.type);
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &a.normalized);
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
        gl.GetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
        gl.GetVertexAttribPointerv(i, GL_VERTEX_ATTRIB_ARRAY_POINTER, &a.pointer);
    }
    if (desktop_) {
        const GLenum arrays[3] = {kVertexArray, kColorArray, kTexCoordArray};
        for (int i = 0; i < 3; ++i) s.client[i] = gl.IsEnabled(arrays[i]);
    }
}

// The reverse of save_state(). The order matters for the buffer bindings and the texture unit, as
// noted below.
void GlBatcher::restore_state() {
    Gl& gl = *gl_;
    const Saved& s = *saved_;
    for (GLuint i = 0; i < 3; ++i) {
        const Saved::Attrib& a = s.attribs[i];
        // VertexAttribPointer records the buffer bound at that moment, so each slot's own buffer
        // is bound before its pointer is set.
        gl.BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(a.buffer));
        gl.VertexAttribPointer(i, a.size, static_cast<GLenum>(a.type), a.normalized ? GL_TRUE : GL_FALSE,
                               a.stride, a.pointer);
        if (a.enabled)
            gl.EnableVertexAttribArray(i);
        else
            gl.DisableVertexAttribArray(i);
    }
    if (desktop_) {
        const GLenum arrays[3] = {kVertexArray, kColorArray, kTexCoordArray};
        for (int i = 0; i < 3; ++i) {
            if (s.client[i])
                gl.EnableClientState(arrays[i]);
            else
                gl.DisableClientState(arrays[i]);
        }
    }
    // Comes after the loop above, which leaves the last slot's buffer bound.
    gl.BindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(s.array_buffer));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(s.element_buffer));
    gl.UseProgram(static_cast<GLuint>(s.program));
    // The texture goes back to unit 0, where it was read; only then is SDL's own active unit
    // chosen again.
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(s.texture));
    gl.ActiveTexture(static_cast<GLenum>(s.active_texture));
    gl.Viewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    gl.Scissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
    if (s.scissor_test)
        gl.Enable(GL_SCISSOR_TEST);
    else
        gl.Disable(GL_SCISSOR_TEST);
    if (s.blend)
        gl.Enable(GL_BLEND);
    else
        gl.Disable(GL_BLEND);
    gl.BlendFuncSeparate(static_cast<GLenum>(s.blend_src_rgb), static_cast<GLenum>(s.blend_dst_rgb),
                         static_cast<GLenum>(s.blend_src_a), static_cast<GLenum>(s.blend_dst_a));
    gl.BlendEquation(static_cast<GLenum>(s.blend_eq));
}

// Finds the GL name of an SDL texture and keeps it for draw(). It does nothing between begin() and
// end(), where binding through SDL would disturb the state in use, so a texture has to be learned
// before the frame that draws it. Learning it again replaces the stored name.
void GlBatcher::learn(SDL_Texture* tex) {
    if (!tex || active_) return;
    // SDL binds it in its own context, which is ours: the name is read back from the binding.
    GLint name = 0;
    // Left at 0 when the bind fails, so the size test below also gives that texture the name 0.
    float tw = 0, th = 0;
    if (SDL_GL_BindTexture(tex, &tw, &th) == 0) {
        gl_->GetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        SDL_GL_UnbindTexture(tex);
    }
    // A texture SDL keeps otherwise (a rectangle texture, coordinates in texels) is drawn by SDL.
    if (tw != 1.0f || th != 1.0f) name = 0;
    // A name of 0 is stored too: draw() treats it like a texture it has never met and draws
    // nothing.
    names_[tex] = static_cast<unsigned>(name);
}

// Starts a frame on a target of w x h pixels, the size used for the projection, the viewport and
// the flipping of clip rectangles. A second call before end() is ignored, which keeps the first
// size and SDL's saved state.
void GlBatcher::begin(int w, int h) {
    if (active_) return;
    SDL_RenderFlush(sdl_);  // what SDL queued goes first
    save_state();
    active_ = true;
    w_ = w;
    h_ = h;
}

// Copies one draw into the batch; GL is reached only when the batch is full. Meant for use between
// begin() and end(). Positions are in target pixels, indices count from this call's first vertex,
// and a null clip means no clipping. The caller's arrays may be reused after the call.
void GlBatcher::draw(SDL_Texture* tex, SDL_BlendMode mode, SDL_ScaleMode scale, const SDL_Vertex* verts,
                     int nv, const int* indices, int ni, const SDL_Rect* clip) {
    if (nv <= 0 || ni < 3) return;
    unsigned name = white_;
    SDL_ScaleMode sdl_scale = SDL_ScaleModeLinear;
    if (tex) {
        auto it = names_.find(tex);
        if (it == names_.end() || !it->second) return;
        name = it->second;
        SDL_GetTextureScaleMode(tex, &sdl_scale);
    }
    // Indices are 16 bits wide, so a batch holds at most 65535 vertices. With 65000 waiting and
    // 600 more to come, the 65000 are drawn first and the new ones start an empty batch, which
    // keeps the drawing order.
    if (verts_.size() + static_cast<size_t>(nv) > 65535) send();
    if (static_cast<size_t>(nv) > 65535) return;
    // Without a texture the filter makes no difference, so it counts as linear and such draws can
    // share a run whatever scale they ask for.
    const bool nearest = tex && scale == SDL_ScaleModeNearest;
    const int first = static_cast<int>(indices_.size());
    Run* run = runs_.empty() ? nullptr : &runs_.back();
    const bool same_clip = run && run->clipped == (clip != nullptr) &&
                           (!clip || (run->clip.x == clip->x && run->clip.y == clip->y &&
                                      run->clip.w == clip->w && run->clip.h == clip->h));
    // Only the last run can be extended, because draws must keep their order: textures A, A, B, A
    // give three runs, not two.
    if (!run || run->tex != name || run->mode != mode || run->nearest != nearest || !same_clip) {
        Run r;
        r.tex = name;
        r.mode = mode;
        r.nearest = nearest;
        // Remembers the filter SDL has set on the texture, so send() can skip setting it when both
        // agree and put it back when they differ. Without a texture the two are made equal, which
        // leaves the white texture alone.
        r.sdl_nearest = tex ? sdl_scale == SDL_ScaleModeNearest : nearest;
        r.clipped = clip != nullptr;
        if (clip) r.clip = *clip;
        r.first = first;
        runs_.push_back(r);
        run = &runs_.back();
    }
    // The call's indices are moved up by the vertices already waiting: after one quad the base is
    // 4, and a triangle 0, 1, 2 is stored as 4, 5, 6. The limit above keeps the sums within 16
    // bits.
    const uint16_t base = static_cast<uint16_t>(verts_.size());
    verts_.insert(verts_.end(), verts, verts + nv);
    for (int i = 0; i + 2 < ni; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with an index outside this call's vertices is left out, since the shift would
        // make it point at another draw's vertices or past the end. One or two indices left over
        // at the end are ignored as well.
        if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;
        indices_.push_back(static_cast<uint16_t>(base + a));
        indices_.push_back(static_cast<uint16_t>(base + b));
        indices_.push_back(static_cast<uint16_t>(base + c));
    }
    // Counted from the run's first index, so a run extended by several calls covers them all. It
    // stays 0 if every triangle was left out, and send() passes over such a run.
    run->count = static_cast<int>(indices_.size()) - run->first;
}

// Uploads the whole batch, draws its runs in order and empties it. It runs from end(), and from
// draw() when the batch is full; SDL's state is not put back here, so drawing can go on in the
// same frame.
void GlBatcher::send() {
    // Vertices can be waiting without indices when every triangle was left out; they are dropped
    // too, so the next batch starts from base 0.
    if (runs_.empty() || indices_.empty()) {
        runs_.clear();
        verts_.clear();
        indices_.clear();
        return;
    }
    Gl& gl = *gl_;
    // Everything set afresh: SDL may have been called since the last batch (a picture uploaded).
    gl.UseProgram(program_);
    // Sets the uniform of the program in use, so UseProgram comes first. The minus turns y
    // downwards into GL's y upwards.
    gl.Uniform2f(u_scale_, 2.0f / static_cast<float>(w_), -2.0f / static_cast<float>(h_));
    gl.Viewport(0, 0, w_, h_);
    if (desktop_) {
        gl.DisableClientState(kVertexArray);
        gl.DisableClientState(kColorArray);
        gl.DisableClientState(kTexCoordArray);
    }
    // The same two buffers every frame, grown when a frame needs more.
    const size_t vbytes = verts_.size() * sizeof(SDL_Vertex), ibytes = indices_.size() * sizeof(uint16_t);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Twice the need is allocated, so slowly growing frames do not allocate each time: 1000
    // vertices of 20 bytes need 20000 bytes and get 40000. The old contents are lost, which does
    // no harm as the whole batch is uploaded next.
    if (vbytes > vbo_bytes_) {
        vbo_bytes_ = vbytes * 2;
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_bytes_), nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), verts_.data());
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (ibytes > ibo_bytes_) {
        ibo_bytes_ = ibytes * 2;
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibo_bytes_), nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), indices_.data());
    const auto stride = static_cast<GLsizei>(sizeof(SDL_Vertex));
    // With a buffer bound, the last argument is a byte offset into it, not an address. SDL_Vertex
    // is uploaded as it lies in memory, so these three calls must match its layout.
    gl.VertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(SDL_Vertex, position)));
    // Normalised: colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(SDL_Vertex, color)));
    gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(SDL_Vertex, tex_coord)));
    gl.EnableVertexAttribArray(kPos);
    gl.EnableVertexAttribArray(kColor);
    gl.EnableVertexAttribArray(kUv);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BlendEquation(GL_FUNC_ADD);
    // State from here on only where it changes.
    unsigned tex = 0;
    // -1 stands for not yet known, so the first run sets blending and the scissor test whatever
    // SDL left. The texture can start at 0 because no run carries that name.
    int blend = -1, scissor = -1;
    SDL_Rect box{-1, -1, -1, -1};
    for (const Run& r : runs_) {
        if (r.count <= 0) continue;
        if (r.tex != tex) gl.BindTexture(GL_TEXTURE_2D, tex = r.tex);
        const GLint filter = r.nearest ? GL_NEAREST : GL_LINEAR;
        // The filter belongs to the texture, not to the draw, so it is changed only for a run that
        // differs from SDL's setting. A texture SDL keeps linear, drawn as nearest, is switched
        // before the draw and back after it.
        if (r.nearest != r.sdl_nearest) {
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
        // 0 is no blending, 2 is additive, and 1 is normal blending, which also takes any other
        // mode.
        const int want_blend = r.mode == SDL_BLENDMODE_NONE ? 0 : r.mode == SDL_BLENDMODE_ADD ? 2 : 1;
        if (want_blend != blend) {
            if (want_blend == 0) {
                gl.Disable(GL_BLEND);
            } else {
                // Blending is off or unknown at 0 and -1; going between 1 and 2 it is on already
                // and only the factors change.
                if (blend <= 0) gl.Enable(GL_BLEND);
                // Normal blending adds up coverage in the alpha channel: 0.5 over 0.5 gives 0.5 +
                // 0.5 x 0.5 = 0.75. Additive blending leaves the target's alpha as it was.
                if (want_blend == 1)
                    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                         GL_ONE_MINUS_SRC_ALPHA);
                else
                    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            }
            blend = want_blend;
        }
        if (static_cast<int>(r.clipped) != scissor) {
            if (r.clipped)
                gl.Enable(GL_SCISSOR_TEST);
            else
                gl.Disable(GL_SCISSOR_TEST);
            scissor = r.clipped;
        }
        if (r.clipped && (r.clip.x != box.x || r.clip.y != box.y || r.clip.w != box.w || r.clip.h != box.h)) {
            box = r.clip;
            // On a target 600 high, a clip at y = 10 with height 50 starts at row 600 - 10 - 50 =
            // 540 from the bottom.
            gl.Scissor(box.x, h_ - box.y - box.h, box.w, box.h);  // GL counts rows from the bottom
        }
        // The last argument is a byte offset into the index buffer: a run whose first index is 6
        // starts at byte 12.
        gl.DrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_SHORT,
                        reinterpret_cast<const void*>(static_cast<uintptr_t>(r.first) * sizeof(uint16_t)));
        ++draw_calls_;
        if (r.nearest != r.sdl_nearest) {  // SDL's filter for the texture, as SDL set it
            const GLint sdl_filter = r.sdl_nearest ? GL_NEAREST : GL_LINEAR;
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, sdl_filter);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, sdl_filter);
        }
    }
    // All three are emptied together, since runs hold positions in the indices and indices hold
    // positions in the vertices. Their memory is kept for the next batch.
    runs_.clear();
    verts_.clear();
    indices_.clear();
}

// Draws what is waiting while the batcher's state still holds, then gives SDL its state back.
// Without a begin() before it, it does nothing.
void GlBatcher::end() {
    if (!active_) return;
    send();
    restore_state();
    active_ = false;
}

}  // namespace engine
