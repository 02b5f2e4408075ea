/*
 * Sends the program's modal dialogs through one replaceable service. ExecModal and the file,
 * printer and colour functions ask Service() at each call, which gives the installed service or,
 * once the end has begun, one that cancels everything without waiting. File requests first get a
 * starting path, and a successful choice moves the remembered folder for the next request. The
 * last functions propose a file name for an export and report where its files went.
 */
#include "ModalService.h"
#include "FileListTexts.h"
#include "MessageService.h"
#include "OpenLoops.h"
#include "datalayer/sql/Prompt.h"
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringView>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <memory>

// The caller owns the dialog; with a null parent nothing else would delete it.
QFileDialog* MakeFileDialog(const TFileRequest& r, QWidget* parent)
{
    // A path naming a file opens its folder with that name proposed.
    const QFileInfo start(r.dir);
    // A path that does not exist is not a folder either, so "D:/out/a.xlsx" opens D:/out and
    // proposes a.xlsx whether or not the file is there.
    const bool proposesFile = !r.dir.isEmpty() && !start.isDir();
    auto* dialog = new QFileDialog(parent, r.caption, proposesFile ? start.absolutePath() : r.dir, r.filter);
    if (proposesFile)
        dialog->selectFile(start.fileName());
    // The proxy model works only in Qt's own dialog, not in the platform's.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new TFileListTexts(dialog));
    switch (r.kind) {
    case TFileRequest::TKind::Open:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case TFileRequest::TKind::Save:
        // The file mode stays at its default, which accepts a name that does not exist yet;
        // ExistingFile would refuse it.
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        break;
    case TFileRequest::TKind::Directory:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    return dialog;
}

namespace {

// The dialogs the Qt service shows itself, beside those ExecModal shows.
int ExecOpen(QDialog& dialog)
{
    const TOpenLoop open(dialog);
    return dialog.exec();
}

class TQtModalService : public IModalService {
public:
    // ExecModal already holds a TOpenLoop around this call, so unlike the dialogs below it needs
    // no ExecOpen.
    int Exec(QDialog& dialog) override { return dialog.exec(); }

    QString FileName(const TFileRequest& r, QWidget* parent) override
    {
        // Deleted on return; otherwise each request would leave a dialog behind until its parent
        // is destroyed.
        const std::unique_ptr<QFileDialog> dialog(MakeFileDialog(r, parent));
        if (ExecOpen(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return {};
        return dialog->selectedFiles().constFirst();
    }

    bool SetupPrinter(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        return ExecOpen(dialog) == QDialog::Accepted;
    }

    QColor Color(const QColor& initial, const QString& title, QWidget* parent) override
    {
        QColorDialog dialog(initial, parent);
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        return ExecOpen(dialog) == QDialog::Accepted ? dialog.selectedColor() : QColor();
    }
};

// Nobody answers once the program ends by its session: every dialog is
// cancelled as Esc would, and what a message box says goes to the error output.
class TNobodyAnswers : public IModalService {
public:
    // Returns without showing the box, so no button counts as clicked; TMessageBoxPrompt::Question
    // then takes the escape button, which is Cancel when offered and No otherwise.
    int Exec(QDialog& dialog) override
    {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            WriteErrorOutput(box->windowTitle() + QStringLiteral("：") + box->text());
        return QDialog::Rejected;
    }
    QString FileName(const TFileRequest&, QWidget*) override { return {}; }
    bool SetupPrinter(QPrinter&, QWidget*) override { return false; }
    QColor Color(const QColor&, const QString&, QWidget*) override { return {}; }
};

TQtModalService qtService;
TNobodyAnswers nobody;
IModalService* current = &qtService;

// Checked at every call, so the change takes effect at the next dialog and overrides an installed
// service too.
IModalService& Service() { return TheEndHasBegun() ? nobody : *current; }

} // namespace

// The service is not owned and must outlive its installation; null brings back the Qt dialogs.
void SetModalService(IModalService* service) { current = service ? service : &qtService; }
// Gives the installed service even after the end has begun, so whoever saves it to restore later
// never saves the cancelling one.
IModalService& CurrentModalService() { return *current; }

int ExecModal(QDialog& dialog)
{
    const TOpenLoop open(dialog);
    return Service().Exec(dialog);
}

namespace {

// Shared by the open, save and folder dialogs, and kept only while the program runs.
QString lastFolder;

QString StartFolder()
{
    // Checked again each time, since the folder may have been deleted or its drive removed.
    return !lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()
               ? lastFolder
               : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Where a file dialog opens: the path given, else the folder last used, else
// the user's documents folder (never the folder the program was started
// from); a bare file name is proposed in that folder.
QString StartPath(const QString& dir)
{
    if (dir.isEmpty())
        return StartFolder();
    // A bare "a.xlsx" becomes a full path in the start folder, which MakeFileDialog splits again
    // into folder and proposed name.
    return QFileInfo(dir).isRelative() ? QDir(StartFolder()).filePath(dir) : dir;
}

QString AskFile(TFileRequest request, QWidget* parent)
{
    request.dir = StartPath(request.dir);
    const QString chosen = Service().FileName(request, parent);
    // A cancelled dialog keeps the old folder. A chosen directory is remembered itself, a chosen
    // file by the folder that holds it.
    if (!chosen.isEmpty())
        lastFolder = request.kind == TFileRequest::TKind::Directory ? chosen : QFileInfo(chosen).absolutePath();
    return chosen;
}

} // namespace

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return AskFile({TFileRequest::TKind::Open, caption, dir, filter}, parent);
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return AskFile({TFileRequest::TKind::Save, caption, dir, filter}, parent);
}

QString GetExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return AskFile({TFileRequest::TKind::Directory, caption, dir, {}}, parent);
}

QString DefaultFileName(const QString& name, const QString& suffix)
{
    QString safe = name.trimmed();
    // Replaces control characters and those Windows forbids in file names: " A/B:1 " with suffix
    // "xlsx" gives "A_B_1.xlsx".
    for (QChar& c : safe)
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    // An empty name stays empty instead of becoming a lone ".xlsx"; the file dialog then opens its
    // folder with nothing proposed.
    return safe.isEmpty() ? QString() : safe + u'.' + suffix;
}

bool ExecPrinterDialog(QPrinter& printer, QWidget* parent) { return Service().SetupPrinter(printer, parent); }

QColor GetColor(const QColor& initial, QWidget* parent, const QString& title)
{
    return Service().Color(initial, title, parent);
}

void ShowExported(const QStringList& files)
{
    if (files.isEmpty())
        return;
    if (files.size() == 1) {
        ShowMsg(QStringLiteral("导出成功，文件已保存到：\n") + QDir::toNativeSeparators(files.first()));
        return;
    }
    // Only the first file's folder is named, so the files of one call must all lie in the same
    // folder.
    ShowMsg(QStringLiteral("导出成功，%1 个文件已保存到：\n").arg(files.size())
            + QDir::toNativeSeparators(QFileInfo(files.first()).absolutePath()));
}
