/*
 * Turns one state of the live view service into the flags and finished texts that the card lays
 * out. liveViewCardContent starts from an empty content and fills in what the status at hand calls
 * for, so whatever it leaves alone stays false or empty and the card hides that part. It keeps
 * nothing between calls.
 */
#include "ui/settings/LiveViewCardContent.h"

#include "ui/i18n/TextLookup.h"

namespace {
// A port is shown as typed into a browser: plain digits, never grouped.
QString withPort(const QString& text, quint16 port) {
    return text.arg(QString::number(port));
}

QString withReason(const QString& text, const QString& reason) {
    // Without a reason from the system the sentence still reads whole.
    return text.arg(reason.isEmpty() ? QStringLiteral("—") : reason);
}
}  // namespace

LiveViewCardContent liveViewCardContent(const LiveViewService::State& state, const QStringList& links,
                                        const TextLookup& texts) {
    using Status = LiveViewService::Status;
    LiveViewCardContent content;
    // PortTaken, Failed and Unavailable count as switched on too, so the button then offers to
    // switch off.
    content.switchedOn = state.status != Status::Off;
    content.toggleText =
        texts.text(content.switchedOn ? u"settings.liveViewSwitchOff" : u"settings.liveViewSwitchOn");
    switch (state.status) {
        case Status::Off:
            break;
        case Status::Listening:
            // Checking `links` as well keeps links.first() below valid, since it needs a list that
            // is not empty.
            if (state.addresses.isEmpty() || links.isEmpty()) {
                content.showsNoAddress = true;
                break;
            }
            content.showsLinks = true;
            content.links = links;
            content.qrLink = links.first();
            content.viewersText = texts.text(u"settings.liveViewViewers").arg(state.viewers);
            break;
        case Status::PortTaken:
            content.portTakenText = withPort(texts.text(u"settings.liveViewPortTaken"), state.port);
            content.freePort = state.freePort;
            // Without a free port the warning stands alone and freePortText stays empty.
            if (state.freePort) {
                content.freePortText = withPort(texts.text(u"settings.liveViewUseFreePort"), *state.freePort);
            }
            break;
        case Status::Failed:
            content.errorText = withReason(texts.text(u"settings.liveViewFailed"), state.error);
            break;
        case Status::Unavailable:
            content.errorText = withReason(texts.text(u"settings.liveViewUnavailable"), state.error);
            break;
    }
    return content;
}
