/*
 * Turns JSON text into values and values back into text, and reads single members out of records.
 * Incoming text goes through a depth scan and then the parser, whose exceptions end as a failed
 * Result; parseJson only drops the reason. Outgoing values have their numbers normalised in place
 * before they are dumped, so the overloads differ in who pays for a copy. The typed readers share
 * one lookup that treats a non-object like an object without the member, which lets callers skip
 * that check.
 */
#include "src/base/Json.h"

#include <cmath>

namespace {
// Below this a double holds each integer exactly; the limit itself is left out because 2^53 + 1
// rounds to it as well.
constexpr double kLargestExactInteger = 9007199254740992.0;  // 2^53

// Recurses once per nesting level and changes floating-point numbers only; integers, strings and
// the order of members stay as they are.
void normaliseNumbersInPlace(Json& value) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The finite and range tests must hold before the cast, which is undefined for NaN,
        // infinity or values too big for the integer. 200.0 becomes 200, 0.5 stays, and -0.0
        // becomes plain 0.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < kLargestExactInteger) {
            value = static_cast<std::int64_t>(d);
        }
        return;
    }
    if (value.is_structured()) {
        for (auto& child : value) {
            normaliseNumbersInPlace(child);
        }
    }
}
}  // namespace

Json withJavaScriptNumbers(Json value) {
    normaliseNumbersInPlace(value);
    return value;
}

std::string toJsonText(const Json& value, int indent) {
    // The explicit copy is an rvalue and so picks the other overload; passing `value` itself would
    // make this function call itself without end.
    return toJsonText(Json(value), indent);
}

std::string toJsonText(Json&& value, int indent) {
    normaliseNumbersInPlace(value);
    // Invalid UTF-8 in a string is replaced rather than thrown: a save must never crash on odd input.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

QString toJsonQString(const Json& value, int indent) {
    return QString::fromStdString(toJsonText(value, indent));
}

QString toJsonQString(Json&& value, int indent) {
    // A named parameter is an lvalue: without the move the const overload would be chosen and the
    // whole value copied.
    return QString::fromStdString(toJsonText(std::move(value), indent));
}

namespace {
// Counts the brackets outside strings. In valid JSON that is exactly the nesting of arrays and objects;
// text that is not valid JSON fails in the parser whatever this finds.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // An escape covers just one character: in "a\"[" the inner quote does not end the
            // string, so the bracket is not counted, while in "\\" the second backslash is used up
            // and the next quote does end it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Exactly `limit` open levels pass: with 512, the 513th unclosed bracket ends the
            // scan.
            if (++depth > limit) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
}  // namespace

bool jsonNestsTooDeeply(std::string_view text) {
    return nestsDeeperThan(text, kMaxJsonNesting);
}

Result<Json> readJsonText(std::string_view text) {
    // Scanned before parsing, so a value that is too deep is never built and none has to be copied
    // or compared.
    if (jsonNestsTooDeeply(text)) {
        return Result<Json>::fail(
            QStringLiteral("JSON nesting is too deep (more than %1 levels of arrays and objects)")
                .arg(kMaxJsonNesting));
    }
    try {
        return Result<Json>::ok(Json::parse(text));
    } catch (const Json::exception& e) {
        return Result<Json>::fail(QString::fromUtf8(e.what()));
    }
}

std::optional<Json> parseJson(const std::string& text) {
    Result<Json> parsed = readJsonText(text);
    if (!parsed) {
        return std::nullopt;
    }
    // Moving `parsed` selects the rvalue value(), which hands the tree over instead of copying it.
    return std::move(parsed).value();
}

std::optional<Json> parseJson(const QString& text) {
    return parseJson(text.toStdString());
}

namespace {
// The pointer refers into `object` and holds only while that object lives and is not changed.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

QString jsonString(const Json& object, const char* key, const QString& fallback) {
    const Json* m = member(object, key);
    return m && m->is_string() ? m->get<QString>() : fallback;
}

double jsonNumber(const Json& object, const char* key, double fallback) {
    const Json* m = member(object, key);
    return m && m->is_number() ? m->get<double>() : fallback;
}

qint64 jsonInteger(const Json& object, const char* key, qint64 fallback) {
    const Json* m = member(object, key);
    if (!m || !m->is_number()) {
        return fallback;
    }
    // llround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3, unlike roundHalfUp,
    // which would give -2.
    if (m->is_number_float()) {
        const double d = m->get<double>();
        return std::isfinite(d) ? static_cast<qint64>(std::llround(d)) : fallback;
    }
    return m->get<qint64>();
}

bool jsonBool(const Json& object, const char* key, bool fallback) {
    const Json* m = member(object, key);
    return m && m->is_boolean() ? m->get<bool>() : fallback;
}

std::optional<double> jsonOptionalNumber(const Json& object, const char* key) {
    const Json* m = member(object, key);
    if (m && m->is_number()) {
        return m->get<double>();
    }
    return std::nullopt;
}

std::optional<QString> jsonOptionalString(const Json& object, const char* key) {
    const Json* m = member(object, key);
    if (m && m->is_string()) {
        return m->get<QString>();
    }
    return std::nullopt;
}

// Returns an empty object, not null, when `object` is no object, so the result can go straight to
// appendUnknownMembers.
Json unknownMembers(const Json& object, std::initializer_list<const char*> known) {
    Json extra = Json::object();
    if (!object.is_object()) {
        return extra;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isKnown = false;
        for (const char* k : known) {
            if (it.key() == k) {
                isKnown = true;
                break;
            }
        }
        if (!isKnown) {
            extra[it.key()] = it.value();
        }
    }
    return extra;
}

void appendUnknownMembers(Json& out, const Json& extra) {
    if (!extra.is_object()) {
        return;
    }
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        // With {"a":1} in `out` and {"a":2,"b":3} in `extra` the result is {"a":1,"b":3}.
        if (!out.contains(it.key())) {
            out[it.key()] = it.value();
        }
    }
}

std::optional<qint64> jsonOptionalTimestamp(const Json& object, const char* key) {
    const std::optional<double> value = jsonOptionalNumber(object, key);
    // A stored 0 passes and is a real timestamp; only nullopt means that there is none.
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return static_cast<qint64>(std::llround(*value));
}
