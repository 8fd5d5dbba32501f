#pragma once

#include <QFrame>
#include <QString>

class QLabel;

// A figure in a header bar: a grey label followed by its value, the value in bold accent colour with
// equal-width digits when highlighted, otherwise in light grey.
class StatTile final : public QFrame {
    Q_OBJECT
public:
    StatTile(const QString& label, bool highlighted, QWidget* parent = nullptr);

    // Only touches the label when the text changed, so a running clock does not relayout the header.
    void setValue(const QString& value);

    QString label() const;
    QString value() const;
    bool isHighlighted() const { return m_highlighted; }

private:
    QLabel* m_label = nullptr;
    QLabel* m_value = nullptr;
    bool m_highlighted = false;
};
