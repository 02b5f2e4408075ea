#pragma once
#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QFormLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class QBoxLayout;
class TForm;

// The pieces the backup and restore windows share.
namespace BackupWidgets {

// A path row of a form: the edit tPath (or its name) and its "..." button btnBack (or its name).
QLineEdit* AddPathRow(QFormLayout* form, const QString& label, const char* editName, const char* buttonName,
                      QPushButton** button);
// The folder picker "选择备份目录" into an edit; a cancelled picker leaves the edit as it was.
void PickFolder(QWidget* parent, QLineEdit* edit);
// The open-file dialog without filter into an edit.
void PickFile(QWidget* parent, QLineEdit* edit);
QProgressBar* ProgressBar(const char* name = "progressBar");
// The help on the automatic backup's interval: the picture button Image1 added
// to a row, which shows the panel RzPanel_Msg (hidden, at the given place)
// with its button btnClose; Esc hides the panel while it shows.
struct THelp {
    QPushButton* image;
    QWidget* panel;
    QPushButton* close;
};
THelp AddHelp(TForm* form, QBoxLayout* row, int x, int y, int width);
// The row "确定(F5)" btnOK and "退出(Esc)" btnExit at the foot of a column, with their keys.
void AddOkExitRow(TForm* form, QBoxLayout* column, QPushButton** ok, QPushButton** exit);

// Saves the whole backup settings row (the backup window).
void SaveSettings(bool automatic, int hours, const QString& days, const QString& folder, bool onExit);
// Saves only the folder and the backup on exit, keeping the other settings (the wizard's backup window).
void SaveFolderAndExit(const QString& folder, bool onExit);

// What the operator is told of a failed copy.
QString BackupFailure(const QString& reason);
QString RestoreFailure(const QString& reason);

} // namespace BackupWidgets
