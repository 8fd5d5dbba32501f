/*
 * Checks that a text parses as a JSON object and holds each required member as the right kind,
 * stopping at the first mismatch.
 */
#include "src/host/RecordShape.h"

#include "src/base/Json.h"

bool hasRecordShape(std::string_view text, std::span<const RequiredMember> members) {
    // The text may be 10 MiB: parsed once, in place.
    const Result<Json> parsed = readJsonText(text);
    if (!parsed || !parsed.value().is_object()) {
        return false;
    }
    const Json& object = parsed.value();
    for (const RequiredMember& member : members) {
        const auto found = object.find(member.name);
        if (found == object.end()) {
            return false;
        }
        const bool right = member.kind == RequiredMember::Kind::List ? found->is_array() : found->is_object();
        if (!right) {
            return false;
        }
    }
    // With no required members, any JSON object gets here, even an empty one.
    return true;
}
