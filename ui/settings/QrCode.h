#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

// A QR code as a square of modules, row by row; true is a dark module. The quiet zone around it is not part
// of it: whoever draws the code adds it.
struct QrCode {
    int size = 0;
    std::vector<bool> modules;

    bool dark(int x, int y) const { return modules[static_cast<std::size_t>(y) * size + x]; }
};

// `text` as a QR code at error-correction level M (readable with a few percent of the picture smudged or
// glared), the bytes as they are (a link keeps its case); the smallest version that holds it. None when the
// text is empty or too long for any version.
std::optional<QrCode> encodeQrCode(const QByteArray& text);
