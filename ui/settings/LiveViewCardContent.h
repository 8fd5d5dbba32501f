#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ui/projector/LiveViewService.h"

class TextLookup;

// What the live view card shows for one state of the service: which parts are visible and their texts with
// the numbers filled in. The card only lays these out.
struct LiveViewCardContent {
    // The live view is meant to be on (whatever came of it): the button offers to switch it off.
    bool switchedOn = false;
    QString toggleText;

    // Serving with at least one address: the code of the first link, every link, the viewers, the new key.
    bool showsLinks = false;
    QString qrLink;
    QStringList links;
    QString viewersText;

    // Serving, but the machine has no network address to be reached at.
    bool showsNoAddress = false;

    // Another program holds the port: the warning and, when a free port was found, the offer to move there.
    QString portTakenText;
    std::optional<quint16> freePort;
    QString freePortText;

    // Could not serve for another reason, or the network module is missing.
    QString errorText;
};

LiveViewCardContent liveViewCardContent(const LiveViewService::State& state, const QStringList& links,
                                        const TextLookup& texts);
