#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

// One round accent colour swatch, 40 px across, filled with the accent's main colour. The chosen one has a
// white ring and a white tick and is enlarged to 110 %; the others are at 50 % opacity, 80 % and enlarged to
// 105 % under the pointer.
class AccentSwatch final : public QAbstractButton {
    Q_OBJECT

public:
    AccentSwatch(const QString& accentId, const QColor& color, QWidget* parent = nullptr);

    const QString& accentId() const { return m_accentId; }
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_accentId;
    QColor m_color;
    bool m_chosen = false;
    bool m_hovered = false;
};
