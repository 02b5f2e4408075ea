/*
 * Plays an HTTPS gateway inside the test process. Accept takes each connection, Serve gathers
 * bytes until a request is whole, records it and takes the next step of the script, and Answer
 * carries that step out after its delay. It all runs on Qt signals and timers, so the event loop
 * must be running while a client waits.
 */
#include "ScriptedGateway.h"
#include "GatewayTestCert.h"
#include <QHostAddress>
#include <QObject>
#include <QSsl>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QTimer>
#include <memory>
#include <sys/socket.h>

TScriptedGateway::TScriptedGateway()
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(QSslCertificate(QByteArray(kGatewayTestCert)));
    conf.setPrivateKey(QSslKey(QByteArray(kGatewayTestKey), QSsl::Rsa));
    // Asks the client for no certificate; the client's check of this server is a separate matter.
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);
    server.setSslConfiguration(conf);
    connect(&server, &QSslServer::pendingConnectionAvailable, this, &TScriptedGateway::Accept);
    // With no port given the system picks a free one, so Url has to read it from the server.
    server.listen(QHostAddress::LocalHost);
}

QString TScriptedGateway::Url() const
{
    return QStringLiteral("https://127.0.0.1:%1/pay/gateway").arg(server.serverPort());
}

void TScriptedGateway::Accept()
{
    while (auto* socket = qobject_cast<QSslSocket*>(server.nextPendingConnection())) {
        ++connections;
        // One buffer per connection, shared with the lambda so that it lives as long as the
        // connection's handler.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] { Serve(socket, *buffer); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came before readyRead was connected raise no further signal of their own.
        if (socket->bytesAvailable() > 0)
            Serve(socket, *buffer);
    }
}

void TScriptedGateway::Serve(QSslSocket* socket, QByteArray& buffer)
{
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    const qsizetype at = buffer.toLower().indexOf("content-length:");
    // 15 is the length of "content-length:". Without that header the body counts as empty.
    const qsizetype length = at < 0 ? 0 : buffer.mid(at + 15, buffer.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
    // With the blank line at 100 and a length of 50, the request is whole at 154 bytes; until then
    // the next readyRead continues.
    if (buffer.size() < headEnd + 4 + length)
        return;
    requestBodies << buffer.mid(headEnd + 4, length);
    buffer.clear();
    // Runs after the body is recorded and before the answer is scheduled, so a test can act while
    // its client waits.
    if (onRequest)
        onRequest();
    // A request beyond the script gets an empty HTTP 500.
    const TStep step = script.empty() ? Reply({}, 500) : script.front();
    if (!script.empty())
        script.pop_front();
    // Tied to the socket, so a connection deleted during the delay gets no answer.
    QTimer::singleShot(step.delayMs, socket, [this, socket, step] { Answer(socket, step); });
}

void TScriptedGateway::Answer(QSslSocket* socket, const TStep& step)
{
    if (step.kind == TStep::TKind::Reset) {
        // Lingering switched on with zero seconds makes the close send a reset instead of an
        // orderly end.
        const linger hard{1, 0};
        setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        socket->abort();
        return;
    }
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(step.httpStatus) +
                            (step.httpStatus == 200 ? " OK" : " Internal Server Error") +
                            "\r\nContent-Type: text/xml; charset=UTF-8\r\nContent-Length: " +
                            QByteArray::number(step.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (step.kind == TStep::TKind::CloseMidReply) {
        socket->write(head + step.body.left(step.body.size() / 2));
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    socket->write(head + step.body);
    socket->disconnectFromHost();
}
