/*
 * Draws a frame with OpenGL: cameras below the interface, then the interface through a callback,
 * then cameras above it. For each camera a queue is collected and drawn as opaque batches,
 * transparent meshes, billboards and overlays. Meshes and textures are uploaded when first drawn,
 * re-uploaded when their version changes, and stamped with the frame number so that Evict can drop
 * those long unused. Init must succeed first, and the calls need the GL context current.
 */
#include "backends/sdl_gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backends/sdl_gl/shaders.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/text/text_image.h"

namespace qv {

using namespace gl;

namespace {
// Interleaved vertex: position, normal, colour, tint.
struct Vertex {
    // Eleven floats, 44 bytes, at offsets 0, 12, 24 and 40. Upload describes this layout to GL, so
    // the two must change together.
    float p[3], n[3], c[4], t;
};
// Render checks every 120 frames, so an unused entry goes 601 to 720 frames after its last use.
constexpr int kEvictAfterFrames = 600;

// The matrix is stored by columns, as GL expects, so no transpose is asked for.
void SetMat4(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]); }
}  // namespace

// Looks a uniform up once per program and name. A missing one is cached as -1, which the glUniform
// calls silently ignore.
GLint GlRenderer::Program::U(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(id, name);
    uniforms.emplace(name, loc);
    return loc;
}

// Builds both stages and links them into out. The stage helper returns 0, which is not a valid
// shader name, after writing the compiler's log to error.
bool GlRenderer::Compile(const char* name, const char* vs, const char* fs, Program& out, std::string& error) {
    auto stage = [&](GLenum type, const char* body) -> GLuint {
        std::string text = StageText(body, kEs);
        // The pointer refers into text, which must stay alive until glShaderSource has copied it.
        const char* src = text.c_str();
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetShaderInfoLog(s, sizeof log, nullptr, log);
            error = Format("shader %s (%s): %s", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
            glDeleteShader(s);
            return 0;
        }
        return s;
    };
    GLuint v = stage(GL_VERTEX_SHADER, vs);
    if (!v) return false;
    GLuint f = stage(GL_FRAGMENT_SHADER, fs);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    out.id = glCreateProgram();
    glAttachShader(out.id, v);
    glAttachShader(out.id, f);
    glLinkProgram(out.id);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(out.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(out.id, sizeof log, nullptr, log);
        error = Format("shader %s (link): %s", name, log);
        return false;
    }
    return true;
}

bool GlRenderer::Init(std::string& error) {
    for (const ShaderSource& s : Shaders()) {
        // Any name other than "mesh" and "billboard" fills the interface program.
        Program& p = std::strcmp(s.name, "mesh") == 0 ? mesh_ : std::strcmp(s.name, "billboard") == 0 ? billboard_ : ui_;
        if (!Compile(s.name, s.vertex, s.fragment, p, error)) return false;
    }
    // Two triangles covering the unit square, six corners without an index buffer. Billboards and
    // interface quads share it, and their shaders place it through uniforms.
    const float quad[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &walkVbo_);

    // One white pixel, bound wherever a quad has no texture of its own.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Set last, so that Render draws nothing after a failed Init.
    ready_ = true;
    return true;
}

// Needs the context still current, as the names are deleted through it. Clearing ready_ makes a
// second call do nothing.
void GlRenderer::Shutdown() {
    if (!ready_) return;
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    meshes_.clear();
    for (auto& [k, t] : sprites_) glDeleteTextures(1, &t.id);
    sprites_.clear();
    for (auto& [k, t] : texts_) glDeleteTextures(1, &t.id);
    texts_.clear();
    glDeleteTextures(1, &whiteTex_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &walkVbo_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    for (Program* p : {&mesh_, &billboard_, &ui_}) glDeleteProgram(p->id);
    ready_ = false;
}

// Returns the mesh's GPU copy, bringing it up to date if the version differs. An invalid mesh gets
// an index count of 0, which DrawInstances skips, and its version is still recorded so that it is
// not checked again until it changes.
GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    g.lastFrame = frame_;
    if (g.version == mesh.version()) return &g;
    if (!mesh.IsValid()) {
        // Logged only while the entry still holds the ~0u marker, so a mesh that stays broken
        // through several versions does not repeat the line.
        if (g.version == ~0u) QV_LOG_ERROR("mesh \"%s\": arrays of different lengths, not drawn", mesh.name.c_str());
        g.version = mesh.version();
        g.indexCount = 0;
        return &g;
    }
    // The vertex array is set up once per mesh. Each attribute remembers the buffer bound when its
    // pointer is set, so the bindings between the groups below matter.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, p)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, n)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, c)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, t)));
        // The shared per-instance buffers: one model matrix and one walk phase per copy.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // A 4x4 matrix takes four attribute slots, 4 to 7, one per column at offsets 0, 16, 32 and
        // 48. A divisor of 1 advances them once per instance rather than once per vertex.
        for (int col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(4 + col);
            glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), reinterpret_cast<void*>(sizeof(Vec4) * col));
            glVertexAttribDivisor(4 + col, 1);
        }
        glBindBuffer(GL_ARRAY_BUFFER, walkVbo_);
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
        glVertexAttribDivisor(8, 1);
        // The index buffer binding belongs to the vertex array, so binding that array later brings
        // this buffer back for uploads and draws.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
        glBindVertexArray(g.vao);
    }
    // The mesh keeps separate arrays; they are woven together here. The validity check above is
    // what allows one index to serve all of them.
    std::vector<Vertex> verts(mesh.positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        const Vec3 &p = mesh.positions[i], &n = mesh.normals[i];
        const Color& c = mesh.colors[i];
        verts[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, mesh.tints[i]};
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding cannot change this mesh's array.
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    g.version = mesh.version();
    return &g;
}

