#pragma once

#include <QString>
#include <optional>

#include "src/base/Json.h"

enum class StaffRole { Manager, Admin, Dealer };
enum class PaymentType { Hourly, Daily };

QString staffRoleText(StaffRole role);
// Any text other than the three roles reads as a dealer, as every staff view shows it.
StaffRole staffRoleFromText(const QString& text);
QString paymentTypeText(PaymentType type);
// Only "daily" pays by the day; anything else is paid by the hour, as the pay rule reads it.
PaymentType paymentTypeFromText(const QString& text);

// A manager, administrator or dealer with the pay terms.
struct StaffMember {
    QString id;
    QString name;
    StaffRole role = StaffRole::Dealer;
    QString phone;
    PaymentType paymentType = PaymentType::Hourly;
    double rate = 0;  // per hour or per working day, by paymentType
    QString notes;
    qint64 createdAt = 0;
    // Members the reader did not know, the pay keys of older files (hourlyRate, dailyRate) among them.
    Json extra = Json::object();

    Json toJson() const;
    // Completes members written before paymentType and rate existed from their hourlyRate / dailyRate.
    static StaffMember fromJson(const Json& json);
    bool operator==(const StaffMember&) const = default;
};

// One work shift; open while endedAt is empty. Role and payment type are those the member had at opening.
struct Shift {
    QString id;
    QString staffId;
    StaffRole role = StaffRole::Dealer;
    qint64 startedAt = 0;
    std::optional<qint64> endedAt;
    QString tournamentName;
    QString notes;
    PaymentType paymentType = PaymentType::Hourly;
    std::optional<double> manualHours;  // hours typed in at closing; empty when taken from the clock
    double earnings = 0;                // fixed at closing
    Json extra = Json::object();

    bool isOpen() const { return !endedAt.has_value(); }
    Json toJson() const;
    static Shift fromJson(const Json& json);
    bool operator==(const Shift&) const = default;
};
