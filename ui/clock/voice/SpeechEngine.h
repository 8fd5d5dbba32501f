#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// A voice the synthesiser offers; `language` is its language tag ("uk", "ru", "en-us", ...).
struct SpeechVoice {
    QString name;
    QString language;
    QString id;  // what the engine needs to select it again

    bool operator==(const SpeechVoice&) const = default;
};

struct Utterance {
    QString text;
    std::optional<SpeechVoice> voice;  // none: the engine picks one for `language`
    QString language;
    double volume = 1;  // 0..1
    double rate = 1;    // 1 is the engine's normal speed
};

// The platform's speech synthesiser. speak() and cancel() return at once; the voice list may arrive later,
// announced by voicesChanged().
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QList<SpeechVoice> voices() const = 0;
    virtual void speak(const Utterance& utterance) = 0;
    // Silences whatever is being spoken and drops anything still being prepared.
    virtual void cancel() = 0;

Q_SIGNALS:
    void voicesChanged();
};
