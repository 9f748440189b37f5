#pragma once
// An outline highlight drawn round an object, as state: the component's enabled flag says whether
// it shows, the mode whether it shows through what stands in front.
#include <utility>

#include "platform/Component.h"
#include "platform/FieldTraits.h"
#include "platform/TypeRegistry.h"
#include "platform/math/Color.h"

namespace engine {

enum class OutlineMode { Visible, SeeThrough };

template <>
struct EnumNames<OutlineMode> {
    static constexpr std::pair<const char*, OutlineMode> values[] = {{"Visible", OutlineMode::Visible},
                                                                     {"SeeThrough", OutlineMode::SeeThrough}};
};

class Outline : public Behaviour {
public:
    static void Describe(TypeBuilder<Outline>& t);

    OutlineMode mode = OutlineMode::Visible;
    Color color = Color::White();
};

}  // namespace engine
