#include "ui/settings/QrCode.h"

#include <qrencode.h>

#include <memory>

std::optional<QrCode> encodeQrCode(const QByteArray& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // Byte mode through the data call: no character-set guessing and no stop at a NUL.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> encoded(
        QRcode_encodeData(static_cast<int>(text.size()),
                          reinterpret_cast<const unsigned char*>(text.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!encoded || encoded->width <= 0) {
        return std::nullopt;
    }
    QrCode code;
    code.size = encoded->width;
    const std::size_t count = static_cast<std::size_t>(code.size) * code.size;
    code.modules.resize(count);
    // Each byte describes one module; its lowest bit says dark, the others what the module is part of.
    for (std::size_t i = 0; i < count; ++i) {
        code.modules[i] = (encoded->data[i] & 1) != 0;
    }
    return code;
}
