#pragma once
// Draws the scene with OpenGL 3.3 core (GLES 3 compatible): every enabled camera in depth order
// (instanced opaque meshes, then transparent meshes and effects back to front), then the interface.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/sdl_gl/gl.h"
#include "backends/sdl_gl/png.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"
#include "platform/render/render_queue.h"

namespace qv {

class Camera;
struct TextImage;

/// One interface quad: a parallelogram on the screen (pixels, origin bottom left) given by its bottom
/// left corner and its two edges, the part of it to draw, a texture area, a colour and a radial fill.
struct UiQuad {
    Vec2 origin{0}, axisX{0}, axisY{0};
    Vec4 frame{0, 0, 1, 1};  ///< x0, y0, x1, y1 of the part drawn, in the quad's own 0..1 space
    Vec4 uv{0, 0, 1, 1};     ///< u0, v0 (top), u1, v1 (bottom) of the texture for that part
    Color color = Color::White();
    GLuint texture = 0;      ///< 0: flat colour
    bool radial = false;
    float fillAmount = 1;    ///< share of the full turn that is drawn
    float startAngle = 0;    ///< radians, counter-clockwise from +x
    bool clockwise = true;
};

class GlRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        size_t instances = 0;
        size_t uiQuads = 0;
    };

    /// Compiles the shaders and makes the buffers; needs a current GL context with the functions loaded.
    bool Init(std::string& error);
    void Shutdown();
    /// Draws one frame into the back buffer of a w x h drawable.
    void Render(int w, int h);
    /// Reads the back buffer as RGB rows, top row first (call after Render, before the swap).
    bool ReadPixels(PixelImage& out);
    const Stats& stats() const { return stats_; }
    /// Waits until the GPU has drawn everything (benchmarks).
    void Finish() { gl::glFinish(); }

    /// Draws the interface after the cameras (set by the interface glue); it calls DrawUi.
    std::function<void(GlRenderer&)> drawInterface;
    /// Begins a run of interface quads (blending on, no depth), draws them, ends the run.
    void BeginUi();
    void DrawUi(const UiQuad& q);
    /// Limits the following quads to a screen rectangle (x, y, w, h in pixels); off with `on` false.
    void ClipUi(bool on, Vec4 rect = Vec4(0));
    void EndUi();

    /// Textures for pictures, uploaded once and again only when their version moves.
    GLuint Texture(const std::shared_ptr<Sprite>& sprite);
    GLuint Texture(const TextImage& image);

private:
    struct Program {
        GLuint id = 0;
        std::unordered_map<std::string, GLint> uniforms;
        GLint U(const char* name);
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint32_t version = ~0u;
        uint64_t lastFrame = 0;
    };
    struct GpuTexture {
        GLuint id = 0;
        uint32_t version = ~0u;
        int w = 0, h = 0;
        uint64_t lastFrame = 0;
        /// The sprite it was made from: an expired owner means the address was reused.
        std::weak_ptr<Sprite> owner;
    };

    bool Compile(const char* name, const char* vs, const char* fs, Program& out, std::string& error);
    GpuMesh* Upload(const Mesh& mesh);
    GLuint UploadTexture(GpuTexture& t, int w, int h, const uint8_t* rgba, uint32_t version);
    void DrawCamera(const Camera& cam, bool first);
    void DrawInstances(const Mesh& mesh, const Material& mat, const Mat4* models, const float* walkPhases, size_t count);
    void DrawBillboards(const Camera& cam);
    void Evict();

    Program mesh_, billboard_, ui_;
    GLuint quadVao_ = 0, quadVbo_ = 0, instanceVbo_ = 0, walkVbo_ = 0, whiteTex_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<const Sprite*, GpuTexture> sprites_;
    std::unordered_map<uint64_t, GpuTexture> texts_;
    RenderQueue queue_;
    Mat4 viewProj_{1};
    int width_ = 1, height_ = 1;
    uint64_t frame_ = 0;
    Stats stats_;
    bool ready_ = false;
    bool reportedGlError_ = false;
};

}  // namespace qv
