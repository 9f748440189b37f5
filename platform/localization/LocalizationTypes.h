#pragma once
// Registration function of the localisation folder. Its field types (TableReference,
// LocalizedString) need no registration; this is where its component types will go.
namespace engine {
void RegisterLocalizationTypes();
}
