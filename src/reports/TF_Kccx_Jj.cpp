/*
 * Shows one goods with its present average cost, takes a new one and hands it to
 * ChangeAverageCost. The opener fills the labels before the change is made, and gsn and RSN are
 * read back as its keys, so their texts are data as well as display. Confirm checks nothing itself
 * and relies on Validate having refused a negative figure first.
 */
#include "TF_Kccx_Jj.h"
#include "datalayer/tools/StockTools.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_Kccx_Jj::TF_Kccx_Jj(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccx_Jj"));
    setWindowTitle(QStringLiteral("修改当前库存均价"));
    auto* column = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto label = [this](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QLatin1String(name));
        return l;
    };
    gsn = label("gsn");
    gname = label("gname");
    gkc = label("gkc");
    gbz = label("gbz");
    RSN = label("RSN");
    txjj = new TCurrencyEdit;
    txjj->setObjectName(QStringLiteral("txjj"));
    txjj->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    const struct {
        const char* caption;
        QWidget* field;
    } rows[] = {{"商品编号：", gsn}, {"商品名称：", gname}, {"仓库名称：", gkc}, {"当前均价：", gbz}, {"新均价：", txjj}};
    int r = 0;
    for (const auto& row : rows) {
        g->addWidget(new QLabel(QString::fromUtf8(row.caption)), r, 0);
        g->addWidget(row.field, r, 1);
        // Only the two money rows get a unit in the third column; the field's pointer decides, so
        // reordering the rows is harmless.
        if (row.field == gbz || row.field == txjj)
            g->addWidget(new QLabel(QStringLiteral("(元)")), r, 2);
        ++r;
    }
    column->addLayout(g);
    auto* note = new QLabel(QStringLiteral("(注意：因为成本均价是由程序累计计算得到，在计算销售毛利的时候会用到。所以，成本均价\n"
                                           "不建议经常手动修改。)"));
    column->addWidget(note);
    // The warehouse key ("-1" for all) is the opener's word to the change, not a text for the operator.
    RSN->setParent(this);
    RSN->hide();
    column->addStretch(1);
    AddConfirmRow(column, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
    resize(480, 300);
}

void TF_Kccx_Jj::FormActivate()
{
    SetMoneyEditFormat(*txjj);
    QFont bold = gkc->font();
    bold.setBold(true);
    bold.setPointSize(12);
    gkc->setFont(bold);
}

// Zero is accepted: 0.00 passes, while -0.01 is refused with the message tied to the edit.
bool TF_Kccx_Jj::Validate()
{
    if (txjj->Value() < 0)
        return Refuse(txjj, QStringLiteral("商品均价不能为负数！"));
    return true;
}

// The warehouse goes by the hidden key in RSN, not by the name shown in gkc.
void TF_Kccx_Jj::Confirm() { ChangeAverageCost(gsn->text(), RSN->text(), txjj->Value()); }
