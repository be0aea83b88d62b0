#pragma once
// The display the game draws to: its size in pixels, the resolution asked for, the display's native
// resolution, pixel density and the sleep timeout. Headless runs and tests set these themselves; the
// window front end reports real window sizes through SetResolution.
//
// Screen::Of(world) answers the world's screen, adding one (1920 x 1080, 96 DPI) when it has none.

#include "engine/base/Event.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

struct Resolution {
    int Width = 0;
    int Height = 0;
    // Hertz.
    int RefreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

class Screen : public WorldSystem {
public:
    // Sleep timeouts: never dim the display, or follow the device's setting. Other values are seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    explicit Screen(Resolution native = {1920, 1080, 60}, float dpi = 96);
    static Screen& Of(World& world);

    int Width() const { return m_Current.Width; }
    int Height() const { return m_Current.Height; }
    Resolution CurrentResolution() const { return m_Current; }
    bool FullScreen() const { return m_FullScreen; }
    // Refused (warning, nothing changes) for a width or height below 1. Raises Resized on a change
    // of size.
    void SetResolution(int width, int height, bool fullScreen);
    // The display's own resolution, captured when the screen was made; SetResolution leaves it.
    Resolution NativeResolution() const { return m_Native; }

    // Pixels per inch; 0 when unknown.
    float Dpi() const { return m_Dpi; }
    void SetDpi(float dpi) { m_Dpi = dpi; }

    int SleepTimeout() const { return m_SleepTimeout; }
    void SetSleepTimeout(int timeout) { m_SleepTimeout = timeout; }

    // (width, height) after a change of size.
    Event<int, int> Resized;

private:
    Resolution m_Native;
    Resolution m_Current;
    bool m_FullScreen = true;
    float m_Dpi;
    int m_SleepTimeout = kSystemSetting;
};

}  // namespace engine
