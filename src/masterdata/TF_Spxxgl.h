#pragma once
#include "kit/ListForm.h"
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

class QCheckBox;
class QLabel;
class TGoodsClassTree;

// "商品信息管理": the goods catalogue, the class tree on the left and the goods
// list on the right, narrowed by class and keyword (live on the loaded list,
// or requeried on Enter when cs_hcj is on), sorted in SQL, with every goods
// command of the catalogue.
class TF_Spxxgl : public TListForm {
public:
    explicit TF_Spxxgl(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void btn_AddClick() override;
    void btn_ModiClick() override;
    void btn_DeleClick() override;

    void selectGoods();
    void filterGoods(const QString& classSn);
    void hcjSx();
    // Shows the goods of the class selected in the tree, as a click on it does.
    void ShowSelectedClass();
    // After a class is created, renamed, deleted or moved: reads the goods
    // again and shows what the selected node holds, as a click on it does.
    void ShowSelectedClassAfresh();
    // Reads the class tree again and shows the goods of its first node (所有类别).
    void ShowFirstClass();

    // The ids of the selected goods rows, in list order.
    QList<qint64> SelectedIds() const;
    QString ClassNameOfCurrent() const;

    TGoodsClassTree* tree;
    QLineEdit* tname;
    QLabel* lSearch;
    QCheckBox* chkDisp;
    QCheckBox* chkPic;
    QLabel* Image_Pic;

    // Grid menu items by their design names.
    QAction *miCopy, *miPaste, *miClass, *miBatchDele, *miZdkc, *miForbid, *miBatchForbid, *miJm, *miShowClass,
        *miPfj, *miTagSelected, *miTagAll, *miPrintList, *miPicture;
    QAction *miCreateClass, *miRenameClass, *miDeleteClass, *miMoveClass;

    void Copy();
    void Paste();
    void ChangeClass();
    void Forbid(bool on);
    void BatchForbid();
    void ShowThisClass();
    void PrintPriceTags(bool all);
    void ExportBills();
    void ShowPictureDialog();
    void MoveClass();
    void MenuShowing() override;

protected:
    void OpenList() override;
    void PrintList() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void BuildMenu();
    void BuildTreeMenu();
    void ApplyColumnRules();
    void UpdateStockFooter();
    void SortInSql(const QString& field, bool ascending);
    void RowClicked();
    QString GoodsSql(bool withKeyword, const QString& classSn, QVariantList& params) const;
    bool EnterSearch() const;
    bool HasRows() const;
    void OpenBatchDialog(const QString& className);
    void RefreshAfterForbid();
    void OpenGoods(const QString& sql, const QVariantList& params);

    QString liveKeyword;
    QString copyBuffer;
    QString orderBy = QStringLiteral(" order by a.g_sn");
    QString lastSql;          // the list's query without its order
    QVariantList lastParams;
};

extern TF_Spxxgl* F_Spxxgl;
