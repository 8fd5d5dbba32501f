#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "ui/core/AmountCheck.h"

// Names given to players added without one: the default name, a space and a number.

// The player quick add registers on a roster of `rosterLength`: "Игрок 7" after six players. Numbers come
// from the length alone, so after a removal a name may repeat; nothing renumbers.
QString quickAddName(const QString& defaultName, int rosterLength);

// The names of a bulk add of `count` on a roster of `rosterLength`, numbered on from the roster's length.
QStringList bulkAddNames(const QString& defaultName, int rosterLength, int count);

// The bulk dialog's spinner steps within 1..100; typed values have no upper bound of their own.
inline constexpr int kBulkSpinnerMin = 1;
inline constexpr int kBulkSpinnerMax = 100;
inline constexpr int kBulkDefaultCount = 5;
// One bulk add never goes past this: an extra zero typed by mistake would otherwise freeze the program for
// minutes while it registers a hundred thousand players one by one.
inline constexpr int kBulkCountLimit = 1000;

// The count a typed text stands for, by the forms' rule for counts with the bulk add's own bound: the leading
// whole number raised to at least 1 (empty or invalid text counts as 1). A negative count or one above
// kBulkCountLimit is refused: nullopt, and the check says why.
TypedNumber checkBulkCount(QStringView text);
std::optional<int> bulkCountFromText(QStringView text);

// The count after one step of the spinner (+1 or -1), kept within the spinner's range.
int bulkCountStepped(int count, int step);
