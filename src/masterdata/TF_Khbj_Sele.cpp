/*
 * Edits the price and note of one quotation, either new or existing. FormActivate settles the mode
 * and fills the fields, Validate checks them, and Confirm stores them and rereads Q_Khbj, the
 * query behind the quotation list. In change mode the old values and the id come from that query's
 * current row, so it must be open and on the right row until Confirm is done.
 */
#include "TF_Khbj_Sele.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/masterdata/Quotations.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLatin1String>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

TQuery& Quotations() { return F_DataModule->Q(QStringLiteral("Q_Khbj")); }

} // namespace

TF_Khbj_Sele::TF_Khbj_Sele(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Khbj_Sele"));
    setWindowTitle(QStringLiteral("客户报价设置"));
    auto* column = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("商品信息"));
    auto* boxColumn = new QVBoxLayout(box);
    goodsInfo = new QLabel;
    goodsInfo->setObjectName(QStringLiteral("goodsInfo"));
    boxColumn->addWidget(goodsInfo);
    column->addWidget(box);
    auto* form = new QFormLayout;
    tbj = new TCurrencyEdit;
    tbj->setObjectName(QStringLiteral("tbj"));
    tbj->SetMaxLength(9);
    tnote = new QLineEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setMaxLength(32);
    form->addRow(QStringLiteral("商品价格："), tbj);
    form->addRow(QStringLiteral("备注："), tnote);
    column->addLayout(form);
    AddConfirmRow(column, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
}

void TF_Khbj_Sele::FormActivate()
{
    // Only "modi" means changing; every other value, an empty one included, means adding.
    adding = Comm::EditMode != QLatin1String("modi");
    TQuery& g = OpenSelect(QStringLiteral("select * from jxc_goods where g_sn=?"), {Comm::DialogValue});
    const auto f = [&g](const char* field) { return g.FieldByName(QLatin1String(field)).AsString(); };
    // All eight values go into one arg call, which replaces them in a single pass, so a "%1"
    // inside a goods name isn't taken for a placeholder.
    goodsInfo->setText(QStringLiteral("商品编号：%1    商品名称：%2\n规格型号：%3    单位：%4\n生产厂商：%5    颜色：%6\n"
                                      "当前库存：%7    备注：%8")
                           .arg(f("g_sn"), f("g_name"), f("gg_name"), f("dw_name"), f("g_sccs"), f("color_name"),
                                f("g_kc"), f("g_bz")));
    // The preset purchase price is the first proposal; in change mode the quoted price replaces it
    // below.
    tbj->SetValue(g.FieldByName(QStringLiteral("g_jj")).AsFloat());
    g.Close();
    setWindowTitle(adding ? QStringLiteral("添加报价") : QStringLiteral("修改报价"));
    if (adding) {
        tnote->clear();
    } else {
        tbj->SetValue(Quotations().FieldByName(QStringLiteral("kb_dj")).AsFloat());
        tnote->setText(Quotations().FieldByName(QStringLiteral("kb_note")).AsString());
    }
    tbj->SetDecimals(Comm::PriceDecimals);
    tbj->setFocus();
}

bool TF_Khbj_Sele::Validate()
{
    // Zero is refused as well as negative prices; 0.01 passes.
    if (tbj->Value() <= 0)
        return Refuse(tbj, QStringLiteral("商品价格必须大于0，重新输入！"));
    // Checked only when adding: in change mode the quotation being edited exists already and would
    // be refused.
    if (adding && QuotationExists(Comm::CurrentCustomerSn, Comm::DialogValue))
        return Refuse(tbj, QStringLiteral("商品报价信息已存在，不能加入！"));
    return true;
}

void TF_Khbj_Sele::Confirm()
{
    if (adding)
        AddQuotation(Comm::CurrentCustomerSn, Comm::DialogValue, tbj->Value(), tnote->text());
    else
        ModifyQuotation(Quotations().FieldByName(QStringLiteral("id")).AsInteger(), tbj->Value(), tnote->text());
    Quotations().Requery();
}
