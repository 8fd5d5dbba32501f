// The settings screen's rules without widgets: the currency list and what choosing a currency writes, and
// how an uploaded sound file is read.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/FakeClock.h"
#include "tests/support/TempDataDir.h"
#include "ui/clock/sound/DataUrl.h"
#include "ui/game/SettingsStore.h"
#include "ui/game/TournamentStore.h"
#include "ui/settings/CurrencyOptions.h"
#include "ui/settings/CustomSoundUpload.h"

namespace {

// Each row gives a code, a language and the whole expected line: symbol, dash, name, then the code
// in brackets. For USDT the symbol equals the code, so the code stands at both ends.
TEST(CurrencyOptions, ReadSymbolNameByLanguageAndCode) {
    const struct {
        const char* code;
        const char* lang;
        const char* text;
    } cases[] = {
        {"USD", "ru", "$ — Доллар США (USD)"},
        {"UAH", "ru", "₴ — Гривна (UAH)"},
        {"UAH", "en", "₴ — Ukrainian Hryvnia (UAH)"},
        {"PLN", "en", "zł — Polish Zloty (PLN)"},
        {"USDT", "en", "USDT — USDT (crypto) (USDT)"},
        {"USDT", "ru", "USDT — USDT (крипта) (USDT)"},
        {"BTC", "ru", "₿ — Bitcoin (BTC)"},
        // Only "en" selects English; a hand-edited language reads Russian, as the dictionaries do.
        {"EUR", "uk", "€ — Евро (EUR)"},
    };
    for (const auto& c : cases) {
        const auto& options = currencyOptions();
        // The option is found by its code rather than by position, so this test holds whatever the
        // display order is; the next test fixes the order.
        const auto option = std::find_if(options.begin(), options.end(), [&](const CurrencyOption& o) {
            return o.code == QLatin1String(c.code);
        });
        // Must be an ASSERT: the next check dereferences the iterator, which is not allowed for
        // end().
        ASSERT_NE(option, options.end()) << c.code;
        EXPECT_EQ(currencyOptionText(*option, QString::fromLatin1(c.lang)), QString::fromUtf8(c.text))
            << c.code << " " << c.lang;
    }
}

TEST(CurrencyOptions, AreListedInDisplayOrderAndFoundBySymbol) {
    QStringList codes;
    for (const CurrencyOption& option : currencyOptions()) {
        codes << option.code;
    }
    // Joining the codes lets one comparison cover order, count and spelling, and a failure prints
    // the whole list.
    EXPECT_EQ(codes.join(u' '), QStringLiteral("USD EUR UAH RUB KZT GBP PLN USDT BTC"));
    EXPECT_EQ(currencyOptionIndex(QStringLiteral("$")), 0);
    EXPECT_EQ(currencyOptionIndex(QStringLiteral("₿")), 8);
    // The hryvnia is listed under ₴, so its written abbreviation matches no symbol, and a symbol
    // not found gives -1.
    EXPECT_EQ(currencyOptionIndex(QStringLiteral("грн")), -1);
}

TEST(CurrencyChoice, WritesTheSettingsThenTheTournamentThenTheCashGame) {
    FakeClock clock;
    SettingsStore settings;
    TournamentStore tournament(clock);
    // What the three currencies were at each notification, in order.
    QStringList seen;
    // Reads all three currencies at every notification, so the list records the states in between
    // and not just the final one.
    const auto snapshot = [&] {
        seen << settings.state().currency + u'|' + tournament.state().config.currency + u'|' +
                    tournament.state().cashConfig.currency;
    };
    QObject::connect(&settings, &SettingsStore::changed, snapshot);
    QObject::connect(&tournament, &TournamentStore::changed, snapshot);

    chooseCurrency(settings, tournament, QStringLiteral("€"));

    // One entry per write: the first has only the settings changed, the second adds the
    // tournament, the third the cash game. An extra, missing or reordered notification changes the
    // list.
    EXPECT_EQ(seen, QStringList({QStringLiteral("€|$|$"), QStringLiteral("€|€|$"), QStringLiteral("€|€|€")}));
}

class SoundFileTest : public ::testing::Test {
protected:
    // Makes a file of the exact size and returns its path; the file closes when the helper
    // returns. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    QString fileOfSize(const QString& name, qint64 size) {
        const QString path = data.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));  // sparse: nothing is written
        return path;
    }

    TempDataDir data;
};

TEST_F(SoundFileTest, RefusesFilesAboveTwentyMebibytesBeforeReadingThem) {
    // Starts as a reason the test does not expect, so TooLarge can only have come from the call.
    SoundUploadRefusal why = SoundUploadRefusal::NotAudio;
    EXPECT_FALSE(readSoundFile(fileOfSize(QStringLiteral("long.wav"), kMaxCustomSoundBytes + 1), &why));
    EXPECT_EQ(why, SoundUploadRefusal::TooLarge);

    // One byte fewer than the refused file: the limit itself is allowed. The file holds only
    // zeros, so acceptance here does not depend on real audio content.
    const Result<SoundFile> atLimit =
        readSoundFile(fileOfSize(QStringLiteral("exact.wav"), kMaxCustomSoundBytes), &why);
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(atLimit.value().bytes.size(), kMaxCustomSoundBytes);
}

TEST_F(SoundFileTest, AMissingFileIsUnreadable) {
    SoundUploadRefusal why = SoundUploadRefusal::NotAudio;
    EXPECT_FALSE(readSoundFile(data.filePath(QStringLiteral("gone.mp3")), &why));
    EXPECT_EQ(why, SoundUploadRefusal::Unreadable);
}

TEST_F(SoundFileTest, AGoodFileBecomesADataUrlOfItsOwnBytes) {
    QFile fixture(QStringLiteral(BLINDCLOCK_FIXTURES_DIR "/sound/sine500-half.wav"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray bytes = fixture.readAll();

    // A caller that does not need the reason passes null.
    const Result<SoundFile> read = readSoundFile(fixture.fileName(), nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value().bytes, bytes);
    // Only the start of the URL is fixed, not the audio subtype. The message is cut to 40
    // characters because the URL carries the whole file.
    EXPECT_TRUE(read.value().dataUrl.startsWith(QStringLiteral("data:audio/")))
        << read.value().dataUrl.left(40).toStdString();
    const Result<QByteArray> back = decodeDataUrl(read.value().dataUrl);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value(), bytes);
}

}  // namespace
