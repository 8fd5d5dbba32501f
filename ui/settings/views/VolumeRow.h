#pragma once

#include <QWidget>

class QLabel;
class QSlider;

// "Volume" with the value as a percentage at the right and, under them, a slider from 0 to 1 in steps of
// 0.1. Moving the slider emits volumeChosen(); setVolume() only shows a value.
class VolumeRow final : public QWidget {
    Q_OBJECT

public:
    VolumeRow(const QString& label, QWidget* parent = nullptr);

    void setVolume(double volume);
    QString valueText() const;
    QSlider* slider() const { return m_slider; }

    // round(volume × 100) followed by "%".
    static QString percentText(double volume);

Q_SIGNALS:
    void volumeChosen(double volume);

private:
    QLabel* m_value = nullptr;
    QSlider* m_slider = nullptr;
};
