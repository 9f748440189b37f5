#pragma once
// Fetches the analytics SDK's remote configuration two seconds after it starts and copies the
// hint interval "Time_Show_Ads" into the advertising facade, once its activation has completed.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"
#include "platform/services/AnalyticsSdk.h"

namespace game {

class ConfigRemote : public engine::Behaviour {
public:
    static constexpr const char* kTimeShowAds = "Time_Show_Ads";

    static void Describe(engine::TypeBuilder<ConfigRemote>& t);

    void OnStart() override;
    void DelayGetData();
    void FetchDataAsync();
    void FetchComplete(engine::TaskState task);
    // Writes the active "Time_Show_Ads" to the facade; a value that is no integer keeps the old one.
    void ShowData();

private:
    engine::DependencyStatus dependencyStatus_ = engine::DependencyStatus::UnavailableOther;  // read by nothing
};

}  // namespace game
