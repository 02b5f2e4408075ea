#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslServer>
#include <QSslSocket>
#include <QString>
#include <deque>
#include <functional>

// An HTTPS gateway of the test's own on 127.0.0.1: it answers each request it
// receives whole with the next step of its script and records what it got.
class TScriptedGateway : public QObject {
public:
    struct TStep {
        enum class TKind { Reply, CloseMidReply, Reset } kind = TKind::Reply;
        int httpStatus = 200;
        QByteArray body;
        int delayMs = 0;
    };
    static TStep Reply(const QByteArray& body, int httpStatus = 200, int delayMs = 0)
    {
        return {TStep::TKind::Reply, httpStatus, body, delayMs};
    }
    // Sends the head with the full length and the first half of the body, then closes.
    static TStep CloseMidReply(const QByteArray& body) { return {TStep::TKind::CloseMidReply, 200, body, 0}; }
    // Drops the connection with a TCP reset once the request has arrived.
    static TStep Reset() { return {TStep::TKind::Reset, 0, {}, 0}; }

    TScriptedGateway();
    QString Url() const;
    void Script(std::initializer_list<TStep> steps) { script.assign(steps); }

    QList<QByteArray> requestBodies; // each request's body as received
    std::function<void()> onRequest;  // runs as each request arrives
    int connections = 0;

private:
    void Accept();
    void Serve(QSslSocket* socket, QByteArray& buffer);
    void Answer(QSslSocket* socket, const TStep& step);

    QSslServer server;
    std::deque<TStep> script;
};
