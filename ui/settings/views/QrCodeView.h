#pragma once

#include <QWidget>
#include <optional>

#include "ui/settings/QrCode.h"

// A QR code drawn for a phone camera: dark modules on white inside the four-module quiet zone the standard
// asks for, every module the same whole number of pixels (no blurred edges), centred in a fixed square.
class QrCodeView final : public QWidget {
    Q_OBJECT

public:
    explicit QrCodeView(int side, QWidget* parent = nullptr);

    // None draws the white square alone.
    void setCode(std::optional<QrCode> code);
    const std::optional<QrCode>& code() const { return m_code; }

    // Modules across, the quiet zone included.
    static constexpr int kQuietZone = 4;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QrCode> m_code;
};
