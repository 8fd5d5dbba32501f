#pragma once

#include <QString>

#include "ui/game/records/StructureTemplate.h"

// The text the host keeps for a saved template: compact JSON with "id", "name", "levels", "config" (without
// the projector background) and "payoutStructure", in that order.
QString templateFileText(const StructureTemplate& structureTemplate);

// "~4ч 30мин", "~5ч", "~45мин": the rough length of a structure, with the unit texts of the current language.
QString templateDurationText(qint64 totalMinutes, const QString& hoursUnit, const QString& minutesUnit);

// "200$": a template's buy-in with its own currency, or the hryvnia sign when it has none.
QString templateBuyInText(const TournamentConfig& config);
