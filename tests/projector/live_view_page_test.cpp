// The live view's page is served as it stands, under a content security policy that lets it load nothing from
// anywhere: a font, a script or a picture fetched from outside would simply be missing on every phone.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace {
QString livePage() {
    QFile page(QStringLiteral(":/live/live-view.html"));
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}
}  // namespace

TEST(LiveViewPage, IsBuiltIntoTheProgram) {
    const QString page = livePage();
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<style>")));
}

TEST(LiveViewPage, LoadsNothingFromOutside) {
    const QString page = livePage();
    ASSERT_FALSE(page.isEmpty());
    struct Fetch {
        const char* what;
        const char* pattern;
    };
    const Fetch fetches[] = {
        {"an element with a source",
         R"(<(script|img|iframe|audio|video|source|embed|object)\b[^>]*\b(src|data)\s*=)"},
        {"a linked file", R"(<link\b)"},
        {"an imported style sheet", R"(@import)"},
        {"a style that fetches", R"(\burl\(\s*['"]?(?!data:))"},
        {"an address of another site", R"((https?:)?//[a-z0-9-]+(\.[a-z0-9-]+)+)"},
    };
    for (const Fetch& fetch : fetches) {
        const QRegularExpression pattern(QString::fromLatin1(fetch.pattern),
                                         QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = pattern.match(page);
        EXPECT_FALSE(match.hasMatch()) << fetch.what << ": " << match.captured().toStdString();
    }
}
