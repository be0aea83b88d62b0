#pragma once
// The game's window: SDL video and game controllers, one resizable window with an OpenGL 3.3 core
// context (vertical sync when the driver allows) and the renderer that draws into it.

#include <memory>
#include <string>

#include "engine/window/GlRenderer.h"

struct SDL_Window;

namespace engine {

class SdlInputSource;
class World;

class GameWindow {
public:
    // nullptr (with an error log) when SDL, the window or the context cannot be made.
    static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Hands every pending event to the input and keeps the world's screen at the window's size.
    // False once the window was asked to close.
    bool PumpEvents(SdlInputSource& input, World& world);
    // Draws the world as it is now and shows it.
    void Present(World& world);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    GameWindow() = default;
    void UpdateSize(SdlInputSource& input, World& world);

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    std::unique_ptr<GlRenderer> m_Renderer;
    int m_Width = 0;
    int m_Height = 0;
};

}  // namespace engine
