#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

class Button;
class QLabel;
class TextLookup;

// The notice on the clock screen after the program stopped while the clock ran: what was kept, with
// "Resume" and "Dismiss". Nothing resumes by itself.
class InterruptionNotice final : public QWidget {
    Q_OBJECT
public:
    // `wording` gives the sentence as of now, empty when there is nothing to tell; it is asked again every
    // half minute while shown, so "how long ago" stays true.
    InterruptionNotice(const TextLookup& texts, std::function<QString()> wording, QWidget* parent = nullptr);

    // Shows the notice with the current wording, or hides it when there is nothing to tell.
    void refresh();

    Button* resumeButton() const { return m_resume; }
    Button* dismissButton() const { return m_dismiss; }

Q_SIGNALS:
    void resumeClicked();
    void dismissClicked();

private:
    std::function<QString()> m_wording;
    QLabel* m_text = nullptr;
    Button* m_resume = nullptr;
    Button* m_dismiss = nullptr;
    QTimer m_ageing;
};
