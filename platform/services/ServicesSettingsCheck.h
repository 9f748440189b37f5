#pragma once
// The value kinds the simulated phone SDKs read from the services settings and scripts, checked
// before any of it is used, so a slip is reported with its field instead of thrown mid-read.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// `field "defaults.mediation.init.delay": must be a number of seconds, 0 or more`, or "" when
// every known field has a kind its reader takes. Keys no SDK reads are left alone. A script
// merged over the settings may give null anywhere, which removes the setting.
std::string ServicesSettingsProblem(const nlohmann::json& doc, bool script);

}  // namespace engine
