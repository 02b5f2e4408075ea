#include "Application.h"
#include "FileListTexts.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // A label shows what clerks typed as typed: taken for a page, a name such
    // as <img src=...> would have Qt read that file itself, a pipe left there
    // holding the program. The program's own links are made pages by ShowOwnLink.
    if (event->type() == QEvent::Polish)
        if (auto* label = qobject_cast<QLabel*>(receiver); label && label->textFormat() == Qt::AutoText)
            label->setTextFormat(Qt::PlainText);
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

bool LoadQtTranslations()
{
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* loaded = new QTranslator(qApp);
    if (!loaded->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    // Installed last, asked first: it answers only the texts Qt's translation leaves out.
    QCoreApplication::installTranslator(new TMissingQtTexts(qApp));
    translator = loaded;
    return true;
}
