#pragma once

#include <QObject>
#include <QString>

struct LanguageState {
    // "ru" or "en". Any other text (only by editing the storage by hand) is kept as it is; the text look-up
    // treats it as Russian.
    QString lang = QStringLiteral("ru");

    bool operator==(const LanguageState&) const = default;
};

// The interface language.
class LanguageStore final : public QObject {
    Q_OBJECT
public:
    using State = LanguageState;

    explicit LanguageStore(QObject* parent = nullptr) : QObject(parent) {}

    const LanguageState& state() const { return m_state; }
    const QString& lang() const { return m_state.lang; }
    void replaceState(LanguageState state);

    void setLang(const QString& lang);
    // "ru" becomes "en"; anything else becomes "ru".
    void toggle();

Q_SIGNALS:
    void changed();

private:
    LanguageState m_state;
};
