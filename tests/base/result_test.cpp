/*
 * Covers Result in its forms: with a value, with nothing to hand back, and with a typed error in
 * place of text. A Result is made through ok() or fail(), tested through isOk() or its bool
 * conversion, and only then asked for value() or error(). The tests keep that order, with ASSERT
 * where a later line reads the side just checked.
 */
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <utility>

#include "src/base/Result.h"

namespace {

// An error a caller branches on, as the record files' is.
struct TypedError {
    // What a caller switches on; the text beside it is only for showing.
    enum class Kind { Full, Refused };
    Kind kind;
    QString text;
};

TEST(Result, AValueOrAnErrorTextAndNeverBoth) {
    const Result<int> ok = Result<int>::ok(7);
    ASSERT_TRUE(ok.isOk());
    EXPECT_TRUE(static_cast<bool>(ok));
    EXPECT_EQ(ok.value(), 7);

    const Result<int> failed = Result<int>::fail(QStringLiteral("no number"));
    EXPECT_FALSE(failed.isOk());
    EXPECT_FALSE(static_cast<bool>(failed));
    EXPECT_EQ(failed.error(), QStringLiteral("no number"));
}

// A text value and a text error are told apart by how they were made, not by their type.
TEST(Result, ATextValueIsNotTakenForAnError) {
    // Value and error have the same type and the same content here, so nothing but the factory
    // used can tell the two results apart.
    const Result<QString> ok = Result<QString>::ok(QStringLiteral("fine"));
    const Result<QString> failed = Result<QString>::fail(QStringLiteral("fine"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok.value(), QStringLiteral("fine"));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), QStringLiteral("fine"));
}

TEST(Result, AValueCanBeMovedOut) {
    Result<std::unique_ptr<int>> owned = Result<std::unique_ptr<int>>::ok(std::make_unique<int>(3));
    // A unique_ptr cannot be copied, so this line compiles only while value() on an rvalue Result
    // gives its content up to be moved.
    const std::unique_ptr<int> taken = std::move(owned).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 3);
}

TEST(Result, AnOperationWithNothingToHandBackIsDoneOrSaysWhyNot) {
    const Result<void> done = Result<void>::ok();
    EXPECT_TRUE(done.isOk());
    EXPECT_TRUE(static_cast<bool>(done));

    const Result<void> failed = Result<void>::fail(QStringLiteral("disk full"));
    EXPECT_FALSE(failed.isOk());
    EXPECT_EQ(failed.error(), QStringLiteral("disk full"));
}

TEST(Result, ATypedErrorLetsTheCallerBranchOnItsKindAndKeepsItsText) {
    using Saved = Result<void, TypedError>;
    using Read = Result<std::string, TypedError>;
    // Reads error() only after the success case has returned, then chooses its advice by kind and
    // appends the text unchanged.
    const auto advice = [](const Saved& saved) {
        if (saved) {
            return QStringLiteral("saved");
        }
        switch (saved.error().kind) {
            case TypedError::Kind::Full:
                return QStringLiteral("free some space: ") + saved.error().text;
            case TypedError::Kind::Refused:
                return QStringLiteral("fix the data: ") + saved.error().text;
        }
        // Both kinds return inside the switch; this return covers the path after it.
        return QString();
    };
    EXPECT_EQ(advice(Saved::ok()), QStringLiteral("saved"));
    // The braces fill TypedError in member order, kind first and then text.
    EXPECT_EQ(advice(Saved::fail({TypedError::Kind::Full, QStringLiteral("no space")})),
              QStringLiteral("free some space: no space"));
    EXPECT_EQ(advice(Saved::fail({TypedError::Kind::Refused, QStringLiteral("not a list")})),
              QStringLiteral("fix the data: not a list"));

    const Read read = Read::ok("{}");
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value(), "{}");
    const Read unread = Read::fail({TypedError::Kind::Refused, QStringLiteral("not UTF-8")});
    ASSERT_FALSE(unread);
    EXPECT_EQ(unread.error().kind, TypedError::Kind::Refused);
    EXPECT_EQ(unread.error().text, QStringLiteral("not UTF-8"));
}

}  // namespace
