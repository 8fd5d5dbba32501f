/*
 * Shows a sentence with two buttons while the wording callback returns text, and hides the whole
 * widget when it returns an empty string. The constructor, the owner and a repeating timer all
 * lead to refresh(), the one place that decides this. The buttons only emit signals, so the notice
 * goes away once the state behind the wording has changed and refresh() runs again.
 */
#include "ui/clock/views/InterruptionNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/core/views/Button.h"
#include "ui/core/views/Theme.h"
#include "ui/i18n/TextLookup.h"

namespace {
constexpr int kAgeingMs = 30'000;
}

InterruptionNotice::InterruptionNotice(const TextLookup& texts, std::function<QString()> wording,
                                       QWidget* parent)
    : QWidget(parent), m_wording(std::move(wording)) {
    // The gap above the box goes with it, so a hidden notice leaves the clock where it always is.
    auto* holder = new QVBoxLayout(this);
    holder->setContentsMargins(0, 12, 0, 0);
    auto* box = new QFrame(this);
    setStyleProperty(box, "notice", true);
    holder->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 10, 10, 10);
    row->setSpacing(10);
    m_text = new QLabel(box);
    setStyleProperty(m_text, "tone", QStringLiteral("amber"));
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    m_resume = new Button(texts.text(u"timer.resume"), Button::Variant::Primary, Button::Size::Small, box);
    m_dismiss = new Button(texts.text(u"timer.dismiss"), Button::Variant::Ghost, Button::Size::Small, box);
    row->addWidget(m_resume);
    row->addWidget(m_dismiss);
    connect(m_resume, &Button::clicked, this, &InterruptionNotice::resumeClicked);
    connect(m_dismiss, &Button::clicked, this, &InterruptionNotice::dismissClicked);
    m_ageing.setInterval(kAgeingMs);
    connect(&m_ageing, &QTimer::timeout, this, &InterruptionNotice::refresh);
    // Calls the wording during construction, so whatever the callback reads must be ready before
    // the notice is built.
    refresh();
}

void InterruptionNotice::refresh() {
    const QString text = m_wording();
    if (text.isEmpty()) {
        m_ageing.stop();
        setVisible(false);
        return;
    }
    if (m_text->text() != text) {
        m_text->setText(text);
    }
    // Starting an active QTimer begins its interval anew, so an owner that refreshes often would
    // keep pushing the timeout away.
    if (!m_ageing.isActive()) {
        m_ageing.start();
    }
    setVisible(true);
}
