#pragma once
// "Did you mean" for a name content gave that nothing registered carries: the nearest of the
// names that would have been taken, so a typo in a type, field, method or path is found at once.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TypeInfo;
enum class TypeCategory;

// ` (did you mean "Setting"?)`, or "" when no candidate is near enough to be a slip of `name`.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates);

// DidYouMean among the registered component types, the types content names most.
std::string DidYouMeanComponentType(std::string_view name);

// The names registered for `category`, and a type's fields and methods, its bases' included.
std::vector<std::string> TypeNames(TypeCategory category);
std::vector<std::string> FieldNames(const TypeInfo& type);
std::vector<std::string> MethodNames(const TypeInfo& type);

}  // namespace engine
