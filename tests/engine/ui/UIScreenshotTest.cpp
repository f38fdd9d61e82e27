#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/UIDemoScreen.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace bw {
namespace {

constexpr int kW = 360, kH = 640;

// Present only in sanitizer builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

struct LeakCheckPause {
    LeakCheckPause() {
        if (__lsan_disable) __lsan_disable();
    }
    ~LeakCheckPause() {
        if (__lsan_enable) __lsan_enable();
    }
};

// One hidden window with a GL ES 3 context for the whole test run. It is never closed: shutting the video
// layer down makes the system's display libraries drop memory they still own, which the leak checker
// would report.
struct GlHost {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;
    static GlHost& Get() {
        static GlHost host = [] {
            GlHost h;
            // The video layer sets D-Bus up and never frees that: not ours to report.
            LeakCheckPause pause;
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                h.error = std::string("no display: ") + SDL_GetError();
                return h;
            }
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            h.window = SDL_CreateWindow("ui test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (!h.window) {
                h.error = std::string("no window: ") + SDL_GetError();
                return h;
            }
            h.context = SDL_GL_CreateContext(h.window);
            if (!h.context) h.error = std::string("no GL ES 3 context: ") + SDL_GetError();
            return h;
        }();
        return host;
    }
};

// Draws into an offscreen buffer of the shared context and reads it back.
class UIScreenshotTest : public test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        if (!Font::Default()) GTEST_SKIP() << "no CJK font installed (fonts-noto-cjk)";
        GlHost& host = GlHost::Get();
        if (!host.context) GTEST_SKIP() << host.error;
        SDL_GL_MakeCurrent(host.window, host.context);
        current_ = true;
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        Screen::SetSize(kW, kH);
    }
    void TearDown() override {
        if (current_) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteRenderbuffers(1, &color_);
            glDeleteFramebuffers(1, &fbo_);
        }
        Screen::SetSize(720, 1280);
        UITest::TearDown();
    }

    // Rows bottom-up as GL gives them.
    std::vector<std::uint8_t> Read() {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(kW) * kH * 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    void Save(const std::vector<std::uint8_t>& px, const std::string& path) {
        Bitmap image(kW, kH);
        image.Pixels() = px;
        image.FlipVertically();
        std::string error;
        EXPECT_TRUE(image.WritePng(path, error)) << error;
    }
    static const std::uint8_t* At(const std::vector<std::uint8_t>& px, int x, int y) {
        return &px[(static_cast<std::size_t>(y) * kW + x) * 4];
    }

    bool current_ = false;
    GLuint fbo_ = 0, color_ = 0;
};

TEST_F(UIScreenshotTest, PanelShowsTheLevelLabelGlyphs) {
    Canvas* canvas = MakeCanvas();
    canvas->SetReferenceResolution({kW, kH});
    Image* panel = ImageBox("panel", canvas->transform(), {0, 0}, {300, 120});
    panel->SetColor(Color::FromBytes(30, 40, 90));
    auto* label = Box("label", panel->transform(), {0, 0}, {280, 100})->gameObject()->AddComponent<Text>();
    label->SetText("<color=white>等级</color> 12");
    label->SetColor(Color::FromBytes(255, 210, 0));
    label->SetFontSize(48);
    label->SetWrap(false);
    label->SetAlignment(TextAnchor::MiddleCenter);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    UISystem::UpdateLayout();
    UISystem::Render();
    glFinish();
    auto px = Read();
    Save(px, std::string(BW_BINARY_DIR) + "/ui_level_panel.png");

    // Outside the panel the clear colour, inside it the panel's own colour in the corners.
    EXPECT_EQ(At(px, 10, 10)[2], 0);
    const std::uint8_t* corner = At(px, kW / 2 - 145, kH / 2 - 55);
    EXPECT_NEAR(corner[0], 30, 2);
    EXPECT_NEAR(corner[2], 90, 2);

    // Each glyph's box holds ink of its run's colour: white for 等级, yellow for 12.
    const auto& glyphs = label->Layout().glyphs;
    ASSERT_EQ(glyphs.size(), 4u);
    std::vector<std::vector<bool>> masks;
    for (const PlacedGlyph& g : glyphs) {
        ASSERT_FALSE(g.missing);
        bool white = g.codepoint == U'等' || g.codepoint == U'级';
        int x0 = static_cast<int>(std::floor(kW / 2 + g.box.x)),
            x1 = static_cast<int>(std::ceil(kW / 2 + g.box.x + g.box.width));
        int y0 = static_cast<int>(std::floor(kH / 2 + g.box.y)),
            y1 = static_cast<int>(std::ceil(kH / 2 + g.box.y + g.box.height));
        int ink = 0, total = 0;
        std::vector<bool> mask;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = At(px, x, y);
                bool on = white ? (p[0] > 200 && p[1] > 200 && p[2] > 200)
                                : (p[0] > 200 && p[1] > 150 && p[2] < 100);
                ink += on;
                ++total;
                mask.push_back(on);
            }
        EXPECT_GT(ink, total / 8) << "glyph U+" << std::hex << static_cast<int>(g.codepoint);
        EXPECT_LT(ink, total * 9 / 10) << "glyph U+" << std::hex << static_cast<int>(g.codepoint);
        masks.push_back(mask);
    }
    // Two different characters, not two copies of a placeholder box.
    EXPECT_NE(masks[0], masks[1]);
    // Between the label's ink and the panel edge there is only panel.
    const std::uint8_t* margin = At(px, kW / 2 - 140, kH / 2);
    EXPECT_NEAR(margin[0], 30, 2);
}

// The 3D scene's state survives the UI pass between it and the buffer swap.
TEST_F(UIScreenshotTest, DrawingLeavesTheGlStateAsItWas) {
    Canvas* canvas = MakeCanvas();
    ImageBox("panel", canvas->transform(), {0, 0}, {100, 100});
    Canvas* world = MakeCanvas(0, "World");
    world->SetRenderMode(CanvasRenderMode::WorldSpace);
    ImageBox("bar", world->transform(), {0, 0}, {100, 20});
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glViewport(0, 0, 17, 19);
    UISystem::UpdateLayout();
    UISystem::Render();
    GLint func = 0, program = -1, viewport[4] = {};
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(func, GL_GREATER);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(viewport[2], 17);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
}

// The check screen at half the reference resolution: controls where the layout put them.
TEST_F(UIScreenshotTest, DemoScreenDrawsItsControls) {
    UIDemoScreen* demo = UIDemoScreen::Create();
    Frames(1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    UISystem::UpdateLayout();
    UISystem::Render();
    glFinish();
    auto px = Read();
    Save(px, std::string(BW_BINARY_DIR) + "/ui_demo_screen.png");
    auto corners = demo->addButton->GetComponent<RectTransform>()->WorldCorners();
    // The button's blue, left of its caption.
    const std::uint8_t* p = At(px, static_cast<int>(corners[0].x) + 6, static_cast<int>(corners[0].y) + 6);
    EXPECT_NEAR(p[0], 60, 3);
    EXPECT_NEAR(p[1], 140, 3);
    EXPECT_NEAR(p[2], 230, 3);
    // Tiles scrolled out of the viewport are clipped: below it only the background shows.
    auto view = demo->tiles->GetComponent<RectTransform>()->WorldCorners();
    const std::uint8_t* below = At(px, kW / 2, static_cast<int>(view[0].y) - 3);
    EXPECT_NEAR(below[0], 24, 3);
    EXPECT_NEAR(below[2], 44, 3);
}

}  // namespace
}  // namespace bw
