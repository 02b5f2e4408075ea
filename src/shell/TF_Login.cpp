/*
 * Logs an operator in to one of the account sets and records both in Comm for the rest of the
 * program. FormActivate lists the sets from the catalog, setAdminValue opens the chosen set and
 * lists its operators, and btnOKClick checks the password and writes the login in one transaction.
 * Accepting and rejecting both end in done(), where closeFlag decides whether the program goes on
 * or ends: it must be "1" by then for the program to continue.
 */
#include "TF_Login.h"
#include "kit/Skins.h"
#include "PasswordHash.h"
#include "ShellExit.h"
#include "ShellWidgets.h"
#include "TF_MainForm.h"
#include "TF_Skin.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/Product.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/rules/SysParams.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/upgrade/Upgrade.h"
#include "kit/Buttons.h"
#include "kit/KeyedCombo.h"
#include "kit/WindowRegistry.h"
#include <QAbstractSocket>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TF_Login::TF_Login(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Login"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 12);
    outer->addWidget(ShellBanner(QStringLiteral("操作员登录")));

    auto* form = new QFormLayout;
    form->setContentsMargins(40, 16, 40, 4);
    form->setVerticalSpacing(10);
    comZt = new QComboBox;
    comZt->setObjectName(QStringLiteral("comZt"));
    comAdmin = new QComboBox;
    comAdmin->setObjectName(QStringLiteral("comAdmin"));
    tpwd = new QLineEdit;
    tpwd->setObjectName(QStringLiteral("tpwd"));
    tpwd->setEchoMode(QLineEdit::Password);
    lMsg = new QLabel(QStringLiteral("初始密码为空"));
    lMsg->setObjectName(QStringLiteral("lMsg"));
    MarkAsWarning(*lMsg);
    for (QWidget* w : {static_cast<QWidget*>(comZt), static_cast<QWidget*>(comAdmin), static_cast<QWidget*>(tpwd)})
        w->setMinimumWidth(240);
    form->addRow(QStringLiteral("帐套名称："), comZt);
    form->addRow(QStringLiteral("用户名称："), comAdmin);
    form->addRow(QStringLiteral("用户密码："), tpwd);
    form->addRow(QString(), lMsg);
    outer->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = AddButton(buttons, "btnOK", QStringLiteral("确定(F5)"));
    btnOK->setDefault(true);
    btnCancel = AddButton(buttons, "btnCancel", QStringLiteral("取消(Esc)"));
    buttons->addSpacing(40);
    outer->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    // While FormActivate fills the list, each index change would open a database; fillingFlag
    // holds that back until the one explicit setAdminValue call.
    connect(comZt, &QComboBox::currentIndexChanged, this, [this] {
        if (fillingFlag != QLatin1String("1"))
            setAdminValue();
    });
    connect(comAdmin, &QComboBox::currentIndexChanged, this, [this] { setPwd(); });
    // Enter and F5 log in from anywhere in the window.
    for (const Qt::Key key : {Qt::Key_F5, Qt::Key_Return, Qt::Key_Enter})
        Keys().AddButton(key, btnOK);
    Keys().Add(Qt::Key_Escape, [this] { btnCancelClick(); });
}

// The catalog is closed before setAdminValue opens the chosen set's own database. Clearing
// closeFlag at the end makes leaving the window count as not logged in until btnOKClick says
// otherwise.
void TF_Login::FormActivate()
{
    setWindowTitle(ShortBrand + QStringLiteral("禾川管理系统 ---- 操作员登录"));
    fillingFlag = QStringLiteral("1");
    OpenCatalog();
    FillAccountSetCombo(comZt, QStringLiteral("jxc_xtzt"), QStringLiteral("zt_name"), QStringLiteral("zt_sn"),
                        QStringLiteral("zt_dbname"));
    comZt->setCurrentIndex(comZt->count() > 0 ? 0 : -1);
    CloseCatalog();
    setAdminValue();
    fillingFlag = QStringLiteral("0");
    closeFlag.clear();
}

// Runs for the first set at activation and again at each change of set. A failed opening leaves
// the login button disabled until another set opens; a successful one enables it, refills the
// operators and drops the password typed for the previous set.
void TF_Login::setAdminValue()
{
    if (comZt->currentIndex() >= 0) {
        try {
            OpenDatabase(GetCxComboKey(comZt, comZt->currentIndex()));
        } catch (const EDbError& e) {
            // A set that cannot be opened (a read-only file) offers no operator
            // to log in with; the operator is told why and may choose another.
            {
                // Clearing the list changes its index, which would run setPwd and query a set that
                // did not open.
                const QSignalBlocker noPasswordLookUp(comAdmin);
                comAdmin->clear();
            }
            lMsg->clear();
            btnOK->setEnabled(false);
            HandleAppException(e.Message());
            return;
        }
    }
    btnOK->setEnabled(true);
    FillCxComboBox(comAdmin, QStringLiteral("jxc_admin"), QStringLiteral("a_name"), QString(), QStringLiteral("0"),
                   QStringLiteral("id"));
    comAdmin->setCurrentIndex(comAdmin->count() > 0 ? 0 : -1);
    // Called directly because the combo box signals only when its index changes, which selecting
    // the same index again does not do.
    setPwd();
    tpwd->clear();
    tpwd->setFocus();
}

