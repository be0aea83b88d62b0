/*
 * Drives the alert banner through a cycle of show, timed hide and finished disappearance, with
 * later messages held back meanwhile. IsAlertDisplayed stays true for the whole cycle, animations
 * included, and decides whether ShowAlert shows or queues. The queue therefore moves on only when
 * OnFinishDisappear is called, not when the timer runs out.
 */
#include "match/hud/Alert.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& Alert::MessageType::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<MessageType>("MessageType", [](auto& t) {
        t.Field("AlertType", &MessageType::AlertType).Field("Color", &MessageType::Color);
    });
    return type;
}

const engine::TypeInfo& Alert::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Alert, engine::Component>("Alert", [](auto& t) {
            t.Field("Text", &Alert::Text)
                .Field("MessageTime", &Alert::MessageTime)
                .Field("MessageTypes", &Alert::MessageTypes)
                .Field("AppearTrigger", &Alert::AppearTrigger)
                .Field("DisappearTrigger", &Alert::DisappearTrigger)
                .Method("HideMessage", &Alert::HideMessage)
                .Method("OnFinishDisappear", &Alert::OnFinishDisappear);
        });
    return type;
}

const char* Alert::TypeName(AlertType type) {
    switch (type) {
        case AlertType::INFO:
            return "INFO";
        case AlertType::WARNING:
            return "WARNING";
        case AlertType::DEATH:
            return "DEATH";
    }
    return "UNKNOWN";
}

void Alert::OnCreate() {
    Animator = GetGameObject().GetComponent<engine::Animator>();
}

void Alert::ShowAlert(AlertType Type, const std::string& text) {
    if (IsAlertDisplayed) {
        MessageQueue.push_back({Type, text});
        return;
    }
    if (engine::Text* label = Text.Get())
        label->SetText(text);
    ApplyColor(Type);
    IsAlertDisplayed = true;
    Trigger(AppearTrigger);
    Invoke(HideMessageName, MessageTime, [this] { HideMessage(); });
}

void Alert::ApplyColor(AlertType type) {
    for (const MessageType& entry : MessageTypes) {
        if (entry.AlertType == type) {
            // The first entry of a kind wins if the list holds it twice.
            messageType = entry;
            if (engine::Text* label = Text.Get())
                label->SetColor(entry.Color);
            return;
        }
    }
    // A kind without an entry is still shown, in the colour the label already has.
    engine::Log::Warning(std::string("No MessageType mapped for : ") + TypeName(type) +
                         ". Retaining previous colors and sprite");
}

void Alert::HideMessage() {
    // Only starts the animation. The flag stays set, so an alert that arrives while the banner
    // fades still queues.
    Trigger(DisappearTrigger);
}

void Alert::OnFinishDisappear() {
    // Must be cleared before the ShowAlert call below, or the message just taken out would go to
    // the back of the queue and nothing would be shown.
    IsAlertDisplayed = false;
    if (MessageQueue.empty())
        return;
    // Taken as a copy because the erase below would leave a reference pointing at a removed or
    // shifted element.
    const Message next = MessageQueue.front();
    MessageQueue.erase(MessageQueue.begin());
    ShowAlert(next.Type, next.Text);
}

void Alert::Trigger(const std::string& name) {
    if (engine::Animator* animator = Animator.Get())
        animator->SetTrigger(name);
}

}  // namespace QuarnSoftware::Dunmarch::UI
