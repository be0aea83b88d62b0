#pragma once
// What the store and the sale ask of the menu hub, recording each request. Pops are recorded
// and take the top page off the stack.

#include <string>
#include <vector>

#include "online/store/StoreRoles.h"
#include "ui_toolkit/MenuController.h"

namespace QuarnSoftware::Dunmarch::UI::IAP::Testing {

// Records the store's and the sale's requests to the menu.
class RecordingMenu final : public QuarnSoftware::UI::Utility::MenuController, public StoreMenu {
public:
    void ShowLoading(const std::string& Message) override { calls.push_back("loading " + Message); }
    void ShowError(const std::string& Title, const std::string& Message, bool Dismissible, bool HideRetry,
                   RetryAction Retry) override {
        calls.push_back("error " + Title);
        lastMessage = Message;
        dismissible = Dismissible;
        hideRetry = HideRetry;
        retry = std::move(Retry);
    }
    void UpdateCurrencyText() override { calls.push_back("currency"); }
    void UpdatePowerupModal() override { calls.push_back("powerups"); }
    void PopPage() override {
        calls.push_back("pop");
        if (!PageStack.empty())
            PageStack.pop_back();
    }

    std::vector<std::string> calls;
    std::string lastMessage;
    bool dismissible = false;
    bool hideRetry = false;
    RetryAction retry;
};

}  // namespace QuarnSoftware::Dunmarch::UI::IAP::Testing
