#pragma once
// The alert banner: one short message at a time, coloured by its kind. A message that arrives
// while another is shown waits in the queue; each stays MessageTime seconds plus the banner's
// appear and disappear animations, and queued messages follow in arrival order. The disappear
// animation calls OnFinishDisappear when it ends.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::UI {

class Alert : public engine::Component {
    DUNMARCH_COMPONENT(Alert)
public:
    enum class AlertType { INFO = 0, WARNING = 1, DEATH = 2 };
    struct Message {
        AlertType Type = AlertType::INFO;
        std::string Text;
    };
    struct MessageType {
        Alert::AlertType AlertType = Alert::AlertType::INFO;
        engine::Color Color = engine::colors::kWhite;
        static const engine::TypeInfo& StaticType();
    };

    engine::Handle<engine::Text> Text;
    // Seconds a message stays before it is hidden.
    float MessageTime = 5;
    std::vector<MessageType> MessageTypes;
    // The banner's own, found when created.
    engine::Handle<engine::Animator> Animator;
    // Oldest first.
    std::vector<Message> MessageQueue;
    bool IsAlertDisplayed = false;
    std::string AppearTrigger = "Appear";
    std::string DisappearTrigger = "Disappear";
    std::string HideMessageName = "HideMessage";
    MessageType messageType;

    void ShowAlert(AlertType Type, const std::string& text);
    void HideMessage();
    void OnFinishDisappear();

    static const char* TypeName(AlertType type);

protected:
    void OnCreate() override;

private:
    void ApplyColor(AlertType type);
    void Trigger(const std::string& name);
};

}  // namespace QuarnSoftware::Dunmarch::UI
