/*
 * Points a localised string at a table and key and logs its text, doing nothing unless the table
 * is referenced by name.
 */
#include "ui/Test.h"

#include "platform/FieldTraits.h"
#include "platform/Log.h"

namespace game {

void Test::Describe(engine::TypeBuilder<Test>& t) {
    t.Field("localizedString", &Test::localizedString)
        .Field("tableReference", &Test::tableReference)
        .Field("key", &Test::key);
}

void Test::OnEnable() {
    if (!tableReference.IsByName()) return;
    localizedString.SetReference(tableReference, key);
    engine::Log::Debug("Chuỗi được gán: " + localizedString.GetLocalizedString());
}

}  // namespace game
