/*
 * Window that deletes the opening stock of a list of goods in one warehouse and reports the ones
 * that had to stay. The opener fills warehouseSn and selected before activation, which shows the
 * count and resets the result. Each confirmed run tries the goods one by one, and deleted keeps
 * the sum for the opener to read.
 */
#include "TF_Qcjz_Dele.h"
#include "datalayer/masterdata/OpeningStock.h"
#include "datalayer/sql/Prompt.h"
#include "kit/Buttons.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TF_Qcjz_Dele::TF_Qcjz_Dele(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Qcjz_Dele"));
    setWindowTitle(QStringLiteral("批量删除期初建账商品"));
    resize(520, 360);
    auto* col = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("确认信息"));
    auto* g = new QVBoxLayout(group);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("选择商品个数：")));
    lNum = new QLabel;
    lNum->setObjectName(QStringLiteral("lNum"));
    count->addWidget(lNum);
    count->addStretch(1);
    g->addLayout(count);
    g->addWidget(new QLabel(QStringLiteral("已经发生业务的商品不会删除，")));
    g->addWidget(new QLabel(QStringLiteral("请确认无误后点击“确认删除”按钮。")));
    col->addWidget(group);
    col->addWidget(new QLabel(QStringLiteral("删除结果提示")));
    tnote = new QPlainTextEdit;
    tnote->setObjectName(QStringLiteral("tnote"));
    tnote->setReadOnly(true);
    col->addWidget(tnote, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* ok = AddButton(row, "btnOK", QStringLiteral("确认删除(F5)"));
    QPushButton* exit = AddButton(row, "btnExit", QStringLiteral("退出(Esc)"));
    col->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(exit, &QPushButton::clicked, this, [this] { reject(); });
    Keys().AddButton(Qt::Key_F5, ok);
    Keys().AddButton(Qt::Key_Escape, exit);
}

void TF_Qcjz_Dele::FormActivate()
{
    // Taken once at activation, so a list filled later would leave the displayed number behind.
    lNum->setText(QString::number(selected.size()));
    tnote->clear();
    deleted = 0;
}

void TF_Qcjz_Dele::btnOKClick()
{
    // Declining returns before the report is cleared, so the lines of an earlier run stay
    // readable.
    if (!AskYesNo(QStringLiteral("您确定要删除选中期初建账商品信息吗！")))
        return;
    tnote->clear();
    int count = 0;
    for (const TSelected& s : selected) {
        // The result is the number of the document that blocks the deletion; empty counts as
        // deleted. With 5 goods of which 2 have documents, tnote gets 2 lines and count ends at 3.
        const QString doc = DeleteOpeningStock(s.goodsSn, s.goodsName, warehouseSn);
        if (doc.isEmpty())
            ++count;
        else
            tnote->appendPlainText(QStringLiteral("商品编号：") + s.goodsSn + QStringLiteral(" 商品名称：") + s.goodsName +
                                   QStringLiteral("  已发生过业务，单据号：") + doc + QStringLiteral(" 不能删除！"));
    }
    // The window stays open after a run, so the total is added to, not replaced.
    deleted += count;
    ShowMsg(QStringLiteral("成功删除：") + QString::number(count) + QStringLiteral("  个商品信息。"));
}
