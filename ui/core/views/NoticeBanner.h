#pragma once

#include <QFrame>

#include "src/host/StoreNotices.h"

class QLabel;
class TextLookup;

// A one-line, dismissible notice about a stored file that needed attention (set aside, not overwritten).
class NoticeBanner final : public QFrame {
    Q_OBJECT
public:
    NoticeBanner(const TextLookup& texts, const StoreNotice& notice, QWidget* parent = nullptr);

    // The sentence shown, in the interface language.
    static QString wording(const TextLookup& texts, const StoreNotice& notice);

Q_SIGNALS:
    void dismissed();
};
