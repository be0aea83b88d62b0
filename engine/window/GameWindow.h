#pragma once
// The game's window: SDL video and game controllers, one resizable window with an OpenGL 3.3 core
// context (vertical sync when the driver allows) and the renderer that draws into it.
//
// Each frame, before the world steps: PumpEvents hands SDL's events to the input source, keeps the
// screen at the drawable size, drives the user interface with the mouse (UiPointer), typed text and
// Enter (UiKeyboard), and takes or frees the mouse for looking around (MouseCapture). Then Present.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/window/GlRenderer.h"
#include "engine/window/MouseCapture.h"
#include "engine/window/UiPointer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlInputSource;
class World;

class GameWindow {
public:
    // nullptr (with an error log) when SDL, the window or the context cannot be made. SDL's video
    // driver follows SDL_VIDEODRIVER ("offscreen" draws without a display).
    static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Hands every pending event to the input and the user interface and keeps the world's screen at
    // the window's drawable size. False once the window was asked to close.
    bool PumpEvents(SdlInputSource& input, World& world);
    // Draws the world as it is now and shows it.
    void Present(World& world);
    // Draws the world as Present does and reads the picture back (RGBA, rows from the bottom up)
    // instead of showing it.
    std::vector<std::uint8_t> DrawAndRead(World& world);

    // Asked every frame: whether the game may hold the mouse now (playing, not paused, no menu open).
    // Without one the mouse is never held.
    void SetMouseCaptureAllowed(std::function<bool()> allowed) { m_CaptureAllowed = std::move(allowed); }
    bool MouseCaptured() const { return m_Capture.Captured(); }

    // Drawable pixels.
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    GameWindow() = default;
    void UpdateSize(SdlInputSource& input, World& world);
    void HandleUiEvent(World& world, const SDL_Event& event);
    void UpdatePointer(SdlInputSource& input, World& world);
    void ApplyCapture(SdlInputSource& input);

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    std::unique_ptr<GlRenderer> m_Renderer;
    int m_Width = 0;
    int m_Height = 0;
    UiPointer m_Pointer;
    MouseCapture m_Capture;
    std::function<bool()> m_CaptureAllowed;
    bool m_LeftHeld = false;
    bool m_RelativeMode = false;
    // Set once SDL refused relative mode; the mouse is then never held.
    bool m_RelativeModeRefused = false;
};

}  // namespace engine
