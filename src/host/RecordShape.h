#pragma once

#include <span>
#include <string_view>

// A member a record set's top-level object must have, and whether it is a list or an object.
struct RequiredMember {
    enum class Kind { List, Object };
    const char* name;
    Kind kind;
};

// Whether `text` is JSON holding an object with each of `members`, of its kind. Other members may be there
// too: readers keep what they do not know. Text that does not parse, or nests too deep to be read back, does
// not have the shape.
bool hasRecordShape(std::string_view text, std::span<const RequiredMember> members);
