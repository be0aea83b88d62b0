/*
 * Opens the SDL window with its OpenGL context, then turns queued events into input,
 * user-interface actions and mouse capture. PumpEvents drains the queue first and only then
 * handles size, pointer and capture, because those steps build on what the events left behind.
 * Events, permission and presses change the wish held in m_Capture, and ApplyCapture alone passes
 * it on to SDL. Both drawing methods use the size that UpdateSize stored last.
 */
#include "engine/window/GameWindow.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/window/DrawListBuilder.h"
#include "engine/window/SdlInputSource.h"
#include "engine/window/UiKeyboard.h"

namespace engine {

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return nullptr;
    }
    // From here on an early return destroys this object, and its destructor undoes whatever was
    // made so far, SDL_Init included.
    std::unique_ptr<GameWindow> window(new GameWindow);
    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window->m_Window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
    // On a high-density display the drawable can be larger than the size asked for, so the real
    // one is read before the first frame.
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

// The input source gets the size in points and in pixels, for example 1280 x 720 and 2560 x 1440
// on a display of double density.
void GameWindow::UpdateSize(SdlInputSource& input, World& world) {
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(m_Window, &pointsWide, &pointsHigh);
    SDL_GL_GetDrawableSize(m_Window, &m_Width, &m_Height);
    input.SetWindowSizes(Vec2(pointsWide, pointsHigh), Vec2(m_Width, m_Height));
    Screen& screen = Screen::Of(world);
    // A zero size is not passed on, so the screen keeps its last resolution, and an unchanged size
    // sets nothing.
    if (m_Width > 0 && m_Height > 0 && (screen.Width() != m_Width || screen.Height() != m_Height))
        screen.SetResolution(m_Width, m_Height, false);
}

bool GameWindow::PumpEvents(SdlInputSource& input, World& world) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            open = false;
        input.HandleEvent(event);
        HandleUiEvent(world, event);
    }
    UpdateSize(input, world);
    // An empty function is never called, and after a refusal the game is not asked at all. This
    // runs before UpdatePointer so that a press is judged by the current permission.
    m_Capture.SetAllowed(!m_RelativeModeRefused && m_CaptureAllowed && m_CaptureAllowed());
    UpdatePointer(input, world);
    ApplyCapture(input);
    return open;
}

void GameWindow::HandleUiEvent(World& world, const SDL_Event& event) {
    switch (event.type) {
        case SDL_TEXTINPUT:
            UiKeyboard::Type(world, event.text.text);
            break;
        case SDL_KEYDOWN: {
            const SDL_Scancode key = event.key.keysym.scancode;
            // A held Enter submits once, while a held Backspace keeps sending presses with the key
            // repeat.
            if ((key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) && !event.key.repeat)
                UiKeyboard::Press(world, UiKeyboard::Key::Submit);
            else if (key == SDL_SCANCODE_BACKSPACE)
                UiKeyboard::Press(world, UiKeyboard::Key::Backspace);
            break;
        }
        case SDL_KEYUP:
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
                m_Capture.OnEscapeReleased();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                m_Capture.OnFocusLost();
            break;
        default:
            break;
    }
}

void GameWindow::UpdatePointer(SdlInputSource& input, World& world) {
    const InputSnapshot& state = input.State();
    PointerFrame frame;
    frame.present = input.MouseInWindow() && !m_Capture.Captured();
    frame.position = state.mousePosition;
    frame.leftHeld = state.mouseButtons[0];
    frame.scroll = state.scrollDelta;
    m_Pointer.Update(world, frame);
    // Only the change from up to down counts, so a button still held when Escape is released does
    // not capture the mouse again.
    if (frame.leftHeld && !m_LeftHeld)
        m_Capture.OnLeftPress(m_Pointer.OverUserInterface());
    m_LeftHeld = frame.leftHeld;
}

void GameWindow::ApplyCapture(SdlInputSource& input) {
    const bool wanted = m_Capture.Captured();
    if (wanted == m_RelativeMode)
        return;
    if (SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) != 0) {
        Log::Warning(std::string("The mouse cannot be held in the window: ") + SDL_GetError());
        m_RelativeModeRefused = true;
        // After a failed capture this clears the wish, which then agrees with m_RelativeMode, so
        // SDL is not asked again every frame.
        m_Capture.SetAllowed(false);
        return;
    }
    m_RelativeMode = wanted;
    input.SetMouseCaptured(wanted);
}

void GameWindow::Present(World& world) {
    m_Renderer->Draw(DrawListBuilder::Build(world), m_Width, m_Height);
    SDL_GL_SwapWindow(m_Window);
}

std::vector<std::uint8_t> GameWindow::DrawAndRead(World& world) {
    // The picture is read without a swap in between, because the back buffer's contents are
    // undefined after one.
    m_Renderer->Draw(DrawListBuilder::Build(world), m_Width, m_Height);
    return m_Renderer->ReadPixels(m_Width, m_Height);
}

}  // namespace engine
