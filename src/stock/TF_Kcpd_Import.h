#pragma once
#include "documentwindow/DocumentImportDialog.h"
#include <QLabel>

// 盘点数据导入: the lines of the count being entered from a workbook of
// counted quantities and goods codes, each with the book stock and cost of
// the counted warehouse when read.
class TF_Kcpd_Import : public TDocumentImportDialog {
    Q_OBJECT
public:
    explicit TF_Kcpd_Import(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    QLabel* LabelCK;

protected:
    int StageRows(const TSheetRows& rows) override;
    void ImportStaged() override;
    QString DocumentDate() const override;
};

extern TF_Kcpd_Import* F_Kcpd_Import;
