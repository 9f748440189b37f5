/*
 * Builds a short hint from the registered names closest to one that was not found, and collects
 * the names to compare with. DidYouMean measures each candidate with Distance, under a limit set
 * by the length of the name, then quotes at most three. The collectors copy names out of the
 * global registry or a type's base chain.
 */
#include "platform/Suggest.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/TypeRegistry.h"

namespace engine {

namespace {

// std::tolower is undefined for negative values, which a plain char may hold for bytes above 127,
// hence the cast.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits between the two, letter case aside, with a swap of neighbours as one edit. Stops
// counting past `limit`, so a long list of long names stays cheap.
size_t Distance(std::string_view a, std::string_view b, size_t limit) {
    const size_t n = a.size(), m = b.size();
    // Each missing letter costs an edit, so the length gap alone can rule a pair out.
    if ((n > m ? n - m : m - n) > limit) return limit + 1;
    std::vector<size_t> before(m + 1), prev(m + 1), cur(m + 1);
    for (size_t j = 0; j <= m; ++j) prev[j] = j;
    for (size_t i = 1; i <= n; ++i) {
        cur[0] = i;
        size_t rowMin = cur[0];
        for (size_t j = 1; j <= m; ++j) {
            const bool same = Lower(a[i - 1]) == Lower(b[j - 1]);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
            // A swap reaches back two rows: "Setp" against "Step" costs 1 here instead of 2.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                cur[j] = std::min(cur[j], before[j - 2] + 1);
            rowMin = std::min(rowMin, cur[j]);
        }
        // Later rows cannot drop below this row's minimum, swaps included, so the result is
        // already past the limit.
        if (rowMin > limit) return limit + 1;
        before.swap(prev);
        prev.swap(cur);
    }
    // The last swap moved the finished row into prev; with an empty `a` it is still the initial
    // row, giving m.
    return prev[m];
}

}  // namespace

std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
    // A third of the name may be wrong, at least two letters; one in a short name.
    const size_t limit = name.size() <= 4 ? 1 : std::max<size_t>(2, name.size() / 3);
    std::vector<std::pair<size_t, std::string>> near;
    for (const std::string& c : candidates) {
        // A candidate differing only in letter case passes this test and scores 0, so it sorts
        // first.
        if (c == name) continue;
        if (const size_t d = Distance(name, c, limit); d <= limit) near.emplace_back(d, c);
    }
    if (near.empty()) return {};
    // Orders by distance, then by name, which also puts duplicates side by side for unique.
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    std::string out = " (did you mean ";
    const size_t shown = std::min<size_t>(near.size(), 3);
    for (size_t i = 0; i < shown; ++i) {
        if (i) out += i + 1 == shown ? " or " : ", ";
        out += "\"" + near[i].second + "\"";
    }
    return out + "?)";
}

std::string DidYouMeanComponentType(std::string_view name) {
    return DidYouMean(name, TypeNames(TypeCategory::Component));
}

std::vector<std::string> TypeNames(TypeCategory category) {
    std::vector<std::string> names;
    for (const TypeInfo* t : Registry::Global().All())
        if (t->category == category) names.push_back(t->name);
    return names;
}

std::vector<std::string> FieldNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const FieldInfo& f : t->fields) names.push_back(f.name);
    return names;
}

std::vector<std::string> MethodNames(const TypeInfo& type) {
    // Overloads and overrides share a name, so a set lists it once.
    std::set<std::string> names;
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const MethodInfo& m : t->methods) names.insert(m.name);
    return {names.begin(), names.end()};
}

}  // namespace engine
