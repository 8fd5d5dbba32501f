#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

// An on/off switch: a rounded track that fills with the accent colour (the palette's highlight) when on, and
// a round knob that slides across. Checkable; clicks and Space toggle it and emit toggled().
class ToggleSwitch final : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void slideTo(bool on, bool animate);

    QVariantAnimation m_slide;  // knob position, 0 (off) to 1 (on)
    qreal m_position = 0;
    bool m_hovered = false;
    bool m_clicked = false;
};
