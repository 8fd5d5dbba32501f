/*
 * Converts staff members and their shifts to JSON and back, and holds the text forms of role and
 * payment type that the game history uses too. Reading is lenient: unrecognised words fall back to
 * dealer and hourly pay. StaffMember::fromJson also upgrades members stored with separate daily
 * and hourly rates, settling the payment type first and then choosing the rate by it.
 */
#include "ui/club/records/Staff.h"

#include <cmath>

namespace {
// The rate of a member stored before `rate` existed. Older files may carry both old keys with a 0 in the
// one that did not apply, so the key matching the member's payment type is preferred when it holds a number.
double upgradedRate(const Json& json, PaymentType type) {
    const std::optional<double> daily = jsonOptionalNumber(json, "dailyRate");
    const std::optional<double> hourly = jsonOptionalNumber(json, "hourlyRate");
    if (type == PaymentType::Daily && daily) {
        return *daily;
    }
    // With dailyRate 0 and hourlyRate 15, an hourly member gets 15 here; taking the first key
    // present would give 0.
    if (type == PaymentType::Hourly && hourly) {
        return *hourly;
    }
    // Reached when the matching key holds no number: the other key serves, or 0 when neither does.
    // A daily member with only hourlyRate 12 gets 12.
    return daily.value_or(hourly.value_or(0));
}
}  // namespace

QString staffRoleText(StaffRole role) {
    switch (role) {
        case StaffRole::Manager:
            return QStringLiteral("manager");
        case StaffRole::Admin:
            return QStringLiteral("admin");
        // Named instead of using a default label, so that the compiler can warn when a new role is
        // not handled.
        case StaffRole::Dealer:
            break;
    }
    return QStringLiteral("dealer");
}

// The comparison is exact and case-sensitive, so "Manager" reads as a dealer. The words must stay
// the same as in staffRoleText.
StaffRole staffRoleFromText(const QString& text) {
    if (text == QLatin1String("manager")) {
        return StaffRole::Manager;
    }
    if (text == QLatin1String("admin")) {
        return StaffRole::Admin;
    }
    return StaffRole::Dealer;
}

QString paymentTypeText(PaymentType type) {
    return type == PaymentType::Daily ? QStringLiteral("daily") : QStringLiteral("hourly");
}

PaymentType paymentTypeFromText(const QString& text) {
    return text == QLatin1String("daily") ? PaymentType::Daily : PaymentType::Hourly;
}

Json StaffMember::toJson() const {
    Json out = Json::object();
    out["id"] = id;
    out["name"] = name;
    out["role"] = staffRoleText(role);
    out["phone"] = phone;
    out["paymentType"] = paymentTypeText(paymentType);
    out["rate"] = rate;
    out["notes"] = notes;
    out["createdAt"] = createdAt;
    appendUnknownMembers(out, extra);
    return out;
}

StaffMember StaffMember::fromJson(const Json& json) {
    StaffMember m;
    m.id = jsonString(json, "id");
    m.name = jsonString(json, "name");
    m.role = staffRoleFromText(jsonString(json, "role"));
    m.phone = jsonString(json, "phone");
    // Has to come before the rate, because upgradedRate chooses by m.paymentType.
    if (const std::optional<QString> type = jsonOptionalString(json, "paymentType")) {
        m.paymentType = paymentTypeFromText(*type);
    } else {
        // The test is for a positive amount, not for the key: a dailyRate of 0 beside an
        // hourlyRate of 15 means an hourly member.
        m.paymentType = jsonNumber(json, "dailyRate") > 0 ? PaymentType::Daily : PaymentType::Hourly;
    }
    // A stored rate wins whenever it is a number, even 0; the old keys count only without it.
    if (const std::optional<double> rate = jsonOptionalNumber(json, "rate")) {
        m.rate = *rate;
    } else {
        m.rate = upgradedRate(json, m.paymentType);
    }
    m.notes = jsonString(json, "notes");
    m.createdAt = jsonInteger(json, "createdAt");
    // hourlyRate and dailyRate are not listed, so they stay in `extra` and are saved again. They
    // no longer matter then, since toJson also writes paymentType and rate.
    m.extra =
        unknownMembers(json, {"id", "name", "role", "phone", "paymentType", "rate", "notes", "createdAt"});
    return m;
}

Json Shift::toJson() const {
    Json out = Json::object();
    out["id"] = id;
    out["staffId"] = staffId;
    out["role"] = staffRoleText(role);
    out["startedAt"] = startedAt;
    // Keeps an open shift apart from one with an end time; fromJson reads the key back as an
    // optional, on which isOpen() relies.
    out["endedAt"] = jsonNullable(endedAt);
    out["tournamentName"] = tournamentName;
    out["notes"] = notes;
    out["paymentType"] = paymentTypeText(paymentType);
    out["manualHours"] = jsonNullable(manualHours);
    out["earnings"] = earnings;
    appendUnknownMembers(out, extra);
    return out;
}

Shift Shift::fromJson(const Json& json) {
    Shift s;
    s.id = jsonString(json, "id");
    s.staffId = jsonString(json, "staffId");
    s.role = staffRoleFromText(jsonString(json, "role"));
    s.startedAt = jsonInteger(json, "startedAt");
    s.endedAt = jsonOptionalTimestamp(json, "endedAt");
    s.tournamentName = jsonString(json, "tournamentName");
    s.notes = jsonString(json, "notes");
    s.paymentType = paymentTypeFromText(jsonString(json, "paymentType"));
    s.manualHours = jsonOptionalNumber(json, "manualHours");
    s.earnings = jsonNumber(json, "earnings");
    s.extra = unknownMembers(json, {"id", "staffId", "role", "startedAt", "endedAt", "tournamentName",
                                    "notes", "paymentType", "manualHours", "earnings"});
    return s;
}
