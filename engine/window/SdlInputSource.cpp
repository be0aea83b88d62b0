/*
 * Folds SDL events into one running snapshot and hands out a copy on each poll. HandleEvent passes
 * each event to the handler for its type, which edits m_State, while controllers keep their own
 * state in m_Controllers and join the snapshot only in Poll. Positions go through m_Metrics, so
 * the window sizes must be up to date before a mouse or finger event is handled. Held keys and
 * buttons last across polls; wheel motion and lifted touches are dropped once a poll has copied
 * them.
 */
#include "engine/window/SdlInputSource.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/window/SdlInputMapping.h"

namespace engine {

SdlInputSource::SdlInputSource() {
    // Gives the metrics a usable size, so positions can be converted before the window reports its
    // own.
    SetWindowSize(1280, 720);
    // A window on the desktop has a mouse, whether or not the cursor has been over it yet: the game
    // decides its controls by this when the player is made.
    m_State.mousePresent = true;
}

SdlInputSource::~SdlInputSource() {
    // A controller connected without a handle has nothing to close.
    for (auto& [id, controller] : m_Controllers)
        if (controller.handle)
            SDL_GameControllerClose(controller.handle);
}

void SdlInputSource::Poll(InputSnapshot& snapshot) {
    snapshot = m_State;
    // Controller states live in m_Controllers, so the list is rebuilt here in connection order.
    snapshot.joysticks.clear();
    for (const auto& [id, controller] : m_Controllers)
        snapshot.joysticks.push_back(controller.state);
    // Scrolling and lifted touches are reported once.
    m_State.scrollDelta = Vec2(0);
    // Must come after the copy above, or the caller would never see the touch end. Erasing the
    // entry also frees its id for TouchIdFor.
    std::erase_if(m_State.touches, [](const TouchSnapshot& touch) { return !touch.touching; });
}

std::vector<std::string> SdlInputSource::JoystickNames() const {
    std::vector<std::string> names;
    for (const auto& [id, controller] : m_Controllers)
        names.push_back(controller.state.name);
    return names;
}

void SdlInputSource::SetWindowSize(int width, int height) {
    const Vec2 size(std::max(width, 1), std::max(height, 1));
    SetWindowSizes(size, size);
}

// Both sizes are held to at least 1, so dividing one by the other never meets zero. The screen
// size is in drawable pixels, the unit ScreenPoint returns.
void SdlInputSource::SetWindowSizes(Vec2 windowPoints, Vec2 drawablePixels) {
    m_Metrics.windowPoints = glm::max(windowPoints, Vec2(1));
    m_Metrics.drawablePixels = glm::max(drawablePixels, Vec2(1));
    m_State.screenSize = m_Metrics.drawablePixels;
}

Vec2 SdlInputSource::ScreenPoint(float x, float y) const {
    return m_Metrics.ScreenPoint(Vec2(x, y));
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event.motion);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event.button);
            break;
        case SDL_MOUSEWHEEL:
            // Wheel events between two polls add up: turns of 0.5 and 0.25 are reported as 0.75.
            if (event.wheel.which != SDL_TOUCH_MOUSEID)
                m_State.scrollDelta += Vec2(event.wheel.preciseX, event.wheel.preciseY);
            break;
        // Down and motion share a path, so a motion from a finger not seen before begins a touch.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            HandleFinger(event.tfinger, true);
            break;
        case SDL_FINGERUP:
            HandleFinger(event.tfinger, false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here SDL gives a device index, while the removal event below carries an instance id;
            // the two numbers are not interchangeable.
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            DisconnectController(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandleControllerAxis(event.caxis);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleControllerButton(event.cbutton);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        default:
            break;
    }
}

void SdlInputSource::HandleKey(const SDL_KeyboardEvent& key) {
    // A key without an engine code changes nothing, and a repeat of a held key sets the same bit
    // again.
    if (auto code = SdlInputMapping::KeyFromScancode(key.keysym.scancode))
        m_State.keys.set(static_cast<std::size_t>(*code), key.state == SDL_PRESSED);
}

void SdlInputSource::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID)
        return;
    m_MouseInWindow = true;
    if (m_MouseCaptured) {
        // At a scale of 2, a motion of (3, 4) points moves the position by (6, -8) pixels.
        m_State.mousePosition +=
            m_Metrics.ScreenMotion(Vec2(static_cast<float>(motion.xrel), static_cast<float>(motion.yrel)));
    } else {
        m_State.mousePosition = ScreenPoint(static_cast<float>(motion.x), static_cast<float>(motion.y));
    }
}

void SdlInputSource::HandleMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID)
        return;
    const int index = SdlInputMapping::MouseButtonIndex(button.button);
    // Leaves before the index is used, since -1 would write outside the array.
    if (index < 0)
        return;
    m_MouseInWindow = true;
    m_State.mouseButtons[index] = button.state == SDL_PRESSED;
    // While captured, the position is a running sum of relative motion; writing the click's
    // coordinates over it would make the mouse delta jump.
    if (!m_MouseCaptured)
        m_State.mousePosition = ScreenPoint(static_cast<float>(button.x), static_cast<float>(button.y));
}

