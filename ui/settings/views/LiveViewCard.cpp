/*
 * Builds the live view card once and afterwards only shows, hides and rewrites its parts. Presses
 * and typed ports go to the service, and the changed signals of the service and the settings store
 * lead back to refresh, which asks liveViewCardContent what to show. The handlers for presses and
 * ports leave the widgets alone, so the card shows what the service reports and not what was asked
 * for. Since refresh runs often, it leaves the QR code and the port field alone unless their
 * source has changed.
 */
#include "ui/settings/views/LiveViewCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/game/SettingsStore.h"
#include "ui/i18n/TextLookup.h"
#include "ui/projector/LiveViewService.h"
#include "ui/settings/LiveViewCardContent.h"
#include "ui/settings/QrCode.h"
#include "ui/settings/views/QrCodeView.h"

namespace {
// Below 1024 a port needs the administrator's rights.
constexpr int kLowestPort = 1024;
// The highest value a quint16 holds, so the cast in choosePort loses nothing.
constexpr int kHighestPort = 65535;

QLabel* wrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
}  // namespace

// The card keeps `context` by reference and reads its texts and settings on every refresh, so it
// must outlive the card.
LiveViewCard::LiveViewCard(const AppContext& context, QWidget* parent)
    : SettingsCard(context.texts->text(u"settings.liveView"), parent),
      m_context(context),
      m_service(*context.liveView) {
    setObjectName(QStringLiteral("liveViewCard"));
    const TextLookup& texts = *context.texts;
    auto* hint = wrappedLabel(texts.text(u"settings.liveViewHint"), content());
    setStyleProperty(hint, "role", QStringLiteral("muted"));
    body()->addWidget(hint);

    m_toggle = new Button(QString(), Button::Variant::Primary, Button::Size::Medium, content());
    m_toggle->setObjectName(QStringLiteral("liveViewToggle"));
    m_toggle->setIconName(QStringLiteral("phone"));
    m_toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_toggle, &Button::clicked, this, &LiveViewCard::pressToggle);
    body()->addWidget(m_toggle);

    m_serving = buildServingPanel();
    body()->addWidget(m_serving);
    m_noAddress = wrappedLabel(texts.text(u"settings.liveViewNoAddress"), content());
    m_noAddress->setObjectName(QStringLiteral("liveViewNotice"));
    body()->addWidget(m_noAddress);
    m_error = wrappedLabel(QString(), content());
    setStyleProperty(m_error, "role", QStringLiteral("error"));
    // The system's reason may be worth copying into a search or a message to whoever runs the network.
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body()->addWidget(m_error);
    body()->addWidget(buildPortRow());

    m_portTaken = wrappedLabel(QString(), content());
    m_portTaken->setObjectName(QStringLiteral("liveViewPortTaken"));
    body()->addWidget(m_portTaken);
    m_freePort = new Button(QString(), Button::Variant::Secondary, Button::Size::Small, content());
    m_freePort->setObjectName(QStringLiteral("liveViewFreePort"));
    connect(m_freePort, &Button::clicked, this, [this] {
        // The port is read at the click and not remembered from the last refresh; if the service
        // no longer offers one, the click does nothing.
        if (const std::optional<quint16> port = m_service.state().freePort) {
            m_service.usePort(*port);
        }
    });
    body()->addWidget(m_freePort, 0, Qt::AlignLeft);

    // Connected last, with the first refresh after it, because refresh uses the widgets made above
    // without checking them for null.
    connect(&m_service, &LiveViewService::changed, this, &LiveViewCard::refresh);
    // The port field shows the stored port, which comes from the settings and not from the
    // service's state, so their changes matter here too.
    connect(context.settings, &SettingsStore::changed, this, &LiveViewCard::refresh);
    refresh();
}

