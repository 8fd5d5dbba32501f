#pragma once

#include <QFrame>
#include <QString>

// The page of a tab whose screen is not there yet: only the tab's title.
class EmptyScreen final : public QFrame {
    Q_OBJECT
public:
    explicit EmptyScreen(const QString& title, QWidget* parent = nullptr);
};
