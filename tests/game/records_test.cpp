/*
 * Checks the JSON form of the stored game records, the built-in payout and level tables, and the
 * id generator. Most JSON tests send a literal through fromJson and toJson and compare the
 * resulting text, which pins member order, nulls and number formatting at once. Partial input is
 * used to show which members fall back to defaults and which stay absent. The table tests compare
 * built-in data with expected rows or rules, and the id test matches a pattern and looks for
 * duplicates.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <numeric>

#include "src/base/Ids.h"
#include "src/base/Json.h"
#include "ui/game/DefaultStructure.h"
#include "ui/game/records/CashConfig.h"
#include "ui/game/records/Level.h"
#include "ui/game/records/Payouts.h"
#include "ui/game/records/StructureTemplate.h"
#include "ui/game/records/TournamentConfig.h"

namespace {
// A malformed literal is reported here with its text, and the test continues with a default Json,
// so later failures in the same test may only be consequences.
Json parsedRecordJson(const char* text) {
    auto json = parseJson(std::string(text));
    EXPECT_TRUE(json.has_value()) << text;
    return json.value_or(Json());
}

// Record needs a static fromJson and a toJson that can be called without arguments. For
// TournamentConfig that default form includes backgroundImage.
template <typename Record>
std::string roundTrip(const char* text) {
    return toJsonText(Record::fromJson(parsedRecordJson(text)).toJson());
}
}  // namespace

// Input and expected output are separate because a round trip may change the text: known members
// are put into a fixed order, unknown ones move behind them, and absent numbers are written as 0.
TEST(LevelJson, RoundTripKeepsOrderUnknownMembersAndUnknownTypes) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        // Stored exactly as written, label only where present.
        {R"({"id":"a","type":"blind","smallBlind":25,"bigBlind":50,"ante":0,"duration":900})",
         R"({"id":"a","type":"blind","smallBlind":25,"bigBlind":50,"ante":0,"duration":900})"},
        {R"({"id":"b","type":"break","smallBlind":0,"bigBlind":0,"ante":0,"duration":600,"label":"Перерва"})",
         R"({"id":"b","type":"break","smallBlind":0,"bigBlind":0,"ante":0,"duration":600,"label":"Перерва"})"},
        // Unknown members follow the known ones; imported fractions are not rounded.
        {R"({"color":"red","id":"c","duration":90.5,"type":"registration_close","smallBlind":12.5,"bigBlind":25,"ante":0,"note":{"x":1}})",
         R"({"id":"c","type":"registration_close","smallBlind":12.5,"bigBlind":25,"ante":0,"duration":90.5,"color":"red","note":{"x":1}})"},
        // A type from a newer or hand-made file survives as written, whatever its JSON kind.
        {R"({"id":"d","type":"bonus_round","smallBlind":1,"bigBlind":2,"ante":0,"duration":60})",
         R"({"id":"d","type":"bonus_round","smallBlind":1,"bigBlind":2,"ante":0,"duration":60})"},
        {R"({"id":"e","type":7,"smallBlind":1,"bigBlind":2,"ante":0,"duration":60})",
         R"({"id":"e","type":7,"smallBlind":1,"bigBlind":2,"ante":0,"duration":60})"},
        // Missing numbers become 0; a missing type stays missing rather than turning into a blind level.
        {R"({"id":"f","duration":60})", R"({"id":"f","smallBlind":0,"bigBlind":0,"ante":0,"duration":60})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundTrip<Level>(c.in), c.out) << c.in;
    }
}

TEST(LevelJson, ReadsTypesAndSkipsNonObjects) {
    const Levels levels = levelsFromJson(parsedRecordJson(
        R"([{"id":"1","type":"blind"},null,{"id":"2","type":"break"},3,{"id":"3","type":"registration_close"},{"id":"4","type":"Blind"}])"));
    // Of the six array elements, null and 3 are dropped without leaving a gap, so the level with
    // id "2" lands at index 1. The size is asserted first because the checks below index into the
    // result.
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].type, LevelType::Blind);
    EXPECT_EQ(levels[1].type, LevelType::Break);
    EXPECT_EQ(levels[2].type, LevelType::RegistrationClose);
    EXPECT_EQ(levels[3].type, LevelType::Unknown);  // type texts are case-sensitive
}

TEST(TournamentConfigJson, DefaultsAreWrittenInFieldOrder) {
    EXPECT_EQ(
        toJsonText(defaultTournamentConfig().toJson()),
        R"({"name":"Покерный турнир","buyIn":200,"rebuyAmount":200,"addonAmount":200,"bountyEnabled":false,)"
        R"("bountyAmount":50,"maxRebuys":2,"rebuyLevelCutoff":6,"addonAfterLevel":6,"currency":"$",)"
        R"("startingChips":15000,"lateRegistrationLevels":6,"clubPercent":0,"guarantee":0,"rebuyTypes":[],)"
        R"("backgroundImage":""})");
    // An empty object must yield exactly the defaults, so absent members are filled from the same
    // values that defaultTournamentConfig returns.
    EXPECT_EQ(TournamentConfig::fromJson(Json::object()), defaultTournamentConfig());
}

// The stored values differ from the defaults, for example buy-in 500 against 200 and currency "₴"
// against "$", so a member that was lost on reading could not pass unnoticed.
TEST(TournamentConfigJson, RecordWrittenBeforeNewerFieldsKeepsItsOwnValues) {
    // Written before club share, guarantee, rebuy types and the background existed.
    const TournamentConfig config = TournamentConfig::fromJson(parsedRecordJson(
        R"({"name":"Пятница","buyIn":500,"rebuyAmount":400,"addonAmount":300,"bountyEnabled":true,"bountyAmount":100,)"
        R"("maxRebuys":3,"rebuyLevelCutoff":4,"addonAfterLevel":5,"currency":"₴","startingChips":20000,)"
        R"("lateRegistrationLevels":8})"));
    EXPECT_EQ(config.name, "Пятница");
    EXPECT_EQ(config.buyIn, 500);
    EXPECT_TRUE(config.bountyEnabled);
    EXPECT_EQ(config.bountyAmount, 100);
    EXPECT_EQ(config.maxRebuys, 3);
    EXPECT_EQ(config.currency, "₴");
    EXPECT_EQ(config.lateRegistrationLevels, 8);
    // The members from here on are absent from the record and must take their defaults.
    EXPECT_EQ(config.clubPercent, 0);
    EXPECT_EQ(config.guarantee, 0);
    EXPECT_TRUE(config.rebuyTypes.empty());
    EXPECT_EQ(config.backgroundImage, "");
}

// Unknown members occur at two depths, tag inside a rebuy type and theme at the top. Each must
// return in its own object, after the known members.
TEST(TournamentConfigJson, RoundTripWithRebuyTypesAndUnknownMembers) {
    const char* text =
        R"({"name":"T","buyIn":250.5,"rebuyAmount":200,"addonAmount":150,"bountyEnabled":false,"bountyAmount":50,)"
        R"("maxRebuys":2,"rebuyLevelCutoff":6,"addonAfterLevel":6,"currency":"€","startingChips":10000,)"
        R"("lateRegistrationLevels":6,"clubPercent":10,"guarantee":5000,)"
        R"("rebuyTypes":[{"id":"r1","name":"Ребай","price":300,"chips":20000,"isAddon":false,"tag":"vip"},)"
        R"({"id":"a1","name":"Адд-он","price":150,"chips":10000,"isAddon":true}],)"
        R"("backgroundImage":"data:image/png;base64,AAAA","theme":"dark"})";
    EXPECT_EQ(roundTrip<TournamentConfig>(text), text);

    // The template form leaves only the background out.
    const Json templateForm = TournamentConfig::fromJson(parsedRecordJson(text)).toJson(false);
    EXPECT_FALSE(templateForm.contains("backgroundImage"));
    // Unknown members must survive the template form as well.
    EXPECT_EQ(templateForm.at("theme"), "dark");
}

TEST(CashConfigJson, DefaultsAndRoundTrip) {
    EXPECT_EQ(toJsonText(defaultCashConfig().toJson()),
              R"({"smallBlind":1,"bigBlind":2,"minBuyIn":100,"rake":0,"breakIntervalMin":120,)"
              R"("breakDurationMin":15,"currency":"$"})");
    // A member missing from a partial record gets its default, here 120.
    EXPECT_EQ(CashConfig::fromJson(parsedRecordJson(R"({"rake":5})")).breakIntervalMin, 120);
    // An explicit breakIntervalMin of 0 must come back as 0 and not be taken for a missing value,
    // which would turn it into 120.
    const char* text = R"({"smallBlind":5,"bigBlind":10,"minBuyIn":500,"rake":5,"breakIntervalMin":0,)"
                       R"("breakDurationMin":10,"currency":"₴","tables":3})";
    EXPECT_EQ(roundTrip<CashConfig>(text), text);
}

TEST(PayoutJson, FinalizationRoundTripsNullAndTime) {
    // An open finalization still writes finalizedAt as null. The finalized one carries a time too
    // large for 32 bits, which must come back digit for digit, and an unknown member that follows
    // the known ones.
    const struct {
        const char* text;
    } cases[] = {
        {R"({"isFinalized":false,"finalPayouts":[],"finalizedAt":null})"},
        {R"({"isFinalized":true,"finalPayouts":[{"place":1,"amount":6000},{"place":2,"amount":3600.5}],)"
         R"("finalizedAt":1700000000123,"by":"floor"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundTrip<PayoutFinalization>(c.text), c.text);
    }
    EXPECT_EQ(PayoutFinalization::fromJson(Json::object()), PayoutFinalization{});
    EXPECT_EQ(roundTrip<PayoutStructure>(R"({"places":2,"percentages":[60.5,39.5]})"),
              R"({"places":2,"percentages":[60.5,39.5]})");
}

// Each preset must have as many shares as places, add up to 100 and never give a lower finisher
// more than a higher one. Equal neighbouring shares are allowed.
TEST(PayoutPresets, OneRowPerPlaceCountEachSummingToHundred) {
    for (int places = kMinPresetPlaces; places <= kMaxPresetPlaces; ++places) {
        const auto preset = payoutPreset(places);
        // Asserted because the lines below dereference the optional.
        ASSERT_TRUE(preset.has_value()) << places;
        EXPECT_EQ(static_cast<int>(preset->size()), places);
        // The start value must be 0.0: with an int 0, accumulate would sum in int and cut off
        // fractions at every step. The comparison allows for the rounding that adding fractional
        // percentages can leave.
        EXPECT_DOUBLE_EQ(std::accumulate(preset->begin(), preset->end(), 0.0), 100.0) << places;
        // Walking the row backwards and expecting ascending order is the same as expecting
        // descending order from place 1.
        EXPECT_TRUE(std::is_sorted(preset->rbegin(), preset->rend())) << "place 1 gets the most";
    }
    // Seven presets, with none for 1 or 9 places, fit place counts from 2 to 8.
    EXPECT_EQ(payoutPresets().size(), 7u);
    EXPECT_FALSE(payoutPreset(1).has_value());
    EXPECT_FALSE(payoutPreset(9).has_value());
    EXPECT_EQ(defaultPayoutStructure().places, 3);
    EXPECT_EQ(defaultPayoutStructure().percentages, (std::vector<double>{50, 30, 20}));
}

TEST(StructureTemplateJson, OlderTemplatesWithoutConfigOrPayoutsStayWithout) {
    const char* bare = R"({"id":"t1","name":"Old","levels":[{"id":"l","type":"blind","smallBlind":10,)"
                       R"("bigBlind":20,"ante":0,"duration":600}]})";
    // Both parts are optional, and their absence has to stay visible. Filling in defaults on
    // reading would add members to the text when the template is written again.
    const StructureTemplate t = StructureTemplate::fromJson(parsedRecordJson(bare));
    EXPECT_FALSE(t.config.has_value());
    EXPECT_FALSE(t.payoutStructure.has_value());
    EXPECT_EQ(toJsonText(t.toJson()), bare);
    // An empty config object counts as no config, although TournamentConfig::fromJson on its own
    // would turn it into a full set of defaults.
    EXPECT_FALSE(StructureTemplate::fromJson(parsedRecordJson(R"({"id":"t","config":{}})")).config.has_value());
}

TEST(StructureTemplateJson, NeverCarriesTheBackgroundImage) {
    StructureTemplate t;
    t.id = "t2";
    t.name = "Турбо";
    t.config = defaultTournamentConfig();
    // A real value is set so that the check shows toJson dropping an image the template actually
    // holds.
    t.config->backgroundImage = "data:image/png;base64,QUJD";
    t.payoutStructure = defaultPayoutStructure();
    const Json json = t.toJson();
    EXPECT_FALSE(json.at("config").contains("backgroundImage"));
    EXPECT_EQ(json.at("payoutStructure").at("places"), 3);

    // The image is put back by hand to check the reading side: fromJson must drop it too, while
    // the rest of the config keeps the optional filled.
    Json handEdited = json;
    handEdited["config"]["backgroundImage"] = "data:image/png;base64,QUJD";
    EXPECT_EQ(StructureTemplate::fromJson(handEdited).config->backgroundImage, "");
}

TEST(DefaultStructure, MatchesTheHouseTableWithFreshIds) {
    struct Row {
        LevelType type;
        double sb, bb, ante, duration;
    };
    const LevelType B = LevelType::Blind;
    const LevelType P = LevelType::Break;
    // Three breaks split the blind levels into groups of 4, 4, 4 and 5, which makes 20 rows. Break
    // rows have zero blinds and ante.
    const Row expected[] = {
        {B, 25, 50, 0, 900},        {B, 50, 100, 0, 900},        {B, 75, 150, 0, 900},
        {B, 100, 200, 25, 900},     {P, 0, 0, 0, 600},           {B, 150, 300, 25, 900},
        {B, 200, 400, 50, 900},     {B, 300, 600, 75, 900},      {B, 400, 800, 100, 900},
        {P, 0, 0, 0, 600},          {B, 500, 1000, 100, 900},    {B, 600, 1200, 200, 900},
        {B, 800, 1600, 200, 900},   {B, 1000, 2000, 300, 900},   {P, 0, 0, 0, 600},
        {B, 1500, 3000, 400, 900},  {B, 2000, 4000, 500, 900},   {B, 3000, 6000, 500, 900},
        {B, 4000, 8000, 1000, 900}, {B, 5000, 10000, 1000, 900},
    };
    const Levels levels = defaultStructure();
    // The loop indexes both tables by the same counter, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(levels.size(), std::size(expected));
    QSet<QString> ids;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        const Row& e = expected[i];
        EXPECT_EQ(l.type, e.type) << i;
        EXPECT_EQ(l.smallBlind, e.sb) << i;
        EXPECT_EQ(l.bigBlind, e.bb) << i;
        EXPECT_EQ(l.ante, e.ante) << i;
        EXPECT_EQ(l.duration, e.duration) << i;
        // Only breaks carry a label. The explicit optional type is needed because a plain string
        // and nullopt have no common type for the conditional.
        EXPECT_EQ(l.label, e.type == LevelType::Break ? std::optional<QString>("Перерва") : std::nullopt)
            << i;
        ids.insert(l.id);
    }
    // The set merges equal ids, so 20 entries for 20 levels means that no id repeats.
    EXPECT_EQ(ids.size(), 20);
    // A second call must generate its own ids, so that two structures made from the defaults do
    // not share level ids.
    EXPECT_NE(defaultStructure().front().id, levels.front().id);
}

// In the pattern the third group starts with the version digit 4 and the fourth with a variant
// digit 8, 9, a or b. Letters must be lower case, and the anchors rule out surrounding braces.
TEST(NewId, IsARandomVersionFourUuid) {
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString id = newId();
        // The id is converted because QString has no stream operator for the std::ostream behind
        // the failure message.
        EXPECT_TRUE(uuid.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    // All 200 ids must differ. With 122 random bits in a version 4 UUID, a chance repeat is too
    // unlikely to make this test unstable.
    EXPECT_EQ(seen.size(), 200);
}
