/*
 * Four-page wizard that imports goods from a sheet into one goods class. The user picks a class,
 * maps the sheet's columns to fields, ticks rows and chooses a warehouse; each step's handler
 * prepares the next page's data. goodsClass is set on the class page and later supplies the number
 * for automatic codes and the target of the import. The sheet rows, the field mapping and the row
 * list come from the base wizard, which this class completes with the goods rules.
 */
#include "TF_Spxxgl_Import.h"
#include "WarehouseChoice.h"
#include "masterdata/GoodsClassTree.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/KeyedCombo.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <map>

namespace {

const QString kInstructions = QStringLiteral(
    "1、准备一个Excel文件（.xlsx 或 .xls），第一行为标题，即导入数据的项目名称，以下每行一个商品；"
    "标题与模板相同的列会自动对应到商品的字段。\n"
    "2、选择商品导入的类别：每次只能导入一个类别的商品。\n"
    "3、打开Excel文件，确认每一列对应的商品字段（只导入打勾的列）。\n"
    "4、勾选要导入的商品，选择期初库存存入的仓库，点击“导入”。\n"
    "已存在的商品编号不会重复导入；导入失败的行在“导入状态”中写明原因。");

} // namespace

TF_Spxxgl_Import::TF_Spxxgl_Import(QWidget* parent) : TImportWizard(QStringLiteral("jxc_goods"), parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_Import"));
    setWindowTitle(QStringLiteral("导入商品信息"));
    resize(820, 600);

    // ShowPage takes indexes from 0 in the order of these AddPage calls: introduction 0, class 1,
    // fields 2, rows 3. Inserting or moving a page means changing the ShowPage numbers in the
    // handlers and the back buttons too.
    const TPage intro = AddPage(QStringLiteral("商品信息导入功能使用说明"), kInstructions);
    intro.content->addWidget(TemplateLink(QStringLiteral("商品信息模板.xlsx")));
    intro.content->addStretch(1);
    AddPageButton(intro, "btnStart", QStringLiteral("准备开始"), [this] { btnStartClick(); });
    AddPageButton(intro, "btnCancel1", QStringLiteral("取消"), [this] { reject(); });

    const TPage classPage = AddPage(QStringLiteral("第一步：选择导入类别"));
    classTree = new TGoodsClassTree;
    classPage.content->addWidget(classTree, 1);
    lClass = new QLabel;
    lClass->setObjectName(QStringLiteral("lClass"));
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(new QLabel(QStringLiteral("所选类别：")));
    chosen->addWidget(lClass, 1);
    classPage.content->addLayout(chosen);
    classPage.content->addWidget(new QLabel(QStringLiteral("说明：每次只能导入一个类别的商品。")));
    AddPageButton(classPage, "btnBack2", QStringLiteral("上一步"), [this] { ShowPage(0); });
    btnClassNext = AddPageButton(classPage, "btnNext2", QStringLiteral("下一步"), [this] { btnClassNextClick(); });
    AddPageButton(classPage, "btnCancel2", QStringLiteral("取消"), [this] { reject(); });
    classTree->onClassClicked = [this] { ClassClicked(); };

    const TPage fieldPage = AddPage(QStringLiteral("第二步：请选择要导入的字段"));
    AddFieldGrid(fieldPage);
    chkAutoCode = new QCheckBox(QStringLiteral("自动编号"));
    chkAutoCode->setObjectName(QStringLiteral("chkAutoCode"));
    chkAutoCode->setChecked(true);
    fieldPage.content->addWidget(chkAutoCode);
    AddPageButton(fieldPage, "btnBack3", QStringLiteral("上一步"), [this] { ShowPage(1); });
    btnFieldNext = AddPageButton(fieldPage, "btnNext3", QStringLiteral("下一步"), [this] { btnFieldNextClick(); });
    AddPageButton(fieldPage, "btnCancel3", QStringLiteral("取消"), [this] { reject(); });

    const TPage rowPage = AddPage(QStringLiteral("选择要导入的 商品资料"));
    AddRowGrid(rowPage, QStringLiteral("商品编号"));
    chkUniqueName = new QCheckBox(QStringLiteral("商品名称不允许重复"));
    chkUniqueName->setObjectName(QStringLiteral("chkUniqueName"));
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    comCk->setMinimumWidth(180);
    auto* options = new QHBoxLayout;
    // chkAll is inherited from the wizard base; here it is only placed in this page's options row.
    options->addWidget(chkAll);
    options->addWidget(chkUniqueName);
    options->addStretch(1);
    options->addWidget(new QLabel(QStringLiteral("导入仓库：")));
    options->addWidget(comCk);
    rowPage.content->addLayout(options);
    AddPageButton(rowPage, "btnBack4", QStringLiteral("上一步"), [this] { ShowPage(2); });
    btnImport = AddPageButton(rowPage, "btnImport", QStringLiteral("导入"), [this] { btnImportClick(); });
    AddPageButton(rowPage, "btnCancel4", QStringLiteral("取消"), [this] { reject(); });
}

