/*
 * Loads the gateway settings, posts one request over TLS and reports how far it got. PostToGateway
 * runs a THttpsPost, which the socket's and the timer's signals drive from a nested event loop:
 * the finished handshake sends the request, arriving bytes are parsed until the reply is whole,
 * and Finish or Fail stores the result and leaves the loop. The sent flag divides the failures:
 * before it is set nothing has gone out and the result is NotSent, afterwards it is Unknown
 * because the gateway may have acted.
 */
#include "GatewayTransport.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/HomeIni.h"
#include "datalayer/sql/Comm.h"
#include "kit/OpenLoops.h"
#include <QAbstractSocket>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLatin1String>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

TGatewaySettings LoadGatewaySettings()
{
    const THomeIni ini(AppPaths::File(QStringLiteral("jxc.ini")), HomeFiles::kSettingsFile);
    TGatewaySettings s;
    s.url = QUrl(ini.Value(QStringLiteral("payment/gateway"), Comm::Param_cs_wxurl).toString().trimmed());
    s.caFile = ini.Value(QStringLiteral("payment/cafile"), Comm::Param_cs_wxca).toString().trimmed();
    return s;
}

QString GatewaySettingsProblem(const TGatewaySettings& s)
{
    const QString where = QStringLiteral("\r\n\r\n请系统管理员在“系统设置”的“微信支付宝参数”页中填写“支付网关地址”"
                                         "（形如 https://网关主机/pay/gateway）。");
    if (s.url.isEmpty())
        return QStringLiteral("没有设置支付网关地址，不能收款。") + where;
    if (s.url.scheme() != QLatin1String("https") || s.url.host().isEmpty())
        return QStringLiteral("支付网关地址无效：") + s.url.toString() + where;
    return QString();
}

namespace {
// Decodes a chunked body; nothing until the last (empty) chunk has arrived.
std::optional<QByteArray> Dechunk(const QByteArray& raw)
{
    // Traced on "5\r\nhello\r\n0\r\n\r\n": the size line ends at 1, the five bytes start at 3, and
    // pos moves to 1 + 2 + 5 + 2 = 10, where the zero chunk ends the body.
    QByteArray body;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype eol = raw.indexOf("\r\n", pos);
        if (eol < 0)
            return std::nullopt;
        bool ok = false;
        // The size is hexadecimal, and whatever follows a ";" on its line is an extension that is
        // ignored.
        const qint64 size = raw.mid(pos, eol - pos).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return std::nullopt;
        // Trailer lines after the zero chunk are neither awaited nor read.
        if (size == 0)
            return body;
        if (raw.size() < eol + 2 + size + 2)
            return std::nullopt;
        body += raw.mid(eol + 2, size);
        pos = eol + 2 + size + 2;
    }
}

QByteArray HeaderValue(const QList<QByteArray>& lines, const QByteArray& name)
{
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        // The first header of that name wins. Trimming the value also removes the "\r" left by
        // splitting the head at "\n" alone. A missing header and an empty one both give an empty
        // result.
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return QByteArray();
}
} // namespace

