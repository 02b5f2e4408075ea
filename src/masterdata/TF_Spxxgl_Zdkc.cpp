/*
 * Gives one minimum stock to the goods selected in the catalogue window. The selection stays with
 * F_Spxxgl: FormActivate shows its size, and Confirm reads it again when saving. Validate tests
 * the F_Spxxgl pointer before asking the user, and Confirm relies on that test.
 */
#include "TF_Spxxgl_Zdkc.h"
#include "TF_Spxxgl.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/GoodsDelete.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "kit/CurrencyEdit.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TF_Spxxgl_Zdkc* F_Spxxgl_Zdkc = nullptr;

TF_Spxxgl_Zdkc::TF_Spxxgl_Zdkc(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_Zdkc"));
    setWindowTitle(QStringLiteral("批量设置库存下限"));
    auto* col = new QVBoxLayout(this);
    auto* info = new QGroupBox(QStringLiteral("确认信息"));
    auto* form = new QFormLayout(info);
    lNum = new QLabel;
    lNum->setObjectName(QStringLiteral("lNum"));
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->SetDecimals(2);
    tsl->SetMaxLength(9);
    form->addRow(QStringLiteral("选择商品个数："), lNum);
    form->addRow(new QLabel(QStringLiteral("请确认无误后点击“确认”按钮。")));
    form->addRow(QStringLiteral("库存下限："), tsl);
    col->addWidget(info);
    AddConfirmRow(col, QStringLiteral("确认(F5)"), QStringLiteral("退出(Esc)"), "btnExit");
}

void TF_Spxxgl_Zdkc::FormActivate()
{
    // Back to 0 on each activation, so a limit typed for an earlier selection is not carried over.
    tsl->SetValue(0);
    lNum->setText(QString::number(F_Spxxgl ? F_Spxxgl->SelectedIds().size() : 0));
}

bool TF_Spxxgl_Zdkc::Validate()
{
    return F_Spxxgl && AskYesNo(QStringLiteral("您确定要修改选中商品的最低库存吗！"));
}

void TF_Spxxgl_Zdkc::Confirm()
{
    // The list is kept in a local before the requery, so the count reported below is that of the
    // ids passed to SetMinimumStock.
    const QList<qint64> ids = F_Spxxgl->SelectedIds();
    SetMinimumStock(ids, tsl->Value());
    F_DataModule->Q(QStringLiteral("Q_Goods")).Requery();
    ShowMsg(QStringLiteral("成功修改：") + QString::number(ids.size()) + QStringLiteral("  个商品信息。"));
}
