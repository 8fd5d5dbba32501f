#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "src/base/Result.h"

// Every record uses the member-order-keeping variant: stored files keep their key order and unknown members.
using Json = nlohmann::ordered_json;

namespace nlohmann {
template <>
struct adl_serializer<QString> {
    template <typename BasicJson>
    static void to_json(BasicJson& j, const QString& s) {
        j = s.toStdString();
    }
    template <typename BasicJson>
    static void from_json(const BasicJson& j, QString& s) {
        s = QString::fromStdString(j.template get<std::string>());
    }
};
}  // namespace nlohmann

// Whole finite doubles below 2^53 become integers, so 200.0 is written as 200, as other tools write it.
Json withJavaScriptNumbers(Json value);

// Compact (indent < 0) or indented JSON text, numbers written as JavaScript would.
std::string toJsonText(const Json& value, int indent = -1);
// The same, working on `value` itself instead of a copy: for large content that is built only to be written.
std::string toJsonText(Json&& value, int indent = -1);
QString toJsonQString(const Json& value, int indent = -1);
QString toJsonQString(Json&& value, int indent = -1);

// The deepest nesting of arrays and objects accepted in text from outside. The parser copes with any depth,
// but copying, comparing and writing a value recurse once per level, so a file of a hundred thousand
// brackets would overflow the stack long after it was read; the records nest a handful of levels.
inline constexpr int kMaxJsonNesting = 512;

// Reads JSON text from outside (a file, the kept state, an argument): the value, or why it cannot be used
// (the parser's syntax error, or nesting deeper than kMaxJsonNesting). Every such read goes through here.
Result<Json> readJsonText(std::string_view text);
// Whether `text` nests arrays and objects deeper than kMaxJsonNesting, which readJsonText refuses; for
// callers that word that refusal themselves.
bool jsonNestsTooDeeply(std::string_view text);

// Parses JSON text as readJsonText does; nullopt when it cannot be used.
std::optional<Json> parseJson(const std::string& text);
std::optional<Json> parseJson(const QString& text);

// Typed member readers for records: the default when the member is missing or of another JSON type.
QString jsonString(const Json& object, const char* key, const QString& fallback = {});
double jsonNumber(const Json& object, const char* key, double fallback = 0);
qint64 jsonInteger(const Json& object, const char* key, qint64 fallback = 0);
bool jsonBool(const Json& object, const char* key, bool fallback = false);
// A number or null: nullopt for null, missing or another type.
std::optional<double> jsonOptionalNumber(const Json& object, const char* key);
std::optional<QString> jsonOptionalString(const Json& object, const char* key);

// Writes the members of `extra` (a record's unknown members) after those already in `out`; a member `out`
// already has keeps its value.
void appendUnknownMembers(Json& out, const Json& extra);

// A timestamp in milliseconds, or nullopt for null, missing or another type.
std::optional<qint64> jsonOptionalTimestamp(const Json& object, const char* key);

// The value, or JSON null when there is none.
template <typename T>
Json jsonNullable(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Members of `object` whose names are not in `known`, in their order: records keep them to write them back.
Json unknownMembers(const Json& object, std::initializer_list<const char*> known);
