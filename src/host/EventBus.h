#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "src/base/Json.h"

// The event channel between the windows: every event goes to every listener, delivered later (queued),
// never inside send().
class EventBus final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const Json& payload)>;

    // Ends the listening when destroyed (or on reset()). Safe to outlive the bus.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;  // ends this one's listening first
        ~Subscription();
        void reset();
        explicit operator bool() const { return m_bus != nullptr; }

    private:
        friend class EventBus;
        Subscription(EventBus* bus, quint64 id) : m_bus(bus), m_id(id) {}
        // Turns null when the bus is destroyed first.
        QPointer<EventBus> m_bus;
        quint64 m_id = 0;
    };

    explicit EventBus(QObject* parent = nullptr);
    ~EventBus() override;

    // May be called from any thread; listeners are called on the bus's thread.
    void send(const QString& name, const Json& payload);
    [[nodiscard]] Subscription listen(const QString& name, Handler handler);

private:
    struct Listener;
    void remove(quint64 id);
    void deliver(const QString& name, const Json& payload);

    std::vector<std::shared_ptr<Listener>> m_listeners;
    quint64 m_nextId = 1;
};
