/*
 * Keeps the interface language and emits changed() only when it differs: setLang() and toggle()
 * both go through replaceState(), which ignores an equal state.
 */
#include "ui/i18n/LanguageStore.h"

#include <utility>

void LanguageStore::replaceState(LanguageState state) {
    if (state == m_state) {
        return;
    }
    m_state = std::move(state);
    Q_EMIT changed();
}

void LanguageStore::setLang(const QString& lang) {
    replaceState(LanguageState{lang});
}

void LanguageStore::toggle() {
    setLang(m_state.lang == QLatin1String("ru") ? QStringLiteral("en") : QStringLiteral("ru"));
}
