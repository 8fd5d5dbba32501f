#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "ui/core/Json.h"

// The event channel between the windows: every event goes to every listener, delivered later (queued),
// never inside send().
class EventBus final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const Json& payload)>;

    // Ends the listening when destroyed (or on reset()).
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&&) noexcept = default;
        ~Subscription();
        void reset();
        explicit operator bool() const { return m_bus != nullptr; }

    private:
        friend class EventBus;
        Subscription(EventBus* bus, quint64 id) : m_bus(bus), m_id(id) {}
        struct Detach {
            void operator()(EventBus*) const {}
        };
        // Non-owning; a QPointer-like check happens through the bus's own registry.
        EventBus* m_bus = nullptr;
        quint64 m_id = 0;
    };

    explicit EventBus(QObject* parent = nullptr);
    ~EventBus() override;

    void send(const QString& name, const Json& payload);
    [[nodiscard]] Subscription listen(const QString& name, Handler handler);

private:
    struct Listener;
    void remove(quint64 id);
    void deliver(const QString& name, const Json& payload);

    std::vector<std::shared_ptr<Listener>> m_listeners;
    quint64 m_nextId = 1;
};
