#pragma once

#include <QString>

#include "ui/reports/ReportFigures.h"

class TextLookup;

// How the trend chart names its bars. A bar is a week in the week view and a month in every other view.

// Under the bar: the month's short name ("Дек", its first three letters), with the year for January and for
// the first bar, so a year boundary reads at a glance; a week's start as "07.12".
QString trendAxisLabel(const TrendBar& bar, ReportPeriodKind kind, bool firstBar, const TextLookup& texts);
// The bar's period in full for the hover line: "Декабрь 2026", or "07.12 — 13.12".
QString trendPeriodText(const TrendBar& bar, ReportPeriodKind kind, const TextLookup& texts);