// Returns at once if the version and size are unchanged, having renewed the frame stamp. Otherwise
// the same texture name gets new storage, so names handed out earlier stay valid.
GLuint GlRenderer::UploadTexture(GpuTexture& t, int w, int h, const uint8_t* rgba, uint32_t version) {
    t.lastFrame = frame_;
    if (t.id && t.version == version && t.w == w && t.h == h) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping stops linear filtering from blending in the opposite edge at the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = version;
    t.w = w;
    t.h = h;
    return t.id;
}

GLuint GlRenderer::Texture(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite) return whiteTex_;
    const auto& px = sprite->Pixels();
    // Four bytes per pixel are needed, so a 2x2 sprite with fewer than 16 bytes is drawn white
    // instead of being read past its end.
    if (sprite->width <= 0 || sprite->height <= 0 || px.size() < size_t(sprite->width) * sprite->height * 4)
        return whiteTex_;
    GpuTexture& t = sprites_[sprite.get()];
    // The cache is keyed by address, and a new sprite may be allocated where a freed one was. The
    // weak owner exposes that, and resetting the version forces an upload even if the numbers
    // happen to match.
    if (t.owner.lock() != sprite) {
        t.owner = sprite;
        t.version = ~0u;
    }
    return UploadTexture(t, sprite->width, sprite->height, px.data(), sprite->version);
}

// Text textures are cached by image id. An unusable image gives 0, which DrawUi takes as no
// texture, whereas an unusable sprite gives the white one.
GLuint GlRenderer::Texture(const TextImage& image) {
    if (image.empty() || image.rgba.size() < size_t(image.width) * image.height * 4) return 0;
    return UploadTexture(texts_[image.id], image.width, image.height, image.rgba.data(), image.version);
}

