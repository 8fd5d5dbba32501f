#pragma once

#include <memory>

#include "src/host/LiveViewServer.h"

// The live view's server on Qt HTTP Server and Qt WebSockets, on the thread that makes it (the interface
// thread: the page is one small file and the channel sends a few kilobytes a second to each viewer).
class LiveViewHttpServer final : public LiveViewServer {
public:
    explicit LiveViewHttpServer(Limits limits = {});
    ~LiveViewHttpServer() override;

    ListenOutcome listen(quint16 port) override;
    void close() override;
    quint16 port() const override;
    void setAccessKey(const QString& key) override;
    void setPage(const QByteArray& html) override;
    void setInvalidLinkPage(const QByteArray& html) override;
    void broadcast(const QByteArray& message) override;
    int viewerCount() const override;
    void setViewerCountHandler(std::function<void(int)> handler) override;
    void setJoinMessageProvider(std::function<QByteArray()> provider) override;
    QStringList localAddresses() const override;
    std::optional<quint16> nextFreePort(quint16 from) const override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};
