// Every shader of the renderer must build for phones (GLSL ES 3.00) as well as for the desktop.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "backends/sdl_gl/shaders.h"

namespace qv::gl {
namespace {

bool HaveValidator() { return std::system("glslangValidator --version > /dev/null 2>&1") == 0; }

// Runs glslangValidator on one stage; returns its output when it fails.
bool Validate(const std::string& text, const char* stage, std::string& output) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("qv_shaders_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path src = dir / (std::string("shader.") + stage), log = dir / "log.txt";
    std::ofstream(src) << text;
    std::string cmd = "glslangValidator " + src.string() + " > " + log.string() + " 2>&1";
    bool ok = std::system(cmd.c_str()) == 0;
    std::ifstream in(log);
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    return ok;
}

TEST(Shaders, EveryStageCompilesAsGlslEs300AndGl330) {
    if (!HaveValidator()) GTEST_SKIP() << "glslangValidator not installed (Debian: glslang-tools)";
    ASSERT_FALSE(Shaders().empty());
    for (const ShaderSource& s : Shaders()) {
        for (bool es : {true, false}) {
            std::string out;
            EXPECT_TRUE(Validate(StageText(s.vertex, es), "vert", out)) << s.name << (es ? " ES" : " 330") << " vertex:\n" << out;
            EXPECT_TRUE(Validate(StageText(s.fragment, es), "frag", out)) << s.name << (es ? " ES" : " 330") << " fragment:\n" << out;
        }
    }
}

TEST(Shaders, TheValidatorCatchesDesktopOnlyCode) {
    // Guards the test above: a construct ES 3.00 lacks must fail there.
    if (!HaveValidator()) GTEST_SKIP() << "glslangValidator not installed";
    std::string out;
    const char* body = "out vec4 c;\nvoid main() { c = vec4(gl_FragCoord.xy, 0.0, 1.0) * double(1.0); }\n";
    EXPECT_FALSE(Validate(StageText(body, true), "frag", out));
}

}  // namespace
}  // namespace qv::gl
