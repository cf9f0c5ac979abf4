#include "platform/sdl/sdl_renderer.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

constexpr const char* kRendererVariable = "BANGAROTTA_RENDERER";
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// OpenGL renderer strings of Mesa's CPU rasterisers.
constexpr std::array<std::string_view, 4> kSoftwareGl = {"llvmpipe", "softpipe", "swrast",
                                                         "Software Rasterizer"};

enum class Wish { automatic, software, accelerated };

Wish wish_from_environment() {
    const char* value = std::getenv(kRendererVariable);
    std::string_view wish = value == nullptr ? "" : value;
    if (wish == "software") {
        return Wish::software;
    }
    if (wish == "accelerated") {
        return Wish::accelerated;
    }
    return Wish::automatic;
}

// A direct-rendering device or NVIDIA's own device node: without either, any OpenGL there is
// runs on the CPU.
bool has_gpu_device() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidia0", error);
}

// The OpenGL renderers leave their context current, so the driver can be asked its name.
bool runs_on_cpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return true;
    }
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return true;
    }
    std::string_view name = info.name == nullptr ? "" : info.name;
    if (!name.starts_with("opengl")) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = get_string == nullptr ? nullptr : get_string(kGlRenderer);
    if (text == nullptr) {
        return false;
    }
    std::string_view gl_name = reinterpret_cast<const char*>(text);
    for (std::string_view software : kSoftwareGl) {
        if (gl_name.find(software) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

RendererPtr create_accelerated_renderer(SDL_Window* window) {
    Wish wish = wish_from_environment();
    RendererPtr renderer;
    if (wish == Wish::accelerated || (wish == Wish::automatic && has_gpu_device())) {
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
        if (renderer && wish == Wish::automatic && runs_on_cpu(renderer.get())) {
            renderer.reset();
        }
    }
    if (!renderer) {
        // Without this SDL would hand the window's pixels to an OpenGL texture again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    return renderer;
}
