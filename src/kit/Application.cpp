#include "Application.h"
#include "datalayer/DataModule.h"
#include "datalayer/DbError.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportException(std::current_exception());
    }
    return false;
}

void ReportException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EDbError& e) {
        HandleAppException(e.Message());
    } catch (const std::exception& e) {
        HandleAppException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        HandleAppException(QStringLiteral("unknown error"));
    }
}
