#include "engine/window/MouseCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::MouseCapture;

// Steps: 'A' allowed, 'N' not allowed, 'P' left press over the game, 'U' left press over the user
// interface, 'E' Escape released, 'F' focus lost. The expected string has one letter per step: 'c'
// captured after it, '-' free.
struct Case {
    const char* name;
    std::string steps;
    std::string expected;
};

TEST(MouseCaptureTest, FollowsTheDesktopControls) {
    const Case cases[] = {
        {"never allowed", "PUP", "---"},
        {"a press in play captures", "AP", "-c"},
        {"a press on the interface does not", "AUP", "--c"},
        {"Escape frees it", "APEP", "-c-c"},
        {"losing focus frees it", "APF", "-c-"},
        {"a pause or a menu frees it", "APNP", "-c--"},
        {"allowed again needs a new press", "APNAP", "-c--c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseCapture capture;
        std::string seen;
        for (char step : c.steps) {
            switch (step) {
                case 'A':
                    capture.SetAllowed(true);
                    break;
                case 'N':
                    capture.SetAllowed(false);
                    break;
                case 'P':
                    capture.OnLeftPress(false);
                    break;
                case 'U':
                    capture.OnLeftPress(true);
                    break;
                case 'E':
                    capture.OnEscapeReleased();
                    break;
                case 'F':
                    capture.OnFocusLost();
                    break;
            }
            seen += capture.Captured() ? 'c' : '-';
        }
        EXPECT_EQ(seen, c.expected);
    }
}

}  // namespace
