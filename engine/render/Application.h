#pragma once
// The running application as the platform reports it: device type and model, platform name,
// version, the frame rate asked for, focus, the clipboard, links to open and the quit request.
// Everything is settable so that headless runs and tests can play any device.
//
// OpenURL never starts a program here: it records and logs the link and raises UrlOpened, which the
// window front end answers by handing the link to the desktop's opener.
//
// Application::Of(world) answers the world's application, adding one (desktop) when it has none.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/EnumNames.h"

namespace engine {

class World;

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
DUNMARCH_ENUM_NAMES(DeviceType, {{DeviceType::Unknown, "Unknown"},
                                 {DeviceType::Handheld, "Handheld"},
                                 {DeviceType::Console, "Console"},
                                 {DeviceType::Desktop, "Desktop"}})

class Application : public WorldSystem {
public:
    // Target frame rate meaning "the platform's default".
    static constexpr int kDefaultFrameRate = -1;

    Application() = default;
    static Application& Of(World& world);

    int TargetFrameRate() const { return m_TargetFrameRate; }
    // Values below 1 mean the platform's default (-1).
    void SetTargetFrameRate(int framesPerSecond);

    DeviceType GetDeviceType() const { return m_DeviceType; }
    void SetDeviceType(DeviceType type) { m_DeviceType = type; }
    const std::string& DeviceModel() const { return m_DeviceModel; }
    void SetDeviceModel(std::string model) { m_DeviceModel = std::move(model); }
    const std::string& Platform() const { return m_Platform; }
    void SetPlatform(std::string platform) { m_Platform = std::move(platform); }
    const std::string& Version() const { return m_Version; }
    void SetVersion(std::string version) { m_Version = std::move(version); }
    // The application's store identifier ("com.example.game").
    const std::string& Identifier() const { return m_Identifier; }
    void SetIdentifier(std::string identifier) { m_Identifier = std::move(identifier); }

    bool IsFocused() const { return m_Focused; }
    // Raises OnFocusChanged only when the focus really changes.
    void SetFocused(bool focused);
    Event<bool> OnFocusChanged;

    // Refused (warning) when empty or containing control characters or blanks; otherwise recorded,
    // logged as "Opening URL: <url>" and raised through UrlOpened.
    void OpenURL(std::string_view url);
    const std::vector<std::string>& OpenedUrls() const { return m_OpenedUrls; }
    Event<const std::string&> UrlOpened;

    const std::string& Clipboard() const { return m_Clipboard; }
    void SetClipboard(std::string text) { m_Clipboard = std::move(text); }

    // Asks the live loop to end after the current frame.
    void Quit();
    bool QuitRequested() const { return m_QuitRequested; }

private:
    int m_TargetFrameRate = kDefaultFrameRate;
    DeviceType m_DeviceType = DeviceType::Desktop;
    std::string m_DeviceModel = "Unknown";
    std::string m_Platform = "Linux";
    std::string m_Version = "1.0";
    std::string m_Identifier;
    bool m_Focused = true;
    std::vector<std::string> m_OpenedUrls;
    std::string m_Clipboard;
    bool m_QuitRequested = false;
};

// Form encoding of a text for a link: letters, digits and "-_.~" stay, a space becomes "+", every
// other byte of the UTF-8 text becomes "%XX" (upper-case hexadecimal).
std::string EscapeUrl(std::string_view text);

}  // namespace engine
