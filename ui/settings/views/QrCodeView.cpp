#include "ui/settings/views/QrCodeView.h"

#include <QPainter>
#include <algorithm>

QrCodeView::QrCodeView(int side, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qrCode"));
    setFixedSize(side, side);
}

void QrCodeView::setCode(std::optional<QrCode> code) {
    m_code = std::move(code);
    update();
}

void QrCodeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The white ground is the quiet zone: a camera finds the code by its light margin on a dark card.
    painter.fillRect(rect(), Qt::white);
    if (!m_code || m_code->size <= 0) {
        return;
    }
    const int modulesAcross = m_code->size + 2 * kQuietZone;
    // Device pixels, so that a scaled screen still gets whole-pixel modules.
    const qreal ratio = devicePixelRatioF();
    const int sidePixels = static_cast<int>(std::min(width(), height()) * ratio);
    const int module = std::max(1, sidePixels / modulesAcross);
    const int codePixels = module * m_code->size;
    const int left = (static_cast<int>(width() * ratio) - codePixels) / 2;
    const int top = (static_cast<int>(height() * ratio) - codePixels) / 2;
    painter.scale(1.0 / ratio, 1.0 / ratio);
    for (int y = 0; y < m_code->size; ++y) {
        for (int x = 0; x < m_code->size; ++x) {
            if (m_code->dark(x, y)) {
                painter.fillRect(left + x * module, top + y * module, module, module, Qt::black);
            }
        }
    }
}
