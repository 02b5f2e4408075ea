/*
 * Lets the user pick a customer, a warehouse and a document type to narrow the salesperson
 * statistics. Typing a name or pressing the … button lays a customer panel over the dialog, and a
 * pick stores the customer's code in Comm::CurrentCustomerSn. The two combos are read by the
 * window that opened the dialog. FormActivate has to run first, as it loads the warehouses and
 * customers.
 */
#include "TF_Ywyxstj_Cx.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/TextGuard.h"
#include "querywindow/PartyPickerPanel.h"
#include "querywindow/QueryWindow.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TF_Ywyxstj_Cx::TF_Ywyxstj_Cx(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Ywyxstj_Cx"));
    setWindowTitle(QStringLiteral("查询"));
    auto* column = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    tKh = new QLineEdit;
    tKh->setObjectName(QStringLiteral("tKh"));
    GuardText(tKh);
    auto* customer = new QHBoxLayout;
    customer->addWidget(tKh, 1);
    btnSearch = AddButton(customer, "btnSearch", QStringLiteral("…"));
    btnSearch->setFixedWidth(24);
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    comDj = new QComboBox;
    comDj->setObjectName(QStringLiteral("comDj"));
    // TF_Ywyxstj compares these texts literally, so a changed entry must be changed there as well.
    comDj->addItems({QStringLiteral("所有单据"), QStringLiteral("销售单"), QStringLiteral("退货单"), QStringLiteral("付款单")});
    fields->addWidget(new QLabel(QStringLiteral("客户名称：")), 0, 0);
    fields->addLayout(customer, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("仓库名称：")), 1, 0);
    fields->addWidget(comCk, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("单据类型：")), 2, 0);
    fields->addWidget(comDj, 2, 1);
    column->addLayout(fields);
    column->addStretch(1);
    AddConfirmRow(column, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"), "btnExit");
    btnOK->setObjectName(QStringLiteral("btnOk"));
    // Created after the fields and buttons and kept out of the layouts, so that it can lie on top
    // of them.
    RzPanel_Kh = new TPartyPickerPanel(TPartyForm::Customers, this);
    RzPanel_Kh->setObjectName(QStringLiteral("RzPanel_Kh"));
    RzPanel_Kh->SetFindsCode(true);
    RzPanel_Kh->UseShortForm();
    RzPanel_Kh->SetPicked([this](const QString& key, const QString& name) {
        tKh->setText(name);
        Comm::CurrentCustomerSn = key;
    });
    connect(btnSearch, &QPushButton::clicked, this, [this] { ShowCustomers({}); });
    // textEdited reports typing only, so the setText of a pick and the clear on activation do not
    // open the panel.
    connect(tKh, &QLineEdit::textEdited, this, [this](const QString& text) { ShowCustomers(text); });
    // While the customer panel is shown, Esc closes the panel, not the dialog.
    Keys().Add(Qt::Key_Escape, [this] { RzPanel_Kh->hide(); }, [this] { return RzPanel_Kh->isVisibleTo(this); });
    resize(520, 330);
}

void TF_Ywyxstj_Cx::FormActivate()
{
    Comm::CurrentCustomerSn.clear();
    tKh->clear();
    tKh->setFocus();
    FillWarehouseCombo(comCk);
    RzPanel_Kh->hide();
    RzPanel_Kh->LoadList(QStringLiteral("select kh_sn,kh_name,kh_tele,kh_address,kh_lxr,kh_jm from jxc_khxx order by id"));
}

void TF_Ywyxstj_Cx::FormClose() { RzPanel_Kh->Query().Close(); }

void TF_Ywyxstj_Cx::ShowCustomers(const QString& text)
{
    // The panel covers the dialog below the customer edit: the dialog is small.
    const int top = tKh->geometry().bottom() + 4;
    // The edit sits directly in the dialog's layouts, so its geometry is in dialog coordinates. At
    // 520 by 330, with the edit ending at 40, the panel starts at 44 and measures 504 by 278.
    RzPanel_Kh->setGeometry(8, top, width() - 16, height() - top - 8);
    RzPanel_Kh->ShowFiltered(text);
}
