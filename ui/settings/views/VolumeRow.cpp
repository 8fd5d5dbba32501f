/*
 * Shows a volume between 0 and 1 as a percentage above a ten-step slider. Moving the slider only
 * emits the chosen value; the percentage changes when the owner answers with setVolume(), so the
 * label follows the owner's value and not the slider.
 */
#include "ui/settings/views/VolumeRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "ui/core/views/Theme.h"

namespace {
constexpr int kSteps = 10;  // the slider counts tenths
}  // namespace

VolumeRow::VolumeRow(const QString& label, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* line = new QHBoxLayout;
    auto* name = new QLabel(label, this);
    setStyleProperty(name, "role", QStringLiteral("label"));
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("volumeValue"));
    setStyleProperty(m_value, "mono", true);
    line->addWidget(name);
    line->addStretch(1);
    line->addWidget(m_value);
    column->addLayout(line);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, kSteps);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setAccessibleName(label);
    m_slider->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_slider);
    // Slider position 7 goes out as 0.7.
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int value) { Q_EMIT volumeChosen(static_cast<double>(value) / kSteps); });
}

void VolumeRow::setVolume(double volume) {
    m_value->setText(percentText(volume));
    // Without the blocker, showing 0.25 would move the slider to 3 and emit 0.3 as if the user had
    // picked it, while the label says 25%.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(static_cast<int>(std::lround(volume * kSteps)));
}

QString VolumeRow::valueText() const {
    return m_value->text();
}

QString VolumeRow::percentText(double volume) {
    return QString::number(std::lround(volume * 100)) + QLatin1Char('%');
}
