#pragma once
// The simulated social SDK: start-up with an initialisation and a hide callback, and the app
// activation report. Scripted hides ("social": {"hides": [{"delay": 2, "shown": false}]}) follow
// a successful start-up.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class PhoneServices;

class SocialSdk {
public:
    explicit SocialSdk(PhoneServices& services) : services_(services) {}
    void ReadSettings(const nlohmann::json& settings);

    bool IsInitialized() const { return initialized_; }
    void Init(std::function<void()> initCallback, std::function<void(bool isGameShown)> onHide);
    void ActivateApp();

private:
    PhoneServices& services_;
    bool initialized_ = false;
    nlohmann::json hides_ = nlohmann::json::array();
};

}  // namespace engine
