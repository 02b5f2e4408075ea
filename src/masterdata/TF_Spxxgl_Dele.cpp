/*
 * Deletes the goods selected in the catalogue one by one and logs each refusal, then reports how
 * many went through. The selection is read from F_Spxxgl both on activation, for the count shown,
 * and again when the deletion is confirmed. The dialog stays open after a run, so the refusals can
 * be read until the user leaves.
 */
#include "TF_Spxxgl_Dele.h"
#include "TF_Spxxgl.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/GoodsDelete.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Buttons.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TF_Spxxgl_Dele* F_Spxxgl_Dele = nullptr;

TF_Spxxgl_Dele::TF_Spxxgl_Dele(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_Dele"));
    setWindowTitle(QStringLiteral("批量删除商品"));
    resize(520, 420);
    auto* col = new QVBoxLayout(this);
    auto* info = new QGroupBox(QStringLiteral("确认信息"));
    auto* box = new QVBoxLayout(info);
    auto* form = new QFormLayout;
    lNum = new QLabel;
    lNum->setObjectName(QStringLiteral("lNum"));
    form->addRow(QStringLiteral("选择商品个数："), lNum);
    box->addLayout(form);
    for (const char* line : {"已经发生业务的商品不会删除，", "商品删除之后无法恢复，", "请确认无误后点击“确认删除”按钮。"})
        box->addWidget(new QLabel(QString::fromUtf8(line)));
    col->addWidget(info);
    auto* result = new QGroupBox(QStringLiteral("删除结果提示"));
    auto* resultBox = new QVBoxLayout(result);
    tnote = new QPlainTextEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setReadOnly(true);
    resultBox->addWidget(tnote);
    col->addWidget(result, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnOK = AddButton(row, "btnOK", QStringLiteral("确认删除(F5)"));
    btnExit = AddButton(row, "btnExit", QStringLiteral("退出(Esc)"));
    col->addLayout(row);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    Keys().AddButton(Qt::Key_F5, btnOK);
    Keys().AddButton(Qt::Key_Escape, btnExit);
}

// Without a catalogue the count shows 0. The result box is emptied so that refusals from an
// earlier opening don't appear to belong to this selection.
void TF_Spxxgl_Dele::FormActivate()
{
    lNum->setText(QString::number(F_Spxxgl ? F_Spxxgl->SelectedIds().size() : 0));
    tnote->clear();
}

void TF_Spxxgl_Dele::btnOKClick()
{
    // A missing catalogue ends the method before the question is asked. Answering no leaves the
    // results of the previous run in the box, because it is cleared only afterwards.
    if (!F_Spxxgl || !AskYesNo(QStringLiteral("您确定要删除选中商品信息吗！")))
        return;
    tnote->clear();
    int count = 0;
    // The loop runs over a list of ids taken once, and the goods query is reread only after it, so
    // deletions don't disturb the selection being worked through. With five goods selected, one
    // built in and two in use, the box gets three lines and the final message counts 2.
    for (qint64 id : F_Spxxgl->SelectedIds()) {
        // Code and name are fetched before the delete, since the row can't supply them afterwards
        // and a refusal line needs both.
        const QString code = GetSqlValue(QStringLiteral("select g_sn from jxc_goods where id=?"), {id});
        const QString name = GetSqlValue(QStringLiteral("select g_name from jxc_goods where id=?"), {id});
        const QString goods = QStringLiteral("商品编号：") + code + QStringLiteral(" 商品名称：") + name;
        const TGoodsDeleteResult result = DeleteGoods(code);
        if (result.outcome == TGoodsDeleteResult::Pseudo)
            tnote->appendPlainText(goods + QStringLiteral("  为系统内置商品，不能删除！"));
        else if (result.outcome == TGoodsDeleteResult::InUse)
            tnote->appendPlainText(goods + QStringLiteral("  已发生过业务，单据号：") + result.docNo
                                   + QStringLiteral(" 不能删除！"));
        else
            ++count;
    }
    F_DataModule->Q(QStringLiteral("Q_Goods")).Requery();
    ShowMsg(QStringLiteral("成功删除：") + QString::number(count) + QStringLiteral("  个商品信息。"));
}