void TF_Login::setPwd()
{
    lMsg->clear();
    if (GetSqlValue(QStringLiteral("select a_pwd from jxc_admin where a_name=?"), {comAdmin->currentText()}).isEmpty())
        lMsg->setText(QStringLiteral("初始密码为空"));
}

void TF_Login::btnOKClick()
{
    // The button is disabled while no usable set is open and while a login is running, so a call
    // that comes by another way stops here too.
    if (!btnOK->isEnabled())
        return;
    const QString typed = tpwd->text();
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_admin where a_name=?"), {comAdmin->currentText()});
    // An unknown name and a wrong password get the same message, and the query is closed before
    // the user is asked again.
    if (q.IsEmpty() || !PasswordHash::Matches(q.FieldByName(QStringLiteral("a_pwd")).AsString(), typed)) {
        q.Close();
        ShowMsg(QStringLiteral("用户密码不正确，请重新输入！"));
        tpwd->clear();
        tpwd->setFocus();
        return;
    }
    btnOK->setEnabled(false);
    // The order matters: the failure path below puts these five back by position, 0 to 4.
    const QStringList previous{Comm::OperatorName, Comm::OperatorSn, Comm::OperatorRoleSn, Comm::AccountSetDb,
                               Comm::AccountSetName};
    Comm::LocalIp = FindLocalIp();
    Comm::OperatorName = q.FieldByName(QStringLiteral("a_name")).AsString();
    Comm::OperatorSn = q.FieldByName(QStringLiteral("a_sn")).AsString();
    Comm::OperatorRoleSn = q.FieldByName(QStringLiteral("r_sn")).AsString();
    // A password kept in an older form is replaced by its Argon2id digest,
    // made before the write lock is taken.
    const QString newDigest = PasswordHash::NeedsUpgrade(q.FieldByName(QStringLiteral("a_pwd")).AsString())
        ? PasswordHash::Make(typed)
        : QString();
    // The row's values, the stored password included, have all been read by now; nothing below may
    // use q.
    q.Close();
    Comm::AccountSetDb = GetCxComboKey(comZt, comZt->currentIndex());
    Comm::AccountSetName = comZt->currentText();
    // A set that cannot be written (locked by another program, a read-only
    // folder) leaves the window open for another try, not stuck.
    try {
        // The password digest, the log entry, the upgrade and the skin share this transaction, and
        // Commit is reached only when no error left the block. OperatorSn must already be set, as
        // the update finds its row by it.
        TTransaction tx;
        if (!newDigest.isEmpty())
            ExecSqlText(QStringLiteral("update jxc_admin set a_pwd=? where a_sn=?"), {newDigest, Comm::OperatorSn});
        WriteLog(QStringLiteral("登录系统"));
        try {
            LoadSysParams();
        } catch (...) {
            // The parameters are loaded again at the main window's next activation.
        }
        upgradeDatabase();
        FormInstance(F_Skin).setAdminSkin();
        tx.Commit();
    } catch (const EDbError& e) {
        // done() compares the open database with Comm::AccountSetDb, so it must name the earlier
        // set again before the window can be cancelled.
        Comm::OperatorName = previous[0];
        Comm::OperatorSn = previous[1];
        Comm::OperatorRoleSn = previous[2];
        Comm::AccountSetDb = previous[3];
        Comm::AccountSetName = previous[4];
        btnOK->setEnabled(true);
        ShowMsg(QStringLiteral("登录信息无法写入帐套数据库（帐套可能正被其他程序使用，或所在的文件夹只读），请稍后重试！\r\n\r\n")
                + e.Message().toLower());
        return;
    }
    // The main window need not exist yet when this login runs; if it does, as when operators are
    // switched, its login panes are refreshed.
    if (F_MainForm) {
        F_MainForm->SetLoginPanes();
        F_MainForm->ArmTipTimer();
    }
    // Set before accept(), because accept() calls done() at once and done() would otherwise end
    // the program.
    closeFlag = QStringLiteral("1");
    accept();
}

void TF_Login::btnCancelClick() { reject(); }

// Three outcomes: a login arrives with closeFlag "1" and returns to the caller; a cancel with
// EditMode "hb" sets the flag and also returns; any other cancel closes the window and then ends
// the program.
void TF_Login::done(int result)
{
    if (result != Accepted) {
        // Left by Esc, the cancel button or the title bar, the list may have
        // moved the connection to another set: it returns to the set in use,
        // whose books the program's end then logs and backs up. An operator
        // switch returns to the program, the operator and the set in use.
        if (!Comm::AccountSetDb.isEmpty() && F_DataModule->ADOConn.Path() != AppPaths::DataFile(Comm::AccountSetDb))
            OpenDatabase(Comm::AccountSetDb);
        if (Comm::EditMode == QLatin1String("hb"))
            closeFlag = QStringLiteral("1");
    }
    TForm::done(result);
    if (closeFlag != QLatin1String("1"))
        EndApplication();
}

// Takes the first IPv4 address that is not loopback, in the order Qt lists them, so with several
// network adapters it is simply the first one found. IPv6 addresses are passed over, and a machine
// with no match gets the loopback address instead of an empty text.
QString FindLocalIp()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}
