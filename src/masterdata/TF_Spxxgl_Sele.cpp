/*
 * Edits the quantity and warehouse of one component line. FormActivate shows the goods' details,
 * fills the warehouse combo and sets the starting values; Validate checks them; Confirm writes the
 * line through AddBillLine or ChangeBillLine and reruns Q_Plxx. Comm::EditMode is read again on
 * saving, so it has to stay the same while the dialog is open, as do Comm::DialogValue and the
 * current row of Q_Plxx.
 */
#include "TF_Spxxgl_Sele.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/GoodsBill.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLatin1String>
#include <QVBoxLayout>

TF_Spxxgl_Sele* F_Spxxgl_Sele = nullptr;

TF_Spxxgl_Sele::TF_Spxxgl_Sele(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_Sele"));
    setWindowTitle(QStringLiteral("修改配料"));
    auto* col = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("商品信息"));
    auto* form = new QFormLayout(group);
    // Each entry holds the address of a label member, so the loop below can create the label and
    // store it in that member together with its row.
    const std::pair<QLabel**, const char*> labels[] = {
        {&lsn, "商品编号："}, {&lname, "商品名称："}, {&lgg, "规格型号："}, {&ldw, "单        位："},
        {&lsccs, "生产厂商："}, {&lcolor, "颜        色："}, {&lkc, "当前库存："}, {&lbz, "备        注："}};
    for (const auto& [label, caption] : labels) {
        *label = new QLabel;
        form->addRow(QString::fromUtf8(caption), *label);
    }
    col->addWidget(group);
    auto* input = new QFormLayout;
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->SetMaxLength(9);
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    input->addRow(QStringLiteral("配料数量："), tsl);
    input->addRow(QStringLiteral("配料所在仓库："), comCk);
    col->addLayout(input);
    auto* note = new QLabel(QStringLiteral("注：配料选择后，生产或销售产品时配料数量将从库存中减去"));
    note->setStyleSheet(QStringLiteral("color: blue"));
    col->addWidget(note);
    AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"), "btnExit");
}

bool TF_Spxxgl_Sele::adding() const { return Comm::EditMode == QLatin1String("add"); }

void TF_Spxxgl_Sele::FormActivate()
{
    // The columns stand in the order of the labels in shown, because the loop below matches them
    // by position; change both together. When no goods have this code, the labels are blanked
    // instead of keeping older text.
    TStatement st(F_DataModule->ADOConn, QStringLiteral("select g_sn,g_name,gg_name,dw_name,g_sccs,color_name,g_kc,g_bz "
                                                        "from jxc_goods where g_sn=?"));
    st.Bind({Comm::DialogValue});
    const bool found = st.Step();
    QLabel* const shown[] = {lsn, lname, lgg, ldw, lsccs, lcolor, lkc, lbz};
    for (int i = 0; i < 8; ++i)
        shown[i]->setText(found ? st.Text(i) : QString());
    // With Param_cs_cgyh at "1", an operator whose role is not 100001 gets only the warehouses
    // whose ck_asn contains his code: the code 1002 is bound as "%1002%". Otherwise the combo
    // lists them without that condition.
    const bool bound = Comm::Param_cs_cgyh == QLatin1String("1") && Comm::OperatorRoleSn != QLatin1String("100001");
    FillKeyedComboWhere(comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"), QString(),
                        bound ? QStringLiteral("where ck_asn like ?") : QStringLiteral("where 1=1"),
                        QStringLiteral("id"), QStringLiteral("ck_sn"),
                        bound ? QVariantList{QString(u'%' + Comm::OperatorSn + u'%')} : QVariantList{});
    SetQtyEditFormat(*tsl);
    TQuery& lines = F_DataModule->Q(QStringLiteral("Q_Plxx"));
    if (adding()) {
        setWindowTitle(QStringLiteral("添加配料"));
        tsl->SetValue(1);
        // An empty combo gets index -1, which Validate refuses.
        comCk->setCurrentIndex(comCk->count() > 0 ? 0 : -1);
    } else {
        setWindowTitle(QStringLiteral("修改配料"));
        tsl->SetValue(lines.FieldByName(QStringLiteral("pl_sl")).AsFloat());
        // findText answers -1 when the line's warehouse is not among those listed, for example
        // because the operator's filter left it out. Nothing is then selected, and Validate asks
        // for a choice.
        comCk->setCurrentIndex(comCk->findText(lines.FieldByName(QStringLiteral("ck_name")).AsString()));
    }
    tsl->setFocus();
}

bool TF_Spxxgl_Sele::Validate()
{
    if (tsl->Value() <= 0)
        return Refuse(tsl, QStringLiteral("配料数量必须大于0，重新输入！"));
    if (comCk->currentIndex() < 0)
        return Refuse(comCk, QStringLiteral("请选择配料所在仓库！"));
    return true;
}

void TF_Spxxgl_Sele::Confirm()
{
    const QString warehouse = GetComboKey(comCk, comCk->currentIndex());
    TQuery& lines = F_DataModule->Q(QStringLiteral("Q_Plxx"));
    if (adding()) {
        // An empty text means the line was added. A refusal is thrown with the quantity field and
        // its message, which also skips the requery below.
        const QString refusal = AddBillLine(Comm::ModeFlag, productSn, Comm::DialogValue, tsl->Value(), warehouse);
        if (!refusal.isEmpty())
            throw Refusal{tsl, refusal};
    } else {
        ChangeBillLine(lines.FieldByName(QStringLiteral("id")).AsInteger(), tsl->Value(), warehouse);
    }
    // Rerun so that the component list shows the added or changed line.
    lines.Requery();
}
