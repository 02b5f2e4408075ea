/*
 * Sets one price column of many goods to another price column times a factor. The combo boxes
 * supply indexes that are turned into column names through two tables, and the scope is either the
 * class of the current row in Q_Goods or all goods. Confirming hands this to SetPriceFromPrice and
 * then rereads the goods list.
 */
#include "TF_Spxxgl_Pfj.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/masterdata/GoodsDelete.h"
#include "datalayer/sql/Query.h"
#include "kit/CurrencyEdit.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLatin1String>
#include <QVBoxLayout>

TF_Spxxgl_Pfj* F_Spxxgl_Pfj = nullptr;

namespace {
// Indexed by comJb, so the order must follow its entries: the five wholesale levels first and the
// preset price last. A new entry in the box needs a column at the same position here.
const char* const kTargets[] = {"g_sj1", "g_sj2", "g_sj3", "g_sj4", "g_sj5", "g_sj"};
// Indexed by comJs and ordered differently from kTargets, with the preset price first. Index 1
// means g_sj1 here but g_sj2 there, so the two tables can't be exchanged.
const char* const kSources[] = {"g_sj", "g_sj1", "g_sj2", "g_sj3", "g_sj4", "g_sj5", "g_jj", "g_scjj", "g_pjjj"};
}

TF_Spxxgl_Pfj::TF_Spxxgl_Pfj(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_Pfj"));
    setWindowTitle(QStringLiteral("批量定义批发价"));
    auto* col = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    lbName = new QLabel;
    lbName->setObjectName(QStringLiteral("lbName"));
    comJb = new QComboBox;
    comJb->setObjectName(QStringLiteral("comJb"));
    comJb->addItems({QStringLiteral("一级批发价"), QStringLiteral("二级批发价"), QStringLiteral("三级批发价"),
                     QStringLiteral("四级批发价"), QStringLiteral("五级批发价"), QStringLiteral("预设售价")});
    comFw = new QComboBox;
    comFw->setObjectName(QStringLiteral("comFw"));
    comFw->addItems({QStringLiteral("当前类别"), QStringLiteral("全部商品")});
    comJs = new QComboBox;
    comJs->setObjectName(QStringLiteral("comJs"));
    comJs->addItems({QStringLiteral("预设售价"), QStringLiteral("一级批发价"), QStringLiteral("二级批发价"),
                     QStringLiteral("三级批发价"), QStringLiteral("四级批发价"), QStringLiteral("五级批发价"),
                     QStringLiteral("预设进价"), QStringLiteral("上次进价"), QStringLiteral("成本均价")});
    tjgbl = new TCurrencyEdit;
    tjgbl->setObjectName(QStringLiteral("tjgbl"));
    // Four decimals match the 0.xxxx format named in the hint at the bottom of the dialog.
    tjgbl->SetDecimals(4);
    grid->addWidget(new QLabel(QStringLiteral("当前类别：")), 0, 0);
    grid->addWidget(lbName, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("批发价级别：")), 1, 0);
    grid->addWidget(comJb, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("批发价定义范围：")), 1, 2);
    grid->addWidget(comFw, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("批发价=")), 2, 0);
    grid->addWidget(comJs, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("X ")), 2, 2);
    grid->addWidget(tjgbl, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("批发价=预设售价 X 0.xxxx 的格式")), 3, 0, 1, 4);
    col->addLayout(grid);
    AddConfirmRow(col, QStringLiteral("保存(F5)"), QStringLiteral("退出(Esc)"), "btnExit");
}

// Resets the choices on each activation, so a scope of all goods doesn't carry over from the last
// use. The class name stays blank when the goods query is closed or empty.
void TF_Spxxgl_Pfj::FormActivate()
{
    for (QComboBox* c : {comJb, comFw, comJs})
        c->setCurrentIndex(0);
    TQuery& goods = F_DataModule->Q(QStringLiteral("Q_Goods"));
    lbName->setText(goods.Active() && !goods.IsEmpty() ? goods.FieldByName(QStringLiteral("gc_name")).AsString()
                                                       : QString());
    // A factor of 1 copies the source price unchanged until the user enters another.
    tjgbl->SetValue(1);
}

void TF_Spxxgl_Pfj::Confirm()
{
    TQuery& goods = F_DataModule->Q(QStringLiteral("Q_Goods"));
    const bool oneClass = comFw->currentIndex() == 0;
    const QString classSn = oneClass && goods.Active() && !goods.IsEmpty()
        ? goods.FieldByName(QStringLiteral("gc_sn")).AsString()
        : QString();
    // An empty class code is also what the all-goods scope passes on. Without this return,
    // choosing the current class with no goods row or no class code would reprice the whole
    // catalogue.
    if (oneClass && classSn.isEmpty())
        return;
    // With comJb at 1, comJs at 0 and a factor of 0.85, g_sj2 becomes g_sj times 0.85, so a preset
    // price of 200 gives 170.
    SetPriceFromPrice(QLatin1String(kTargets[comJb->currentIndex()]), QLatin1String(kSources[comJs->currentIndex()]),
                      tjgbl->Value(), classSn);
    goods.Requery();
}