std::optional<THttpReply> ParseHttpReply(const QByteArray& raw, bool closed)
{
    // An empty result means either "not whole yet" or "malformed", and callers cannot tell which.
    // A malformed reply therefore keeps the exchange waiting until the peer closes or the time-out
    // strikes, and then ends as Unknown.
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = raw.left(headEnd).split('\n');
    // "HTTP/1.1 404 Not Found" yields status 404, and the remaining words are joined again into
    // the reason "Not Found".
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    if (statusLine.size() < 2 || !statusLine.first().startsWith("HTTP/1."))
        return std::nullopt;
    THttpReply reply;
    bool ok = false;
    reply.status = statusLine.at(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    reply.reason = QString::fromLatin1(statusLine.mid(2).join(' '));
    const QByteArray rest = raw.mid(headEnd + 4);
    // Chunked encoding is tested first, so a Content-Length sent beside it is ignored.
    if (HeaderValue(lines, "Transfer-Encoding").toLower().contains("chunked")) {
        const auto body = Dechunk(rest);
        if (!body)
            return std::nullopt;
        reply.body = *body;
        return reply;
    }
    const QByteArray length = HeaderValue(lines, "Content-Length");
    if (!length.isEmpty()) {
        const qint64 n = length.toLongLong(&ok);
        if (!ok || n < 0 || rest.size() < n)
            return std::nullopt;
        reply.body = rest.left(n);
        return reply;
    }
    // With neither chunks nor a length, only the close marks the end of the body; until then more
    // may follow.
    if (!closed)
        return std::nullopt;
    reply.body = rest;
    return reply;
}

namespace {
// The cashier reads the reason in Chinese; Qt's own text follows for whoever mends it.
QString SocketErrorText(QAbstractSocket::SocketError error, const QString& detail)
{
    QString text;
    switch (error) {
    case QAbstractSocket::SocketTimeoutError:
        text = QStringLiteral("连接超时");
        break;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInvalidUserDataError:
        text = QStringLiteral("证书无效");
        break;
    case QAbstractSocket::SslInternalError:
        text = QStringLiteral("加密连接失败");
        break;
    case QAbstractSocket::RemoteHostClosedError:
        text = QStringLiteral("连接被网关关闭");
        break;
    case QAbstractSocket::HostNotFoundError:
        text = QStringLiteral("无法连接支付网关：找不到网关主机");
        break;
    case QAbstractSocket::ConnectionRefusedError:
        text = QStringLiteral("无法连接支付网关：连接被拒绝");
        break;
    default:
        text = QStringLiteral("无法连接支付网关");
        break;
    }
    return detail.isEmpty() ? text : text + QStringLiteral("（") + detail + QStringLiteral("）");
}

// Swallows the user's input while the exchange waits: a key pressed meanwhile
// (an impatient second F5) must not be replayed once the reply is in.
class TInputSwallower : public QObject {
public:
    // A filter on the application object sees events before their receivers do. Tying it to this
    // object's lifetime makes sure input works again however the wait ends.
    TInputSwallower() { QCoreApplication::instance()->installEventFilter(this); }
    ~TInputSwallower() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        // Everything else, such as paint and timer events, still passes, so the window keeps
        // drawing during the wait.
        default:
            return false;
        }
    }
};

// A plain socket rather than QNetworkAccessManager: Qt's HTTP stack silently
// resends a request whose connection drops before the reply (seen with Qt 6.4,
// POST included), which for a payment could charge the customer twice.
class THttpsPost {
public:
    // Both arguments are kept by reference and must outlive Run().
    THttpsPost(const TGatewaySettings& settings, const QByteArray& body) : settings(settings), body(body) {}

    TTransportResult Run()
    {
        if (const QString problem = GatewaySettingsProblem(settings); !problem.isEmpty())
            return {TDelivery::NotSent, {}, problem};
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        if (!settings.caFile.isEmpty()) {
            const QList<QSslCertificate> extra = QSslCertificate::fromPath(settings.caFile);
            // A CA file that is named but yields no certificate stops the exchange before
            // connecting, rather than going on with the system's certificates alone.
            if (extra.isEmpty())
                return {TDelivery::NotSent, {}, QStringLiteral("无法读取CA证书文件：") + settings.caFile};
            // Naming CA certificates ends the on-demand use of the system store, so name both.
            conf.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
        }
        // A certificate that fails verification ends the handshake, so encrypted is not emitted,
        // the request is not written, and the result is NotSent.
        conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
        socket.setSslConfiguration(conf);

        QObject::connect(&socket, &QSslSocket::encrypted, [this] { SendRequest(); });
        QObject::connect(&socket, &QSslSocket::readyRead, [this] { ReadSome(); });
        // A close by the peer can arrive as an error, as a disconnect or as both, so both signals
        // lead to PeerClosed and the first one decides.
        QObject::connect(&socket, &QSslSocket::disconnected, [this] { PeerClosed(QString()); });
        QObject::connect(&socket, &QSslSocket::errorOccurred, [this] {
            PeerClosed(SocketErrorText(socket.error(), socket.errorString()));
        });
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] { TimedOut(); });

        // This one time-out covers the host lookup, the connection and the TLS handshake together.
        timer.start(settings.connectTimeoutMs);
        socket.connectToHostEncrypted(settings.url.host(), quint16(settings.url.port(443)));
        // A failure reported during the connect call has already called quit(), which does nothing
        // to a loop not yet running; entering it then would wait for a quit that has passed.
        if (!done) {
            TInputSwallower swallower;
            ExecWait(loop);
        }
        // The loop was left before an answer (the program ends by its session):
        // a request sent may have been charged.
        if (!done)
            Fail(sent ? TDelivery::Unknown : TDelivery::NotSent, QStringLiteral("程序退出，未等到网关回复"));
        return result;
    }

