#pragma once
// Starts the install-attribution SDK once, when it starts, and writes everything the SDK reports
// back to the debug log. The ad-revenue records need the SDK started.
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace engine {
struct AttributionEventSuccess;
struct AttributionEventFailure;
struct AttributionSessionSuccess;
struct AttributionSessionFailure;
struct AttributionInfo;
}  // namespace engine

namespace game {

class AttributionManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<AttributionManager>& t);

    void OnStart() override;

    // The application's token with the attribution service; from the services settings.
    std::string appToken = ServiceKey("attributionToken");

    static void EventSuccessCallback(const engine::AttributionEventSuccess& e);
    static void EventFailureCallback(const engine::AttributionEventFailure& e);
    static void SessionSuccessCallback(const engine::AttributionSessionSuccess& s);
    static void SessionFailureCallback(const engine::AttributionSessionFailure& s);
    static void DeferredDeeplinkCallback(const std::optional<std::string>& deeplink);
    static void AttributionChangedCallback(const engine::AttributionInfo& a);

private:
    static std::string ServiceKey(const char* name);
};

}  // namespace game
