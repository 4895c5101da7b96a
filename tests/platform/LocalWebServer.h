// A web server in the test's process. It answers each path with the bytes that the test sets, valid or not.
#pragma once

#include <QHash>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

namespace quillow {

/// A self-signed certificate for the loopback address and its key, made for these tests. They protect nothing.
inline const char kOwnCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBaDCCAQ2gAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAlsb2NhbGhv
c3QwIBcNMjAwMTAxMDAwMDAwWhgPMjEyMDAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM
CWxvY2FsaG9zdDBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABOj+1uw10HQ4n+Hn
s5mlMIHgknTNjWusDTMyCgzw5AQLIoQDuj7E+++uAYECxzUlMfdWJ4mQl1AGhTyn
Fy8K1F+jTjBMMA8GA1UdEwEB/wQFMAMBAf8wGgYDVR0RBBMwEYIJbG9jYWxob3N0
hwR/AAABMB0GA1UdDgQWBBTcsmwhbsm00mSJGGlz1qID+niXNzAKBggqhkjOPQQD
AgNJADBGAiEA1zXk2GIoXvC6+6xvCvOyJusSGteXxj8e8PiKiar3mpECIQDRtDq1
gprda6qnjdNERkUPXMNXrE30TfzS4buyAQJh4w==
-----END CERTIFICATE-----
)";
inline const char kOwnKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgbrwuuUQwziuToJai
lxBPFnV8yeIXRcnF6bBE9I0NVjihRANCAATo/tbsNdB0OJ/h57OZpTCB4JJ0zY1r
rA0zMgoM8OQECyKEA7o+xPvvrgGBAsc1JTH3VieJkJdQBoU8pxcvCtRf
-----END PRIVATE KEY-----
)";

/// Makes the program trust the certificate above while it exists.
class TrustedOwnCertificate {
public:
    TrustedOwnCertificate() {
        QSslConfiguration configuration = before_;
        configuration.addCaCertificate(QSslCertificate(kOwnCertificate));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    ~TrustedOwnCertificate() { QSslConfiguration::setDefaultConfiguration(before_); }
    TrustedOwnCertificate(const TrustedOwnCertificate&) = delete;
    TrustedOwnCertificate& operator=(const TrustedOwnCertificate&) = delete;

private:
    QSslConfiguration before_ = QSslConfiguration::defaultConfiguration();
};

class LocalWebServer {
public:
    enum class Scheme { http, https };
    using Handler = std::function<void(QTcpSocket&)>;

    explicit LocalWebServer(Scheme scheme = Scheme::http)
        : isEncrypted_(scheme == Scheme::https) {
        if (isEncrypted_) {
            auto server = std::make_unique<QSslServer>();
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificate(QSslCertificate(kOwnCertificate));
            configuration.setPrivateKey(QSslKey(kOwnKey, QSsl::Ec));
            server->setSslConfiguration(configuration);
            server_ = std::move(server);
        } else {
            server_ = std::make_unique<QTcpServer>();
        }
        QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] { accept(); });
        server_->listen(QHostAddress::LocalHost);
    }

    /// Sets the complete answer, with its status line. The connection is closed after it.
    void answer(const QByteArray& path, const QByteArray& bytes) {
        handle(path, [bytes](QTcpSocket& socket) {
            socket.write(bytes);
            socket.disconnectFromHost();
        });
    }
    void handle(const QByteArray& path, const Handler& handler) { handlers_.insert(path, handler); }

    [[nodiscard]] QString url(const QByteArray& path) const {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(isEncrypted_ ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(port_ == 0 ? server_->serverPort() : port_)
            .arg(QString::fromLatin1(path));
    }
    [[nodiscard]] int requestCount() const { return requestCount_; }
    [[nodiscard]] const QByteArray& lastRequest() const { return lastRequest_; }

    /// Closes the port. url() still returns its address.
    void close() {
        port_ = server_->serverPort();
        server_->close();
    }

private:
    void accept() {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(*socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            if (socket->bytesAvailable() > 0) read(*socket);
        }
    }

    void read(QTcpSocket& socket) {
        const QByteArray request = socket.peek(1 << 16);
        if (!request.contains("\r\n\r\n")) return;
        socket.readAll();
        lastRequest_ = request;
        ++requestCount_;
        if (const Handler handler = handlers_.value(request.split(' ').value(1))) handler(socket);
    }

    bool isEncrypted_;
    std::unique_ptr<QTcpServer> server_;
    quint16 port_ = 0;
    QHash<QByteArray, Handler> handlers_;
    int requestCount_ = 0;
    QByteArray lastRequest_;
};

/// An answer with a Content-Length header.
inline QByteArray httpAnswer(const QByteArray& status, const QByteArray& body, const QByteArray& headers = {}) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" +
           body;
}
inline QByteArray redirectTo(const QString& url) {
    return httpAnswer("302 Found", "moved", "Location: " + url.toLatin1() + "\r\n");
}

} // namespace quillow
