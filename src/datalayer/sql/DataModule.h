#pragma once
#include "Connection.h"
#include "Query.h"
#include <QObject>
#include <functional>
#include <map>
#include <memory>

// The kind of workbook read into XLSConn for an import, told by the file's content.
enum class TExcelReader { None, Xls, Xlsx };

// The process-wide data module: the connections and every named shared query.
class TF_DataModule : public QObject {
public:
    // Fills the freshly opened in-memory XLSConn with the first sheet of a
    // workbook and returns its kind; throws EDbError when the file is unreadable.
    using TExcelLoader = std::function<TExcelReader(TConnection& xlsConn, const QString& path)>;

    explicit TF_DataModule(QObject* parent = nullptr); // opens the default account set
    ~TF_DataModule() override;

    TConnection ADOConn{QStringLiteral("ADOConn")};
    TConnection ADOConnZT{QStringLiteral("ADOConnZT")};
    TConnection XLSConn{QStringLiteral("XLSConn")};

    // A named query ("QueryTmp", "Q_Jhsp", ...), created on first use with its design SQL.
    TQuery& Q(const QString& name);
    static const QStringList& QueryNames();
    static QString DesignSql(const QString& name);

    // The kind of the workbook OpenExcelFile read last and its path.
    TExcelReader ExcelReader() const { return excelReader; }
    const QString& ExcelPath() const { return excelPath; }
    // Installed by the spreadsheet reader (src/sheet) at start.
    static void SetExcelLoader(TExcelLoader loader);
    // Opens XLSConn in memory and loads the workbook into it; when that fails
    // XLSConn is left closed, holding nothing, and the error propagates.
    void LoadExcelFile(const QString& path);

    // Closes every connection (the program ends without unwinding).
    void CloseConnections();

    // The application's handler of every exception that reaches the event loop.
    void ApplicationEvents1Exception(const QString& message);

private:
    TConnection& ConnectionOf(const QString& queryName);

    std::map<QString, std::unique_ptr<TQuery>> queries;
    TExcelReader excelReader = TExcelReader::None;
    QString excelPath;
};

extern TF_DataModule* F_DataModule;

// Shows a failure as the program's exception handler does: as it is (file
// names here tell case apart), and a failure naming the default account set's
// file ends the program.
void HandleAppException(const QString& message);
// Tells the operator of the logs a program kept beside the set when it found
// the set replaced at its end (DbFileCheck.h, KeptLogsText).
void TellOfKeptLogs(const QString& setPath);
// What "end the application" does; tests replace it.
void SetAppTerminator(std::function<void()> terminator);
