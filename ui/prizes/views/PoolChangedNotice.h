#pragma once

#include <QFrame>

class QLabel;
class TextLookup;

// A yellow strip with a warning sign: the pool has moved since the payouts were finalised, so the fixed
// amounts no longer split it. Hidden while there is nothing to say. The prizes page and the clock screen's
// header show the same one.
class PoolChangedNotice final : public QFrame {
    Q_OBJECT

public:
    explicit PoolChangedNotice(const TextLookup& texts, QWidget* parent = nullptr);

    void showChanged(bool changed);
    QLabel* textLabel() const { return m_text; }

private:
    QLabel* m_text = nullptr;
};
