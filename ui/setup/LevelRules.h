#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

#include "ui/core/AmountCheck.h"
#include "ui/game/TournamentStore.h"
#include "ui/game/records/Level.h"

// The editor's rules for new rows and for the numbers typed into its cells, kept apart from the widgets so
// they can be checked on plain values.

// The four numbers of a row that are edited in place.
enum class LevelField { SmallBlind, BigBlind, Ante, Duration };

// The level "Add level" appends: the last blind row's big blind becomes the small blind and is doubled for
// the big blind, ante and duration carry over (breaks and markers after it are skipped); with no blind row
// at all, 100/200, no ante, 15 minutes.
Level nextBlindLevel(const Levels& levels, const QString& id);
// A ten-minute break; `label` is the break text of the language current at creation.
Level newBreakLevel(const QString& id, const QString& label);
// The one-minute registration-close marker.
Level newRegistrationCloseLevel(const QString& id, const QString& label);

// Stored seconds as the whole minutes a duration cell shows (nearest, halves upward).
qint64 wholeMinutes(double seconds);
double secondsFromMinutes(qint64 minutes);

// What a cell holds: chips for the blinds and the ante, minutes for the duration.
Quantity cellQuantity(LevelField field);

// A cell's typed text as the number to store: the leading digits of a whole decimal number; nothing when no
// digit leads or the forms' check refuses the number (negative, beyond the largest), which keeps the cell
// open.
std::optional<qint64> acceptedCellNumber(QStringView text, Quantity quantity);

// The value a cell edits, in the cell's own unit (minutes for the duration).
double cellValue(const Level& level, LevelField field);
// The change that stores `typed` (as accepted above) into `field`; minutes become seconds.
LevelPatch cellPatch(LevelField field, qint64 typed);
