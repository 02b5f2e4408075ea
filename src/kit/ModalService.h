#pragma once
#include <QColor>
#include <QDialog>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QWidget>

class QDialog;
class QFileDialog;
class QPrinter;
class QWidget;

// What a file dialog asks for.
struct TFileRequest {
    enum class TKind { Open, Save, Directory };
    TKind kind = TKind::Open;
    QString caption;
    QString dir;
    QString filter;
};

// Every modal showing of a window or dialog, and every file, printer and colour
// dialog, goes through the current modal service: the program installs the Qt
// one, tests install a script (ModalScript.h) that answers without an event loop.
class IModalService {
public:
    virtual ~IModalService() = default;
    virtual int Exec(QDialog& dialog) = 0;
    // The chosen path, empty when cancelled.
    virtual QString FileName(const TFileRequest& request, QWidget* parent) = 0;
    // True when the user confirmed the printer settings.
    virtual bool SetupPrinter(QPrinter& printer, QWidget* parent) = 0;
    // The chosen colour, invalid when cancelled.
    virtual QColor Color(const QColor& initial, const QString& title, QWidget* parent) = 0;
};

// The file dialog the Qt service shows: Qt's own, its file list in the
// program's words (TFileListTexts), set up for the request.
QFileDialog* MakeFileDialog(const TFileRequest& request, QWidget* parent);

void SetModalService(IModalService* service); // nullptr restores the Qt service
IModalService& CurrentModalService();
// Once the program ends by its session (TheEndHasBegun, OpenLoops.h) nobody
// answers, whatever service is installed: every dialog returns at once as
// cancelled (Esc), every file, printer and colour dialog as cancelled, and a
// message box's text goes to the error output instead of the screen.

// Shows a dialog modally, as an open loop (OpenLoops.h); returns its result
// (QDialog::Accepted / Rejected or the done() code).
int ExecModal(QDialog& dialog);
// The file dialogs open where `dir` says (a bare file name is proposed in the
// folder below), else in the folder last used, else in the user's documents folder.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir = {}, const QString& filter = {});
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir = {}, const QString& filter = {});
QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir = {});
// A default file name for a dialog: the name (a document number, a list's
// title) with characters a file name cannot hold replaced, and the suffix.
QString DefaultFileName(const QString& name, const QString& suffix);
bool ExecPrinterDialog(QPrinter& printer, QWidget* parent);
QColor GetColor(const QColor& initial, QWidget* parent, const QString& title = {});
// Tells the operator where an export wrote its file(s), so it never ends silently.
void ShowExported(const QStringList& files);