// Sets m_qrCode, m_linkBox, m_viewers and m_newKey, which the rest of the card relies on. The link
// box starts empty and gets its labels from showLinks; refresh shows or hides the panel as a
// whole.
QWidget* LiveViewCard::buildServingPanel() {
    const TextLookup& texts = *m_context.texts;
    auto* panel = new QWidget(content());
    panel->setObjectName(QStringLiteral("liveViewServing"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(18);
    m_qrCode = new QrCodeView(kQrCodeSide, panel);
    row->addWidget(m_qrCode, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    auto* linksLabel = wrappedLabel(texts.text(u"settings.liveViewLinks"), panel);
    setStyleProperty(linksLabel, "role", QStringLiteral("label"));
    column->addWidget(linksLabel);
    m_linkBox = new QWidget(panel);
    auto* links = new QVBoxLayout(m_linkBox);
    links->setContentsMargins(0, 0, 0, 0);
    links->setSpacing(3);
    column->addWidget(m_linkBox);
    column->addSpacing(6);
    m_viewers = new QLabel(panel);
    m_viewers->setObjectName(QStringLiteral("liveViewViewers"));
    column->addWidget(m_viewers);
    column->addStretch(1);
    m_newKey = new Button(texts.text(u"settings.liveViewNewKey"), Button::Variant::Secondary,
                          Button::Size::Small, panel);
    m_newKey->setIconName(QStringLiteral("refresh"));
    connect(m_newKey, &Button::clicked, this, [this] { m_service.makeNewKey(); });
    column->addWidget(m_newKey, 0, Qt::AlignLeft);
    auto* newKeyHint = wrappedLabel(texts.text(u"settings.liveViewNewKeyHint"), panel);
    setStyleProperty(newKeyHint, "role", QStringLiteral("muted"));
    column->addWidget(newKeyHint);
    row->addLayout(column, 1);
    return panel;
}

// The row is kept out of the serving panel so that the port can still be changed while the view is
// off or its port is taken.
QWidget* LiveViewCard::buildPortRow() {
    auto* rowBox = new QWidget(content());
    auto* row = new QHBoxLayout(rowBox);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* label = new QLabel(m_context.texts->text(u"settings.liveViewPort"), rowBox);
    setStyleProperty(label, "role", QStringLiteral("label"));
    m_port = new QSpinBox(rowBox);
    m_port->setObjectName(QStringLiteral("liveViewPort"));
    m_port->setRange(kLowestPort, kHighestPort);
    // A port is typed as it is, never grouped like an amount.
    m_port->setGroupSeparatorShown(false);
    setStyleProperty(m_port, "mono", true);
    m_port->setFixedWidth(110);
    label->setBuddy(m_port);
    // Once the operator is done typing: each keystroke would make the server move to a half-typed port.
    connect(m_port, &QSpinBox::editingFinished, this, &LiveViewCard::choosePort);
    row->addWidget(label);
    row->addWidget(m_port);
    row->addStretch(1);
    return rowBox;
}

// Spare labels that showLinks has hidden are left out. While the whole serving panel is hidden,
// this still returns the links it showed last.
QStringList LiveViewCard::shownLinks() const {
    QStringList links;
    for (const QLabel* label : m_links) {
        // isHidden looks at the label's own flag; isVisible would also be false for each label as
        // long as the card or a parent is not on screen.
        if (!label->isHidden()) {
            links << label->text();
        }
    }
    return links;
}

// Goes by the value refresh stored along with the button's text, so a press does what the text
// offers.
void LiveViewCard::pressToggle() {
    if (m_switchedOn) {
        m_service.switchOff();
    } else {
        m_service.switchOn();
    }
}

void LiveViewCard::choosePort() {
    const int port = m_port->value();
    // editingFinished also comes when the field merely loses focus or Enter is pressed on the same
    // number. With 8080 stored and 8080 in the field, the service is not asked to move.
    if (port != m_context.settings->state().liveViewPort) {
        m_service.usePort(static_cast<quint16>(port));
    }
}

// Labels are added when needed and never removed, only hidden. With three labels and one link, the
// first shows it and the other two hide; with five links, two more labels are made.
void LiveViewCard::showLinks(const QStringList& links) {
    while (m_links.size() < static_cast<std::size_t>(links.size())) {
        auto* label = new QLabel(m_linkBox);
        label->setObjectName(QStringLiteral("liveViewLink"));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setTextFormat(Qt::PlainText);
        label->setCursor(Qt::IBeamCursor);
        // A long address must not widen the card past the column: the link is cut at the edge instead, whole
        // in its tooltip and when selected and copied.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // True for the first label alone, because m_links is still empty then; this has to stay
        // ahead of the push_back.
        setStyleProperty(label, "first", m_links.empty());
        m_linkBox->layout()->addWidget(label);
        m_links.push_back(label);
    }
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const bool shown = i < static_cast<std::size_t>(links.size());
        m_links[i]->setVisible(shown);
        // Text and tooltip are set together, so the tooltip holds the same link as the label.
        if (shown && m_links[i]->text() != links[static_cast<qsizetype>(i)]) {
            m_links[i]->setText(links[static_cast<qsizetype>(i)]);
            m_links[i]->setToolTip(links[static_cast<qsizetype>(i)]);
        }
    }
}

// Brings the whole card in line with the current state. It depends on no earlier call having run,
// so it serves for the first display as well as for each later change.
void LiveViewCard::refresh() {
    const LiveViewCardContent shown =
        liveViewCardContent(m_service.state(), m_service.links(), *m_context.texts);
    m_switchedOn = shown.switchedOn;
    m_toggle->setText(shown.toggleText);
    m_toggle->setVariant(shown.switchedOn ? Button::Variant::Danger : Button::Variant::Primary);

    m_serving->setVisible(shown.showsLinks);
    if (shown.showsLinks) {
        // Encoded again only when the link changes, not on every new viewer.
        if (shown.qrLink != m_qrLink) {
            // The link is remembered even while the panel is hidden, so switching off and on again
            // with the same link needs no new encoding. For a link too long to encode, setCode
            // receives the empty optional.
            m_qrLink = shown.qrLink;
            m_qrCode->setCode(encodeQrCode(m_qrLink.toUtf8()));
        }
        showLinks(shown.links);
        m_viewers->setText(shown.viewersText);
    }
    m_noAddress->setVisible(shown.showsNoAddress);
    m_error->setText(shown.errorText);
    // An empty text means the current status has nothing to say here, so the text itself decides
    // whether the label shows.
    m_error->setVisible(!shown.errorText.isEmpty());
    m_portTaken->setText(shown.portTakenText);
    m_portTaken->setVisible(!shown.portTakenText.isEmpty());
    m_freePort->setText(shown.freePortText);
    m_freePort->setVisible(shown.freePort.has_value());

    // Only a change of the stored port is shown: the service reports every viewer, and rewriting the field
    // on each report would undo what the operator is typing.
    const int port = m_context.settings->state().liveViewPort;
    // Compared with the port last written, not with the field's value, which differs while the
    // operator types. With 8080 stored and 90 typed so far, a new viewer finds 8080 equal to
    // m_shownPort and the field is left alone.
    if (port != m_shownPort) {
        m_shownPort = port;
        // Without the blocker, setValue would emit valueChanged as if the operator had entered the
        // port.
        const QSignalBlocker quiet(m_port);
        m_port->setValue(port);
    }
}