// Gives the id already assigned to the finger, or assigns and stores a new one. With ids 0 and 2
// in use, a new finger gets 1.
int SdlInputSource::TouchIdFor(SDL_FingerID finger) {
    if (auto found = m_TouchIds.find(finger); found != m_TouchIds.end())
        return found->second;
    // The lowest id no touch uses, so ids stay small; a lift not yet polled still holds its id, so
    // one poll never reports the same id ending and beginning.
    auto taken = [this](int id) {
        // Both lists are needed: m_TouchIds knows the fingers still down, and the touches also
        // hold lifted ones whose map entry is already gone.
        return std::any_of(m_TouchIds.begin(), m_TouchIds.end(),
                           [id](const auto& e) { return e.second == id; }) ||
               std::any_of(m_State.touches.begin(), m_State.touches.end(),
                           [id](const TouchSnapshot& touch) { return touch.id == id; });
    };
    int id = 0;
    while (taken(id))
        ++id;
    m_TouchIds.emplace(finger, id);
    return id;
}

void SdlInputSource::HandleFinger(const SDL_TouchFingerEvent& finger, bool touching) {
    if (!touching && !m_TouchIds.contains(finger.fingerId))
        return;  // a lift without a touch we saw begin
    const int id = TouchIdFor(finger.fingerId);
    // SDL gives finger positions as fractions of the window, hence the multiplication. In a window
    // of 800 x 600 points at scale 1, (0.5, 0.25) is the point (400, 150) and the screen pixel
    // (400, 450).
    const Vec2 position =
        ScreenPoint(finger.x * m_Metrics.windowPoints.x, finger.y * m_Metrics.windowPoints.y);
    auto touch = std::find_if(m_State.touches.begin(), m_State.touches.end(),
                              [id](const TouchSnapshot& t) { return t.id == id && t.touching; });
    // The insertion may move the vector's elements, so the iterator is taken anew from its result.
    if (touch == m_State.touches.end())
        touch = m_State.touches.insert(m_State.touches.end(), TouchSnapshot{id, position, true});
    touch->position = position;
    touch->touching = touching;
    // The finger's mapping ends at once, but its touch stays until the next poll. If SDL reuses
    // the finger id before then, the new touch gets another id.
    if (!touching)
        m_TouchIds.erase(finger.fingerId);
}

// An entry with the same instance id is closed and removed first, so an id occurs once at most and
// a reconnected controller goes to the end of the order. Axes and buttons start at rest and at the
// full layout size, which keeps the indices from SdlInputMapping in range.
void SdlInputSource::ConnectController(SDL_JoystickID id, std::string name, SDL_GameController* handle) {
    DisconnectController(id);
    Controller controller;
    controller.handle = handle;
    controller.state.name = std::move(name);
    controller.state.axes.assign(SdlInputMapping::kAxisCount, 0.0f);
    controller.state.buttons.assign(SdlInputMapping::kButtonCount, false);
    m_Controllers.emplace_back(id, std::move(controller));
}

// An unknown id is ignored, which lets ConnectController call this without checking first.
void SdlInputSource::DisconnectController(SDL_JoystickID id) {
    auto found = std::find_if(m_Controllers.begin(), m_Controllers.end(),
                              [id](const auto& entry) { return entry.first == id; });
    if (found == m_Controllers.end())
        return;
    if (found->second.handle)
        SDL_GameControllerClose(found->second.handle);
    m_Controllers.erase(found);
}

void SdlInputSource::OpenController(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Warning(std::string("Could not open game controller: ") + SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(handle);
    // Later axis, button and removal events name the controller by this instance id, so it is the
    // key to store.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    // SDL may have no name for the device, and a std::string must not be built from null.
    ConnectController(id, name ? name : "Controller", handle);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "Controller"));
}

void SdlInputSource::HandleControllerAxis(const SDL_ControllerAxisEvent& axis) {
    const int index = SdlInputMapping::ControllerAxisIndex(axis.axis);
    // An event for a controller that is not in the list, or for an axis outside the layout, has no
    // effect.
    for (auto& [id, controller] : m_Controllers)
        if (id == axis.which && index >= 0)
            controller.state.axes[index] = SdlInputMapping::ControllerAxisValue(axis.axis, axis.value);
}

void SdlInputSource::HandleControllerButton(const SDL_ControllerButtonEvent& button) {
    const int index = SdlInputMapping::ControllerButtonIndex(button.button);
    for (auto& [id, controller] : m_Controllers)
        if (id == button.which && index >= 0)
            controller.state.buttons[index] = button.state == SDL_PRESSED;
}

void SdlInputSource::HandleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The drawable size follows at the window's scale until the window reports it exactly.
            const Vec2 points(std::max(window.data1, 1), std::max(window.data2, 1));
            // The old scale is read before the sizes are replaced: at a scale of 2, a new size of
            // 1000 x 500 points gives 2000 x 1000 pixels.
            SetWindowSizes(points, points * m_Metrics.Scale());
            break;
        }
        case SDL_WINDOWEVENT_ENTER:
            m_MouseInWindow = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            m_MouseInWindow = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ReleaseEverything();
            break;
        default:
            break;
    }
}

// Called when focus is lost, because the matching key and button releases may then go to another
// window. Controller axes, touches and the mouse position keep their last values.
void SdlInputSource::ReleaseEverything() {
    m_State.keys.reset();
    m_State.mouseButtons.fill(false);
    for (auto& [id, controller] : m_Controllers)
        std::fill(controller.state.buttons.begin(), controller.state.buttons.end(), false);
}

}  // namespace engine
