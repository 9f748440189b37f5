/*
 * Fetches remote configuration and copies one value, the hint interval, into ManagerAds. OnStart
 * schedules DelayGetData, whose fetch ends in FetchComplete; a successful fetch is activated
 * before ShowData reads the value. When a step fails, the interval keeps its earlier value and the
 * log says why.
 */
#include "services/ConfigRemote.h"

#include <stdexcept>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/services/PhoneServices.h"
#include "services/ManagerAds.h"

namespace game {

using engine::Log;

void ConfigRemote::Describe(engine::TypeBuilder<ConfigRemote>& t) {
    t.Method("DelayGetData", &ConfigRemote::DelayGetData)
        .Method("FetchDataAsync", &ConfigRemote::FetchDataAsync)
        .Method("ShowData", &ConfigRemote::ShowData);
}

void ConfigRemote::OnStart() {
    if (engine::Application::InternetReachability() != engine::Reachability::NotReachable) {
        // Names the method by the string that Describe registers, so the two have to change
        // together.
        Invoke("DelayGetData", 2);
        return;
    }
    Log::Debug("Error. Check internet connection!");
}

void ConfigRemote::DelayGetData() { FetchDataAsync(); }

void ConfigRemote::FetchDataAsync() {
    Log::Debug("Fetching data...");
    // The answer may come after this component is destroyed; the Ref then tests false and the
    // answer is dropped.
    engine::Ref<ConfigRemote> self = this;
    engine::PhoneServices::Current().Analytics().Fetch(0, [self](engine::TaskState task) {
        if (self) self->FetchComplete(task);
    });
}

void ConfigRemote::FetchComplete(engine::TaskState task) {
    auto& analytics = engine::PhoneServices::Current().Analytics();
    const engine::ConfigInfo info = analytics.Info();
    bool activating = false;
    // The service's last fetch status and the state of this task are judged separately, so one
    // answer can log a line from each.
    switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success: {
        activating = true;
        engine::Ref<ConfigRemote> self = this;
        // Activation goes ahead whatever the task state, but a canceled or faulted task does not
        // lead to ShowData.
        const bool completed = task == engine::TaskState::Completed;
        // The value is read once the fetched values are the active ones, so this run gets them.
        analytics.Activate([self, fetchTime = info.fetchTime, completed] {
            Log::Debug("Remote data loaded and ready (last fetch time " + fetchTime + ").");
            if (self && completed) self->ShowData();
        });
        break;
    }
    case engine::LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
            Log::Debug("Fetch throttled until " + info.throttledEndTime);
        else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
            Log::Debug("Fetch failed for unknown reason");
        break;
    case engine::LastFetchStatus::Pending:
        Log::Debug("Latest Fetch call still pending.");
        break;
    }
    if (task == engine::TaskState::Canceled) {
        Log::Debug("Fetch canceled.");
    } else if (task == engine::TaskState::Faulted) {
        Log::Debug("Fetch encountered an error.");
    } else {
        Log::Debug("Fetch completed successfully!");
        // During activation the callback above makes this call, since reading here could still
        // return the old values. With a failed or pending status, ShowData reads whatever is
        // active already.
        if (!activating) ShowData();
    }
}

void ConfigRemote::ShowData() {
    const engine::ConfigValue value = engine::PhoneServices::Current().Analytics().GetValue(kTimeShowAds);
    long long seconds = 0;
    try {
        seconds = value.LongValue();
    } catch (const std::invalid_argument&) {
        Log::Warning(std::string("ConfigRemote: ") + kTimeShowAds + " \"" + value.Text() +
                     "\" is not a whole number of seconds; the hint interval stays as it is");
        return;
    }
    // The value is not kept for later: a ManagerAds that appears after this point gets it only
    // from another ShowData call.
    if (!ManagerAds::ins) {
        Log::Warning("ConfigRemote: no advertising facade to take the hint interval");
        return;
    }
    ManagerAds::ins->timeShowAds = static_cast<float>(seconds);
}

}  // namespace game
