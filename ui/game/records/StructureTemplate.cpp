/*
 * Turns structure templates into JSON and back, singly or as a list. The list functions pass each
 * template through toJson or fromJson, while the config and payouts convert themselves. Members
 * that fromJson doesn't know are held in `extra` and written out again by toJson, so loading and
 * saving a file keeps them.
 */
#include "ui/game/records/StructureTemplate.h"

Json StructureTemplate::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name;
    json["levels"] = levelsToJson(levels);
    if (config) {
        json["config"] = config->toJson(false);
    }
    if (payoutStructure) {
        json["payoutStructure"] = payoutStructure->toJson();
    }
    // Written last and by assignment, so a key in `extra` that matched a known member would
    // replace it; fromJson keeps its own five names out of `extra`.
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        json[it.key()] = it.value();
    }
    return json;
}

StructureTemplate StructureTemplate::fromJson(const Json& json) {
    StructureTemplate result;
    result.id = jsonString(json, "id");
    result.name = jsonString(json, "name");
    if (json.is_object() && json.contains("levels")) {
        result.levels = levelsFromJson(json.at("levels"));
    }
    if (json.is_object() && json.contains("config")) {
        const Json& config = json.at("config");
        // An empty object has to count as absent: TournamentConfig::fromJson would fill it with
        // defaults, such as a buy-in of 200.
        if (config.is_object() && !config.empty()) {
            result.config = TournamentConfig::fromJson(config);
            // A template never carries the projector background, even when a hand-edited file does.
            result.config->backgroundImage.clear();
        }
    }
    if (json.is_object() && json.contains("payoutStructure") && json.at("payoutStructure").is_object()) {
        result.payoutStructure = PayoutStructure::fromJson(json.at("payoutStructure"));
    }
    result.extra = unknownMembers(json, {"id", "name", "levels", "config", "payoutStructure"});
    return result;
}

Json templatesToJson(const StructureTemplates& templates) {
    Json json = Json::array();
    for (const StructureTemplate& t : templates) {
        json.push_back(t.toJson());
    }
    return json;
}

StructureTemplates templatesFromJson(const Json& json) {
    StructureTemplates templates;
    if (!json.is_array()) {
        return templates;
    }
    for (const Json& element : json) {
        // Elements that are not objects are skipped, so the result can be shorter than the array.
        if (element.is_object()) {
            templates.push_back(StructureTemplate::fromJson(element));
        }
    }
    return templates;
}
