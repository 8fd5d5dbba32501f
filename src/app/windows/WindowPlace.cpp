/*
 * Restores a window's geometry from base64 text in the local storage, then filters the window's
 * events and stores the text again when it has changed. As a child of the window, the object is
 * deleted together with it.
 */
#include "src/app/windows/WindowPlace.h"

#include <QEvent>
#include <QWidget>

#include "src/host/LocalStorage.h"

WindowPlace::WindowPlace(QWidget& window, LocalStorage& storage, const QString& name)
    : QObject(&window),
      m_window(window),
      m_storage(storage),
      m_key(QStringLiteral("blindclock-window-") + name) {
    if (const std::optional<QString> kept = m_storage.getItem(m_key)) {
        m_restored = m_window.restoreGeometry(QByteArray::fromBase64(kept->toLatin1()));
    }
    m_window.installEventFilter(this);
}

bool WindowPlace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                 event->type() == QEvent::WindowStateChange)) {
        // The storage gathers a drag's many moves into one write of the file.
        const QString place = QString::fromLatin1(m_window.saveGeometry().toBase64());
        // Events that leave the saved geometry as it was cause no write.
        if (m_storage.getItem(m_key) != place) {
            m_storage.setItem(m_key, place);
        }
    }
    // The event is only observed: returning true would keep it from the window.
    return false;
}
