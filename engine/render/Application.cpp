/*
 * Keeps one world's application state and tells listeners about focus changes and links to open.
 * Of fetches the instance or adds it on first use; the setters filter their input before storing
 * it, and Quit only raises a flag that others poll. EscapeUrl stands apart and prepares text to go
 * into a link.
 */
#include "engine/render/Application.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

Application& Application::Of(World& world) {
    if (Application* application = world.GetSystem<Application>())
        return *application;
    return world.AddSystem<Application>();
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    m_TargetFrameRate = framesPerSecond < 1 ? kDefaultFrameRate : framesPerSecond;
}

void Application::SetFocused(bool focused) {
    if (focused == m_Focused)
        return;
    // Stored before the event, so a listener that reads IsFocused sees the new value.
    m_Focused = focused;
    OnFocusChanged.Invoke(focused);
}

void Application::OpenURL(std::string_view url) {
    const bool unsafe = std::any_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters; the cast lets them pass.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    if (url.empty() || unsafe) {
        Log::Warning("Refused to open a URL that is empty or holds blanks or control characters");
        return;
    }
    m_OpenedUrls.emplace_back(url);
    Log::Info("Opening URL: " + m_OpenedUrls.back());
    UrlOpened.Invoke(m_OpenedUrls.back());
}

void Application::Quit() {
    // Repeated requests log once.
    if (!m_QuitRequested)
        Log::Info("Application quit requested");
    m_QuitRequested = true;
}

std::string EscapeUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alphanumeric || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += c;
        } else if (c == ' ') {
            escaped += '+';
        } else {
            // The high half of the byte comes first: 0xC3 becomes "%C3". A literal "+" becomes
            // "%2B", which keeps it distinct from an encoded space.
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0f];
        }
    }
    return escaped;
}

}  // namespace engine
