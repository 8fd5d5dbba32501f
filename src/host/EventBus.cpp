/*
 * Keeps a list of named listeners and hands each payload to those whose name matches exactly, in
 * the order they registered. send() only queues; deliver() picks the receivers when the bus's
 * event loop reaches the call, so a listener added after send() but before delivery still gets the
 * event. An id ties each Subscription to its list entry, and resetting or destroying the
 * Subscription removes that entry.
 */
#include "src/host/EventBus.h"

#include <QMetaObject>
#include <algorithm>

struct EventBus::Listener {
    quint64 id = 0;
    QString name;
    Handler handler;
    bool active = true;  // cleared on removal, so a delivery already under way skips it
};

EventBus::Subscription::Subscription(Subscription&& other) noexcept
    : m_bus(std::move(other.m_bus)), m_id(std::exchange(other.m_id, 0)) {
    other.m_bus = nullptr;
}

EventBus::Subscription& EventBus::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        m_bus = std::move(other.m_bus);
        other.m_bus = nullptr;
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

EventBus::Subscription::~Subscription() {
    reset();
}

void EventBus::Subscription::reset() {
    if (EventBus* bus = m_bus.data()) {
        bus->remove(m_id);
    }
    m_bus = nullptr;
    m_id = 0;
}

EventBus::EventBus(QObject* parent) : QObject(parent) {}

EventBus::~EventBus() = default;

void EventBus::send(const QString& name, const Json& payload) {
    QMetaObject::invokeMethod(
        this, [this, name, payload] { deliver(name, payload); }, Qt::QueuedConnection);
}

EventBus::Subscription EventBus::listen(const QString& name, Handler handler) {
    // Ids start at 1, so the 0 of an empty subscription matches no listener.
    const quint64 id = m_nextId++;
    m_listeners.push_back(std::make_shared<Listener>(Listener{id, name, std::move(handler)}));
    return Subscription(this, id);
}

void EventBus::remove(quint64 id) {
    const auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                                 [id](const std::shared_ptr<Listener>& l) { return l->id == id; });
    if (it != m_listeners.end()) {
        (*it)->active = false;
        m_listeners.erase(it);
    }
}

void EventBus::deliver(const QString& name, const Json& payload) {
    // Handlers may listen or stop listening while we go: walk a copy, and skip whoever was removed meanwhile.
    std::vector<std::shared_ptr<Listener>> receivers;
    for (const auto& listener : m_listeners) {
        if (listener->name == name) {
            receivers.push_back(listener);
        }
    }
    // The shared pointer keeps the handler alive while it runs, even when it ends its own
    // subscription and so erases its list entry.
    for (const auto& listener : receivers) {
        if (listener->active) {
            listener->handler(payload);
        }
    }
}
