/*
 * Pins how JSON text is written, read and refused, and how single members are read from a parsed
 * object. Text goes in through parseJson, which only tells whether it worked, or through
 * readJsonText, which also says why not; the two must accept the same input. The member readers at
 * the end never fail: they hand back a default or an empty optional instead.
 */
#include <gtest/gtest.h>

#include "src/base/Json.h"

// A double with a whole value loses its fraction at any depth shown here: the 7.0 inside an object
// inside an array comes out as 7.
TEST(JsonText, WritesNumbersAsJavaScriptWould) {
    const struct {
        Json value;
        const char* text;
    } cases[] = {
        {Json(200.0), "200"},
        {Json(0.1), "0.1"},
        {Json(-3.0), "-3"},
        {Json(1.5e300), "1.5e+300"},
        {Json::parse(R"({"a":[1.0,2.5,{"b":7.0}]})"), R"({"a":[1,2.5,{"b":7}]})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toJsonText(c.value), c.text);
    }
}

TEST(JsonText, KeepsMemberOrderAndUnknownMembers) {
    const auto parsed = parseJson(std::string(R"({"z":1,"a":2,"custom":{"x":true}})"));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(toJsonText(*parsed), R"({"z":1,"a":2,"custom":{"x":true}})");
    // The listed names are the known ones: with "a" listed, "z" and "custom" remain, still in
    // their original order.
    EXPECT_EQ(toJsonText(unknownMembers(*parsed, {"a"})), R"({"z":1,"custom":{"x":true}})");
}

TEST(JsonText, RejectsTextThatIsNotJson) {
    EXPECT_FALSE(parseJson(std::string("{not json")).has_value());
    EXPECT_FALSE(parseJson(QString()).has_value());
}

TEST(JsonText, RefusesNestingDeeperThanTheLimitAndSaysSo) {
    // Repeats the opening text depth times, then the inner text, then the closing text as often:
    // depth 2 with brackets gives [[]]. An empty closing text leaves the input unclosed. In the
    // mixed case each repetition opens two levels, so half the limit plus one is already past it.
    const auto nested = [](int depth, const std::string& open, const std::string& inner,
                           const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += open;
        }
        text += inner;
        for (int i = 0; i < depth; ++i) {
            text += close;
        }
        return text;
    };
    const struct {
        const char* name;
        std::string text;
        bool accepted;
    } cases[] = {
        {"arrays at the limit", nested(kMaxJsonNesting, "[", "", "]"), true},
        {"objects at the limit", nested(kMaxJsonNesting, "{\"a\":", "1", "}"), true},
        {"one array past it", nested(kMaxJsonNesting + 1, "[", "", "]"), false},
        {"one object past it", nested(kMaxJsonNesting + 1, "{\"a\":", "1", "}"), false},
        {"a hundred thousand arrays", nested(100'000, "[", "", "]"), false},
        {"mixed, past the limit", nested(kMaxJsonNesting / 2 + 1, "[{\"a\":", "1", "}]"), false},
        // Brackets inside strings are text, also after an escaped quote or backslash.
        {"brackets in strings", "[\"" + std::string(10'000, '[') + "\",\"\\\"{{{{\",\"\\\\\",[]]", true},
        {"unclosed past the limit", nested(kMaxJsonNesting + 1, "[", "", ""), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<Json> read = readJsonText(c.text);
        EXPECT_EQ(read.isOk(), c.accepted);
        EXPECT_EQ(parseJson(c.text).has_value(), c.accepted);
        if (read) {
            // Json::parse reads the written text back directly, so a value at the limit must
            // survive both the writing and the comparison.
            EXPECT_EQ(Json::parse(toJsonText(read.value())), read.value()) << "copies and writes whole";
        } else {
            EXPECT_TRUE(read.error().contains(QStringLiteral("nesting is too deep")))
                << read.error().toStdString();
        }
    }
    // A syntax error keeps the parser's own explanation.
    const Result<Json> broken = readJsonText("{\"a\": [1, }");
    ASSERT_FALSE(broken);
    EXPECT_TRUE(broken.error().contains(QStringLiteral("parse error"))) << broken.error().toStdString();
}

TEST(JsonReaders, FallBackOnMissingOrMistypedMembers) {
    const Json j = Json::parse(R"({"s":"text","n":2.6,"b":true,"z":null,"wrong":"7"})");
    EXPECT_EQ(jsonString(j, "s"), "text");
    EXPECT_EQ(jsonString(j, "n", "dflt"), "dflt");
    EXPECT_DOUBLE_EQ(jsonNumber(j, "n"), 2.6);
    // The string "7" is not converted to a number; a mistyped member gives the default just as a
    // missing one does.
    EXPECT_DOUBLE_EQ(jsonNumber(j, "wrong", 5), 5);
    // Rounded to the nearest integer, not cut: 2.6 gives 3.
    EXPECT_EQ(jsonInteger(j, "n"), 3);
    EXPECT_TRUE(jsonBool(j, "b"));
    EXPECT_FALSE(jsonOptionalNumber(j, "z").has_value());
    EXPECT_FALSE(jsonOptionalNumber(j, "missing").has_value());
    EXPECT_EQ(jsonString(Json::array(), "s", "x"), "x");
}
