#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "src/host/LiveViewServer.h"
#include "ui/projector/LiveViewService.h"

// What the fake servers see of the network and what they were asked to do. The service owns its server and
// makes it only when first switched on, so a test steers and reads the server through this shared record.
struct FakeLiveViewNetwork {
    // The machine's addresses, as the server reports them.
    QStringList addresses{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")};
    // Ports another program holds: listening there reports the port taken.
    std::set<quint16> takenPorts;
    // When set, every listen fails with this reason (no other program involved).
    QString failure;

    // What the servers were asked, in order.
    QList<quint16> listens;
    int closes = 0;
    QStringList keys;
    QByteArray page;
    QByteArray invalidLinkPage;
    QList<QByteArray> broadcasts;
    int serversMade = 0;

    quint16 port = 0;
    int viewers = 0;
    std::function<void(int)> viewerCountHandler;
    std::function<QByteArray()> joinMessageProvider;

    // Viewers come or go; the service hears of it as it would from the real server.
    void setViewers(int count);
    // What a viewer joining now would get first, as the real server chooses it.
    QByteArray firstMessageOfANewViewer() const;
};

class FakeLiveViewServer final : public LiveViewServer {
public:
    explicit FakeLiveViewServer(std::shared_ptr<FakeLiveViewNetwork> network);
    ~FakeLiveViewServer() override;

    ListenOutcome listen(quint16 port) override;
    void close() override;
    quint16 port() const override { return m_network->port; }
    void setAccessKey(const QString& key) override;
    void setPage(const QByteArray& html) override;
    void setInvalidLinkPage(const QByteArray& html) override;
    void broadcast(const QByteArray& message) override;
    int viewerCount() const override { return m_network->viewers; }
    void setViewerCountHandler(std::function<void(int)> handler) override;
    void setJoinMessageProvider(std::function<QByteArray()> provider) override;
    QStringList localAddresses() const override { return m_network->addresses; }
    // The first port from `from` that no other program holds, as the real one looks for it.
    std::optional<quint16> nextFreePort(quint16 from) const override;

private:
    std::shared_ptr<FakeLiveViewNetwork> m_network;
};

// Makes fake servers on `network` for the service.
LiveViewService::ServerFactory fakeLiveViewServers(std::shared_ptr<FakeLiveViewNetwork> network);
