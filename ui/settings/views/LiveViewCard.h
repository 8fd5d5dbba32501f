#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ui/core/AppContext.h"
#include "ui/settings/views/SettingsCard.h"

class Button;
class LiveViewService;
class QLabel;
class QSpinBox;
class QrCodeView;

// The live view card: the button that switches the web page for the players on or off, and while it is on,
// the QR code of its first link, every link, the number of viewers and a new access key; the port, with a
// way out when another program holds it; the reason when it could not start. It follows the service and
// changes nothing but through it.
class LiveViewCard final : public SettingsCard {
    Q_OBJECT

public:
    // `context.liveView` must not be null.
    explicit LiveViewCard(const AppContext& context, QWidget* parent = nullptr);

    void refresh();

    // The side of the QR code in pixels: a phone reads it from an arm's length off the screen.
    static constexpr int kQrCodeSide = 168;

    Button* toggleButton() const { return m_toggle; }
    QWidget* servingPanel() const { return m_serving; }
    QrCodeView* qrCodeView() const { return m_qrCode; }
    // The links as shown, the one in the QR code first.
    QStringList shownLinks() const;
    QLabel* viewersLabel() const { return m_viewers; }
    Button* newKeyButton() const { return m_newKey; }
    QLabel* noAddressLabel() const { return m_noAddress; }
    QSpinBox* portField() const { return m_port; }
    QLabel* portTakenLabel() const { return m_portTaken; }
    Button* freePortButton() const { return m_freePort; }
    QLabel* errorLabel() const { return m_error; }

private:
    QWidget* buildServingPanel();
    QWidget* buildPortRow();
    void pressToggle();
    void choosePort();
    void showLinks(const QStringList& links);

    const AppContext& m_context;
    LiveViewService& m_service;
    Button* m_toggle = nullptr;
    QWidget* m_serving = nullptr;
    QrCodeView* m_qrCode = nullptr;
    QString m_qrLink;
    QWidget* m_linkBox = nullptr;
    std::vector<QLabel*> m_links;
    QLabel* m_viewers = nullptr;
    Button* m_newKey = nullptr;
    QLabel* m_noAddress = nullptr;
    QSpinBox* m_port = nullptr;
    int m_shownPort = 0;
    QLabel* m_portTaken = nullptr;
    Button* m_freePort = nullptr;
    QLabel* m_error = nullptr;
    bool m_switchedOn = false;
};
