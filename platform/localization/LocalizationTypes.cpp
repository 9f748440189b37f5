/*
 * Registers nothing: the body is empty, so calling it has no effect.
 */
#include "platform/localization/LocalizationTypes.h"

namespace engine {

void RegisterLocalizationTypes() {}

}  // namespace engine