private:
    void SendRequest()
    {
        QByteArray path = settings.url.path(QUrl::FullyEncoded).toUtf8();
        // The request line needs a path, so an address with only a host asks for "/".
        if (path.isEmpty())
            path = "/";
        if (settings.url.hasQuery())
            path += '?' + settings.url.query(QUrl::FullyEncoded).toUtf8();
        QByteArray host = settings.url.host(QUrl::FullyEncoded).toUtf8();
        // port() is -1 when the address names none, and then the Host header carries the host
        // alone.
        if (settings.url.port() > 0)
            host += ':' + QByteArray::number(settings.url.port());
        const QByteArray head = "POST " + path + " HTTP/1.1\r\nHost: " + host +
                                "\r\nContent-Type: text/xml; charset=UTF-8\r\nContent-Length: " +
                                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
        // Set before the write: from here on some bytes may have reached the gateway, so every
        // later failure must count as Unknown.
        sent = true;
        socket.write(head + body);
        timer.start(settings.readTimeoutMs);
    }

    void ReadSome()
    {
        raw += socket.readAll();
        // Each arrival restarts the time-out, so it limits the silence between two pieces, not the
        // length of the whole reply.
        timer.start(settings.readTimeoutMs);
        if (const auto reply = ParseHttpReply(raw, false))
            Finish(*reply);
    }

    void PeerClosed(const QString& error)
    {
        if (done)
            return;
        // Fetch what is still buffered before judging; the abort in Stop would discard it.
        raw += socket.readAll();
        if (!sent)
            return Fail(TDelivery::NotSent, error.isEmpty() ? QStringLiteral("连接被网关关闭") : error);
        // The close completes a body of no declared length. One shorter than its Content-Length,
        // or missing its last chunk, is still incomplete and falls through to Unknown.
        if (const auto reply = ParseHttpReply(raw, true))
            return Finish(*reply);
        Fail(TDelivery::Unknown, raw.isEmpty() ? (error.isEmpty() ? QStringLiteral("连接被网关关闭") : error)
                                               : QStringLiteral("网关回复不完整"));
    }

    void TimedOut()
    {
        if (sent)
            Fail(TDelivery::Unknown, QStringLiteral("读取网关回复超时"));
        else
            Fail(TDelivery::NotSent, QStringLiteral("连接网关超时"));
    }

    void Finish(const THttpReply& reply)
    {
        // An error status such as 500 is Unknown although the reply is whole, since it does not
        // show whether the gateway acted first. A redirect such as 302 lands here too and is not
        // followed.
        if (reply.status / 100 == 2)
            result = {TDelivery::Answered, reply.body, QString()};
        else
            result = {TDelivery::Unknown, {},
                      QStringLiteral("网关返回错误（HTTP %1 %2）").arg(reply.status).arg(reply.reason)};
        Stop();
    }

    void Fail(TDelivery delivery, const QString& error)
    {
        result = {delivery, {}, error};
        Stop();
    }

    void Stop()
    {
        done = true;
        timer.stop();
        // This is QObject's disconnect: it drops the signal connections, not the network link. It
        // must precede abort(), whose own signals would otherwise call back into PeerClosed.
        socket.disconnect();
        socket.abort();
        loop.quit();
    }

    const TGatewaySettings& settings;
    const QByteArray& body;
    QSslSocket socket;
    QTimer timer;
    QEventLoop loop;
    QByteArray raw;
    bool sent = false;
    bool done = false;
    TTransportResult result;
};
} // namespace

TTransportResult PostToGateway(const TGatewaySettings& settings, const QByteArray& body)
{
    // A new object for each call means that no socket, buffer or flag carries over from an earlier
    // exchange.
    return THttpsPost(settings, body).Run();
}
