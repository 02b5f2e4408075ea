/*
 * Dialog that enters opening stock for many goods at once with a single quantity. Activation looks
 * up the class of the goods named by Comm::DialogValue, and Confirm passes either that class or an
 * empty one to the batch function. The opener supplies warehouseSn and the ckname text, and reads
 * the outcome from written.
 */
#include "TF_Qcjz_Pl.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/masterdata/OpeningStock.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_Qcjz_Pl::TF_Qcjz_Pl(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Qcjz_Pl"));
    setWindowTitle(QStringLiteral("批量建账"));
    auto* col = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("说明：成本价格在计算毛利时会用到，建议您正确填写！"));
    note->setStyleSheet(QStringLiteral("color: red"));
    col->addWidget(note);
    auto* form = new QFormLayout;
    lbName = new QLabel;
    lbName->setObjectName(QStringLiteral("lbName"));
    comFw = new QComboBox;
    comFw->setObjectName(QStringLiteral("comFw"));
    comFw->addItems({QStringLiteral("当前类别"), QStringLiteral("全部商品")});
    ckname = new QLabel;
    ckname->setObjectName(QStringLiteral("ckname"));
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->SetMaxLength(9);
    form->addRow(QStringLiteral("当前类别："), lbName);
    form->addRow(QStringLiteral("建账范围："), comFw);
    form->addRow(QStringLiteral("存入仓库："), ckname);
    form->addRow(QStringLiteral("期初数量："), tsl);
    col->addLayout(form);
    col->addWidget(new QLabel(QStringLiteral("成本价=预设进价")));
    col->addWidget(new QLabel(QStringLiteral("批量建账时间较长，请耐心等待！")));
    AddConfirmRow(col);
}

void TF_Qcjz_Pl::FormActivate()
{
    // The join yields a row only if the goods exists and its class does too; otherwise name and
    // class code both become empty. Both fields are read before the query is closed.
    TQuery& goods = OpenSelect(QStringLiteral("select b.gc_name,a.gc_sn from jxc_goods a,jxc_goodsclass b "
                                              "where a.gc_sn=b.gc_sn and a.g_sn=?"),
                               {Comm::DialogValue});
    lbName->setText(goods.IsEmpty() ? QString() : goods.Fields(0).AsString());
    classSn = goods.IsEmpty() ? QString() : goods.Fields(1).AsString();
    goods.Close();
    SetQtyEditFormat(*tsl);
    tsl->SetValue(1);
    // Reset so that a cancelled dialog does not show the count of an earlier batch.
    written = 0;
}

void TF_Qcjz_Pl::Confirm()
{
    const bool ofClass = comFw->currentIndex() == 0;
    // An empty class code is how BatchOpeningStock is asked for all goods, so a missing class must
    // be refused here or the batch would cover the whole catalogue.
    if (ofClass && classSn.isEmpty())
        throw Refusal{comFw, QStringLiteral("没有当前类别，请选择“全部商品”！")};
    written = BatchOpeningStock(warehouseSn, ckname->text(), tsl->Value(), ofClass ? classSn : QString());
}
