#include "engine/window/GameWindow.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/window/DrawListBuilder.h"
#include "engine/window/SdlInputSource.h"

namespace engine {

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GameWindow> window(new GameWindow);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window->m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window->m_Window) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        return nullptr;
    }
    window->m_Context = SDL_GL_CreateContext(window->m_Window);
    if (!window->m_Context) {
        Log::Error(std::string("No OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_GL_SetSwapInterval(1) != 0)
        Log::Warning("No vertical sync; the frame rate limit alone paces the game");
    window->m_Renderer = std::make_unique<GlRenderer>();
    if (!window->m_Renderer->Initialise())
        Log::Error("The renderer could not start; the window stays black");
    SDL_GL_GetDrawableSize(window->m_Window, &window->m_Width, &window->m_Height);
    return window;
}

GameWindow::~GameWindow() {
    m_Renderer.reset();  // its buffers need the context
    if (m_Context)
        SDL_GL_DeleteContext(m_Context);
    if (m_Window)
        SDL_DestroyWindow(m_Window);
    SDL_Quit();
}

void GameWindow::UpdateSize(SdlInputSource& input, World& world) {
    SDL_GL_GetDrawableSize(m_Window, &m_Width, &m_Height);
    input.SetWindowSize(m_Width, m_Height);
    Screen& screen = Screen::Of(world);
    if (screen.Width() != m_Width || screen.Height() != m_Height)
        screen.SetResolution(m_Width, m_Height, false);
}

bool GameWindow::PumpEvents(SdlInputSource& input, World& world) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            open = false;
        input.HandleEvent(event);
    }
    UpdateSize(input, world);
    return open;
}

void GameWindow::Present(World& world) {
    m_Renderer->Draw(DrawListBuilder::Build(world), m_Width, m_Height);
    SDL_GL_SwapWindow(m_Window);
}

}  // namespace engine
