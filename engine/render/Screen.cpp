/*
 * Keeps the current size apart from the native one and tells listeners when the size changes.
 */
#include "engine/render/Screen.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

Screen::Screen(Resolution native, float dpi) : m_Native(native), m_Current(native), m_Dpi(dpi) {
    // A size such as 0x1080 is replaced as a whole, but the given refresh rate is kept.
    if (native.Width < 1 || native.Height < 1) {
        Log::Warning("Screen: native resolution " + std::to_string(native.Width) + "x" +
                     std::to_string(native.Height) + " is invalid; using 1920x1080");
        m_Native = m_Current = Resolution{1920, 1080, native.RefreshRate};
    }
}

Screen& Screen::Of(World& world) {
    if (Screen* screen = world.GetSystem<Screen>())
        return *screen;
    return world.AddSystem<Screen>();
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen: refused resolution " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    // Stored before the size comparison, so a switch of mode at the same size still takes effect,
    // without raising Resized.
    m_FullScreen = fullScreen;
    if (width == m_Current.Width && height == m_Current.Height)
        return;
    m_Current.Width = width;
    m_Current.Height = height;
    Resized.Invoke(width, height);
}

}  // namespace engine
