/*
 * Supplies the widgets and settings queries that backup windows are put together from. The
 * builders add path rows, a help panel and the OK and exit buttons to a form and hand the widgets
 * back, so that the window can connect its own actions. The save functions write the jxc_backup
 * table in a transaction, and the last two word the failure messages.
 */
#include "BackupWidgets.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "kit/Buttons.h"
#include "kit/Form.h"
#include "kit/ModalService.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace BackupWidgets {
namespace {

// Folders longer than this are backed up into but not saved as the setting.
constexpr int kLongestSavedFolder = 128;

} // namespace

// The edit and button are created without a parent; adding the row to the form layout gives them
// one. The button is only handed out through the pointer, which must not be null, and the caller
// connects it.
QLineEdit* AddPathRow(QFormLayout* form, const QString& label, const char* editName, const char* buttonName,
                      QPushButton** button)
{
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(editName));
    edit->setMinimumWidth(300);
    row->addWidget(edit, 1);
    *button = AddButton(row, buttonName, QStringLiteral("..."));
    (*button)->setFixedWidth(36);
    form->addRow(label, row);
    return edit;
}

void PickFolder(QWidget* parent, QLineEdit* edit)
{
    const QString dir = GetExistingDirectory(parent, QStringLiteral("选择备份目录"), edit->text().trimmed());
    // A cancelled dialog answers an empty text, and the path typed before then stays.
    if (!dir.isEmpty())
        edit->setText(dir);
}

void PickFile(QWidget* parent, QLineEdit* edit)
{
    const QString file = GetOpenFileName(parent, QStringLiteral("选择恢复文件"), edit->text().trimmed(),
                                         QStringLiteral("备份文件 (*.DAT *.dat);;所有文件 (*)"));
    if (!file.isEmpty())
        edit->setText(file);
}

// Runs from 0 to 100. The bar has no parent yet, so the caller must add it to a layout.
QProgressBar* ProgressBar(const char* name)
{
    auto* bar = new QProgressBar;
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

THelp AddHelp(TForm* form, QBoxLayout* row, int x, int y, int width)
{
    auto* image = new QPushButton(QStringLiteral("?"));
    image->setObjectName(QStringLiteral("Image1"));
    image->setFixedWidth(28);
    image->setFlat(true);
    row->addWidget(image);
    // The panel is a child of the form but in no layout, so it lies over the other widgets at the
    // given position, in the form's coordinates.
    auto* panel = new QWidget(form);
    panel->setObjectName(QStringLiteral("RzPanel_Msg"));
    panel->setAutoFillBackground(true);
    // The selector names the panel itself; a plain style would also reach the label and the button
    // inside it.
    panel->setStyleSheet(QStringLiteral("#RzPanel_Msg { background: #fffbe6; border: 1px solid #d9b800; }"));
    // The text below marks its line breaks with carriage returns, which are turned into the line
    // feeds that a label breaks at.
    auto* col = new QVBoxLayout(panel);
    auto* text = new QLabel(QStringLiteral("          自动进行备份的“时间间隔”是指软件持续运行的时间(即，每次打开\r到第一次关闭)。比如设置为“每隔1小时备份一次”，那么软件打开后开始\r计时，计够一个小时，就会自动备份一次数据。如果中间重新打开软件，\r将会重新从零开始计时。")
                                .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    text->setObjectName(QStringLiteral("lMsg"));
    text->setWordWrap(true);
    col->addWidget(text);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    QPushButton* close = AddButton(closeRow, "btnClose", QStringLiteral("关闭(Esc)"));
    col->addLayout(closeRow);
    panel->setGeometry(x, y, width, 150);
    panel->hide();
    QObject::connect(image, &QPushButton::clicked, panel, [panel] {
        panel->show();
        // Without this, sibling widgets created after the panel would cover it.
        panel->raise();
    });
    QObject::connect(close, &QPushButton::clicked, panel, &QWidget::hide);
    // The condition limits this key to the time the panel shows, since AddOkExitRow binds Escape
    // on a form as well, to the exit button.
    form->Keys().Add(Qt::Key_Escape, [panel] { panel->hide(); }, [panel] { return panel->isVisible(); });
    return {image, panel, close};
}

// Exit is connected here to reject the dialog. OK gets its key but no action, so the caller must
// connect it.
void AddOkExitRow(TForm* form, QBoxLayout* column, QPushButton** ok, QPushButton** exit)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    *ok = AddButton(buttons, "btnOK", QStringLiteral("确定(F5)"));
    *exit = AddButton(buttons, "btnExit", QStringLiteral("退出(Esc)"));
    column->addLayout(buttons);
    QObject::connect(*exit, &QPushButton::clicked, form, &QDialog::reject);
    form->Keys().AddButton(Qt::Key_F5, *ok);
    form->Keys().AddButton(Qt::Key_Escape, *exit);
}

void SaveSettings(bool automatic, int hours, const QString& days, const QString& folder, bool onExit)
{
    TTransaction tx;
    // Clearing the table first leaves exactly one row after the insert. Both statements stand
    // before the commit, so the settings are not lost between them.
    ExecSqlText(QStringLiteral("delete from jxc_backup"));
    // A days text that is no number is saved as 0, which turns the pruning in AutoBackup off. A
    // folder of 128 characters is saved, one of 129 becomes an empty text, and the automatic
    // backup then does nothing.
    ExecSqlText(QStringLiteral("insert into jxc_backup (back_auto,back_exit,back_sj,back_days,back_path) values (?,?,?,?,?)"),
                {automatic ? 1 : 0, onExit ? 1 : 0, hours, days.toInt(),
                 folder.length() <= kLongestSavedFolder ? folder : QString()});
    tx.Commit();
}

void SaveFolderAndExit(const QString& folder, bool onExit)
{
    TTransaction tx;
    // The order must fit both statements: the folder first, then the exit flag.
    const QVariantList values{folder.length() <= kLongestSavedFolder ? folder : QString(), onExit ? 1 : 0};
    // The update keeps the automatic backup, hours and days as they were. Zero changed rows means
    // that no settings exist yet, and the insert then starts them with the automatic backup off
    // and 0 days.
    if (ExecSqlText(QStringLiteral("update jxc_backup set back_path=?,back_exit=?"), values) == 0)
        ExecSqlText(QStringLiteral("insert into jxc_backup (back_auto,back_days,back_path,back_exit) values (0,0,?,?)"), values);
    tx.Commit();
}

QString BackupFailure(const QString& reason) { return QStringLiteral("备份失败！\r\n\r\n") + reason; }

QString RestoreFailure(const QString& reason) { return QStringLiteral("恢复失败，帐套数据未作任何改动。\r\n\r\n") + reason; }

} // namespace BackupWidgets
