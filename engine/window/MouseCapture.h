#pragma once
// When the window holds the mouse in relative mode (cursor hidden, motion unbounded) for looking
// around: the game says whether it may (while playing: not paused, no menu open; asked every frame),
// and then a left press that no user-interface element took captures it, as the desktop controls
// expect. Releasing Escape, losing the window's focus, or the game no longer allowing it frees it.

namespace engine {

class MouseCapture {
public:
    // Not allowed frees a captured mouse at once.
    void SetAllowed(bool allowed);
    void OnLeftPress(bool overUserInterface);
    void OnEscapeReleased() { m_Captured = false; }
    void OnFocusLost() { m_Captured = false; }

    bool Allowed() const { return m_Allowed; }
    bool Captured() const { return m_Captured; }

private:
    bool m_Allowed = false;
    bool m_Captured = false;
};

}  // namespace engine
