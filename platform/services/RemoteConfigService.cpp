/*
 * A fetch takes a scripted outcome and answers through the pump, storing any new configuration
 * before it notifies the handlers. GetString() reads the stored object at any time, so until a
 * fetch has brought values it returns the fallback.
 */
#include "platform/services/RemoteConfigService.h"

#include "platform/services/PhoneServices.h"

namespace engine {

void RemoteConfigService::FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes) {
    services_.Record().Add("remoteconfig.fetch", {userAttributes.dump(), appAttributes.dump()});
    ServiceOutcome o = services_.Script().Next("remoteconfig.fetch");
    if (o.kind == ServiceOutcome::Kind::NoAnswer) return;
    services_.Post(o.delay, [this, o] {
        ConfigResponse r;
        if (o.kind == ServiceOutcome::Kind::Failure) {
            r.status = o.error.empty() ? "failed" : o.error;
        } else {
            const std::string origin = o.Data().value("origin", "remote");
            r.requestOrigin = origin == "cached" ? ConfigOrigin::Cached
                              : origin == "default" ? ConfigOrigin::Default
                                                    : ConfigOrigin::Remote;
            r.status = "success";
            // Replaces the whole configuration, so keys the new object lacks are gone. A failure,
            // or a success without an object of values, keeps the earlier one.
            if (auto v = o.Data().find("values"); v != o.Data().end() && v->is_object()) appConfig_ = *v;
        }
        fetchCompleted.Raise(r);
    });
}

std::string RemoteConfigService::GetString(const std::string& key, const std::string& fallback) const {
    auto it = appConfig_.find(key);
    return it != appConfig_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace engine
