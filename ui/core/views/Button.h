#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

// The shared push button. Its look comes from the style sheet through the dynamic properties "variant"
// ("primary", "secondary", "ghost", "danger"), "buttonSize" ("sm", "md", "lg", "icon"; not "size", which is
// QWidget's own geometry property) and "glow" (true/false); the icon, if any, is tinted to match the
// variant's text. A disabled button fades to 40 % as a whole.
class Button : public QPushButton {
    Q_OBJECT

public:
    enum class Variant { Primary, Secondary, Ghost, Danger };
    enum class Size { Small, Medium, Large, Icon };

    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& text, Variant variant = Variant::Primary, Size size = Size::Medium,
                    QWidget* parent = nullptr);

    Variant variant() const { return m_variant; }
    void setVariant(Variant variant);
    Size buttonSize() const { return m_size; }
    void setButtonSize(Size size);

    // The soft green glow of the big Start button.
    bool glow() const { return m_glow; }
    void setGlow(bool glow);

    // A line icon from assets/icons by name ("play", "gear"); empty for none.
    QString iconName() const { return m_iconName; }
    void setIconName(const QString& name);

    static QString variantId(Variant variant);
    static QString sizeId(Size size);

    // The colour the icon is drawn in for the current variant and hover state.
    QColor iconColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void restyle();
    void updateIcon();
    void updateEffect();

    Variant m_variant = Variant::Primary;
    Size m_size = Size::Medium;
    bool m_glow = false;
    bool m_hovered = false;
    QString m_iconName;
};
