/*
 * Capture implies permission: withdrawing permission ends it, while granting permission alone does
 * not start it.
 */
#include "engine/window/MouseCapture.h"

namespace engine {

void MouseCapture::SetAllowed(bool allowed) {
    m_Allowed = allowed;
    if (!allowed)
        m_Captured = false;
}

void MouseCapture::OnLeftPress(bool overUserInterface) {
    if (m_Allowed && !overUserInterface)
        m_Captured = true;
}

}  // namespace engine