void TF_Spxxgl_Import::FormActivate()
{
    ShowPage(0);
    // These queries belong to the data module, so they can still be open from an earlier run.
    F_DataModule->Q(QStringLiteral("Q_Importchk")).Close();
    F_DataModule->Q(QStringLiteral("Q_ImportData")).Close();
    FillImportWarehouses(comCk);
}

void TF_Spxxgl_Import::btnStartClick()
{
    classTree->Reload();
    ShowPage(1);
    // Preselects the first item without children, in tree order. If class A has subclasses A1 and
    // A2, the choice is A1, which can take goods, and not A.
    for (QTreeWidgetItemIterator it(classTree); *it; ++it)
        if ((*it)->childCount() == 0) {
            classTree->setCurrentItem(*it);
            break;
        }
    // Called even if the tree is empty: goodsClass is then cleared and the next button disabled.
    ClassClicked();
}

bool TF_Spxxgl_Import::SelectClass(const QString& classSn)
{
    for (QTreeWidgetItemIterator it(classTree); *it; ++it) {
        // CurrentSn reads the current item, so the search has to move the selection along to
        // compare each code. ClassClicked runs only on a match, and goodsClass changes only then.
        classTree->setCurrentItem(*it);
        if (classTree->CurrentSn() == classSn) {
            ClassClicked();
            return true;
        }
    }
    return false;
}

// Goods go only into a class without subclasses, one class per run.
void TF_Spxxgl_Import::ClassClicked()
{
    const QTreeWidgetItem* item = classTree->currentItem();
    // The three keys are copied together so that the later pages work from one class; with no
    // current item they fall back to an empty one.
    goodsClass = item ? TGoodsImportClass{classTree->CurrentCid(), classTree->CurrentSn(), classTree->CurrentId()}
                      : TGoodsImportClass{};
    lClass->setText(item ? classTree->CurrentName() : QString());
    // A class with 2 subclasses keeps the button off, as does a leaf without a code.
    btnClassNext->setEnabled(item && item->childCount() == 0 && !goodsClass.classSn.isEmpty());
}

void TF_Spxxgl_Import::btnClassNextClick()
{
    fieldGroup->setTitle(QStringLiteral("第二步：请选择要导入的字段"));
    // Empties the column list before it is reopened, so the page does not start with the columns
    // of a previous file. The next button then stays off until FieldsRead is called.
    ExecSqlText(QStringLiteral("delete from jxc_importchk"));
    ReopenFields();
    btnFieldNext->setEnabled(false);
    ShowPage(2);
}

void TF_Spxxgl_Import::FieldsRead() { btnFieldNext->setEnabled(true); }

void TF_Spxxgl_Import::btnFieldNextClick()
{
    ShowPage(3);
    const std::map<QString, QString> mapping = ImportMapping();
    // With automatic codes the list starts from the next number of the class; otherwise it stays
    // empty here and is read from each sheet row.
    QString code = chkAutoCode->isChecked() ? GetNextGoodsSn(QString::number(goodsClass.classNumber)) : QString();
    QStringList texts;
    std::vector<int> rows;
    for (int r = 0; r < sheetRows.RowCount(); ++r) {
        if (!chkAutoCode->isChecked())
            code = ImportedGoodsCode(sheetRows, r, mapping);
        const QString name = ImportedGoodsName(sheetRows, r, mapping);
        // texts and rows grow together, so entry i of the list stands for sheet row rows[i]. If
        // row 1 of rows 0 to 3 has no name, rows is 0, 2, 3 and the title counts 3. The cut to 64
        // characters affects only the displayed text.
        if (!name.isEmpty()) {
            texts << QStringLiteral("[") + (code.isEmpty() ? QStringLiteral("------") : code) + QStringLiteral("]") +
                         name.left(64);
            rows.push_back(r);
        }
        if (chkAutoCode->isChecked())
            code = NextRunningCode(code);
    }
    ListRows(texts, std::move(rows));
    rowGroup->setTitle(QStringLiteral("选择要导入的 商品资料（共") + QString::number(texts.size()) + QStringLiteral("条记录）"));
}

void TF_Spxxgl_Import::btnImportClick()
{
    const std::map<QString, QString> mapping = ImportMapping();
    // The initializers must follow the declaration order of TGoodsImportRun. The running code is
    // fetched again at import time and not taken over from the preview.
    TGoodsImportRun run{.goodsClass = goodsClass,
                        .supplierSn = GetDefaultSupplierSn(),
                        .warehouseSn = GetComboKey(comCk, comCk->currentIndex()),
                        .warehouseName = comCk->currentText(),
                        .autoCode = chkAutoCode->isChecked(),
                        .uniqueName = chkUniqueName->isChecked(),
                        .runningCode = GetNextGoodsSn(QString::number(goodsClass.classNumber))};
    // The lambda receives a sheet row index and captures run by reference, so the whole import
    // shares one run object.
    ImportRows([&](int row) { return ImportGoodsRow(sheetRows, row, mapping, run); }, true);
    TQuery& goods = F_DataModule->Q(QStringLiteral("Q_Goods"));
    // Refreshes the goods list only if it is already open; an inactive query is left closed.
    if (goods.Active())
        goods.Requery();
}
