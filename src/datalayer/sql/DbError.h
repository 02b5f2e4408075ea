#pragma once
#include <QByteArray>
#include <QString>
#include <exception>

// The one exception type of the data layer; its text is what the application's
// exception handler shows.
class EDbError : public std::exception {
public:
    explicit EDbError(QString message) : msg(std::move(message)), utf8(msg.toUtf8()) {}
    const QString& Message() const { return msg; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    QString msg;
    QByteArray utf8;
};