// Deletes GPU copies not used lately. An evicted mesh or texture is simply uploaded again when
// next drawn, because its cache entry is gone too.
void GlRenderer::Evict() {
    auto stale = [this](uint64_t last) { return frame_ - last > kEvictAfterFrames; };
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (stale(it->second.lastFrame)) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    auto sweep = [&](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (stale(it->second.lastFrame)) {
                glDeleteTextures(1, &it->second.id);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(sprites_);
    sweep(texts_);
}

// Draws count copies in one call. The mesh program must already be in use, with blending and depth
// state set by the caller, and both arrays must hold count entries.
void GlRenderer::DrawInstances(const Mesh& mesh, const Material& mat, const Mat4* models, const float* walkPhases,
                               size_t count) {
    GpuMesh* g = Upload(mesh);
    if (!g->indexCount || !count) return;
    // These two shader names switch lighting off; any other name is lit.
    const bool lit = mat.shader != "unlit" && mat.shader != "additive";
    glUniform4f(mesh_.U("uMatColor"), mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    // Alpha serves as the emission's strength: (1, 0.5, 0) with alpha 0.5 adds (0.5, 0.25, 0).
    glUniform3f(mesh_.U("uEmission"), mat.emission.r * mat.emission.a, mat.emission.g * mat.emission.a,
                mat.emission.b * mat.emission.a);
    glUniform1f(mesh_.U("uLit"), lit ? 1.f : 0.f);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The two instance buffers are refilled for each draw. The vertex arrays refer to them by
    // name, so the new storage is picked up without setting the attributes again.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Mat4)), models, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, walkVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(float)), walkPhases, GL_STREAM_DRAW);
    glBindVertexArray(g->vao);
    glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++stats_.drawCalls;
    stats_.instances += count;
}

// The first camera clears colour and depth; later ones clear depth alone, so they draw over the
// picture so far without being hidden by its geometry.
void GlRenderer::DrawCamera(const Camera& cam, bool first) {
    const Color bg = cam.backgroundColor;
    // Clearing depth has no effect while depth writes are off, so they are turned on first.
    glDepthMask(GL_TRUE);
    if (first) {
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    viewProj_ = cam.ViewProjection();
    queue_.Collect(cam);

    Vec3 lightDir = glm::normalize(Vec3(0.35f, -1.f, 0.55f));
    Color lightColor(0.6f, 0.6f, 0.6f), ambient(0.45f, 0.47f, 0.52f);
    if (const Light* l = Light::main()) {
        lightDir = glm::normalize(l->direction());
        // Intensity scales the light's colour but not its ambient part.
        lightColor = Color(l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity);
        ambient = l->ambient;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Outward faces wind clockwise on screen in the engine's left-handed world.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glUseProgram(mesh_.id);
    SetMat4(mesh_.U("uViewProj"), viewProj_);
    glUniform3f(mesh_.U("uLightDir"), lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(mesh_.U("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(mesh_.U("uAmbient"), ambient.r, ambient.g, ambient.b);
    for (const DrawBatch& b : queue_.opaque())
        DrawInstances(*b.mesh, *b.material, b.models.data(), b.walkPhases.data(), b.models.size());

    glEnable(GL_BLEND);
    // Transparent surfaces are still tested against the opaque depth but do not write their own,
    // so they cannot hide one another.
    glDepthMask(GL_FALSE);
    for (const TransparentDraw& t : queue_.transparent()) {
        // Additive draws add their colour scaled by alpha and leave the target's alpha alone; the
        // others blend over what is there.
        if (t.material->shader == "additive") glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawInstances(*t.mesh, *t.material, &t.model, &t.walkPhase, 1);
    }
    // Relies on the blending, the depth test and the disabled depth writes set up above.
    DrawBillboards(cam);
    if (!queue_.overlay().empty()) {
        // Drawing billboards switches the program and turns culling off, so both are set again.
        // Overlays skip the depth test and show through the scene.
        glUseProgram(mesh_.id);
        glEnable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        for (const TransparentDraw& t : queue_.overlay()) {
            if (t.material->shader == "additive") glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            DrawInstances(*t.mesh, *t.material, &t.model, &t.walkPhase, 1);
        }
        glEnable(GL_DEPTH_TEST);
    }
    // Depth writes come back on for whatever clears or draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

// The quad is spread along the camera's right and up axes, so it faces the view. Culling is off,
// so the winding of its corners does not matter.
void GlRenderer::DrawBillboards(const Camera& cam) {
    if (queue_.billboards().empty()) return;
    glDisable(GL_CULL_FACE);
    glUseProgram(billboard_.id);
    SetMat4(billboard_.U("uViewProj"), viewProj_);
    Vec3 right = cam.transform()->right(), up = cam.transform()->up();
    glUniform3f(billboard_.U("uRight"), right.x, right.y, right.z);
    glUniform3f(billboard_.U("uUp"), up.x, up.y, up.z);
    glUniform1i(billboard_.U("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao_);
    for (const BillboardDraw& b : queue_.billboards()) {
        if (b.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform3f(billboard_.U("uCenter"), b.center.x, b.center.y, b.center.z);
        glUniform2f(billboard_.U("uSize"), b.size.x, b.size.y);
        glUniform4f(billboard_.U("uColor"), b.color.r, b.color.g, b.color.b, b.color.a);
        glUniform1f(billboard_.U("uHasTex"), b.sprite ? 1.f : 0.f);
        glBindTexture(GL_TEXTURE_2D, b.sprite ? Texture(b.sprite) : whiteTex_);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++stats_.drawCalls;
    }
}

// Sets the state DrawUi relies on, so quads belong between this and EndUi. Coordinates are pixels
// from the bottom left: in an 800x600 view, (400, 300) lands in the centre of clip space.
void GlRenderer::BeginUi() {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui_.id);
    glUniform1i(ui_.U("uTex"), 0);
    Mat4 toClip = glm::ortho(0.f, static_cast<float>(width_), 0.f, static_cast<float>(height_), -1.f, 1.f);
    SetMat4(ui_.U("uTransform"), toClip);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao_);
}

// The vector holds x, y, width and height. The corner is rounded down and the size up, and a
// negative size becomes 0 because glScissor rejects it: (10.6, 5.2, 20.2, -3) gives (10, 5, 21,
// 0).
void GlRenderer::ClipUi(bool on, Vec4 r) {
    if (!on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(r.x)), static_cast<GLint>(std::floor(r.y)),
              std::max(0, static_cast<GLsizei>(std::ceil(r.z))), std::max(0, static_cast<GLsizei>(std::ceil(r.w))));
}

void GlRenderer::EndUi() {
    // The scissor also limits glClear, so leaving it on would cut down the depth clear of a camera
    // drawn after the interface.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawUi(const UiQuad& q) {
    // The frame runs from (x, y) to (z, w). Quads that are empty, inverted or fully transparent
    // cost no draw call.
    if (q.color.a <= 0 || q.frame.x >= q.frame.z || q.frame.y >= q.frame.w) return;
    glUniform2f(ui_.U("uOrigin"), q.origin.x, q.origin.y);
    glUniform2f(ui_.U("uAxisX"), q.axisX.x, q.axisX.y);
    glUniform2f(ui_.U("uAxisY"), q.axisY.x, q.axisY.y);
    glUniform4f(ui_.U("uFrame"), q.frame.x, q.frame.y, q.frame.z, q.frame.w);
    glUniform4f(ui_.U("uUV"), q.uv.x, q.uv.y, q.uv.z, q.uv.w);
    glUniform4f(ui_.U("uColor"), q.color.r, q.color.g, q.color.b, q.color.a);
    glUniform1f(ui_.U("uHasTex"), q.texture ? 1.f : 0.f);
    glUniform4f(ui_.U("uRadial"), q.radial ? 1.f : 0.f, std::clamp(q.fillAmount, 0.f, 1.f), q.startAngle,
                q.clockwise ? 1.f : 0.f);
    // Texture 0 stands for none, and the white pixel is bound in its place.
    glBindTexture(GL_TEXTURE_2D, q.texture ? q.texture : whiteTex_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++stats_.drawCalls;
    ++stats_.uiQuads;
}

void GlRenderer::Render(int w, int h) {
    if (!ready_) return;
    ++frame_;
    stats_ = {};
    // At least one pixel each way, which keeps the interface projection from dividing by zero when
    // the window has no size.
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    glViewport(0, 0, width_, height_);
    std::vector<Camera*> cams = Camera::allCameras();
    // A stable partition keeps the cameras' relative order within both groups.
    const auto over = std::stable_partition(cams.begin(), cams.end(), [](Camera* c) { return !c->drawOverInterface; });
    // With no camera below the interface, nothing else would clear the colour buffer, because the
    // cameras above it are drawn with first set to false.
    if (over == cams.begin()) {
        glDepthMask(GL_TRUE);
        glClearColor(0.08f, 0.08f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (auto c = cams.begin(); c != over; ++c) DrawCamera(**c, c == cams.begin());
    if (drawInterface) drawInterface(*this);
    for (auto c = over; c != cams.end(); ++c) DrawCamera(**c, false);
    glBindVertexArray(0);
    if (frame_ % 120 == 0) Evict();
    // Later errors are not logged, so a fault repeated in each frame does not flood the log.
    if (GLenum err = glGetError(); err != GL_NO_ERROR && !reportedGlError_) {
        reportedGlError_ = true;
        QV_LOG_ERROR("OpenGL error 0x%04x in frame %llu (reported once)", err, static_cast<unsigned long long>(frame_));
    }
}

// Reads the back buffer at the size of the last Render, so call it after drawing and before the
// buffers are swapped.
bool GlRenderer::ReadPixels(PixelImage& out) {
    if (!ready_) return false;
    out.width = width_;
    out.height = height_;
    out.channels = 3;
    const size_t stride = size_t(width_) * 3;
    std::vector<uint8_t> flipped(stride * height_);
    // Rows are packed without padding. A width of 5 makes 15 bytes, which GL's default alignment
    // of 4 would stretch to 16 and so break the stride used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, flipped.data());
    if (glGetError() != GL_NO_ERROR) return false;
    out.pixels.resize(flipped.size());
    // GL rows start at the bottom; image rows at the top.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&out.pixels[size_t(y) * stride], &flipped[size_t(height_ - 1 - y) * stride], stride);
    return true;
}

}  // namespace qv
