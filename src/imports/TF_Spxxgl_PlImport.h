#pragma once
#include "datalayer/imports/BillImport.h"
#include "kit/Form.h"
#include <QComboBox>
#include <QStackedWidget>

class QComboBox;
class QStackedWidget;
class TDataGrid;

// The bill-of-materials import: materials and quantities read from the first
// two columns of a sheet into the bill whose key the opener leaves in
// ModeFlag (the product's code, or the key of a goods being entered).
class TF_Spxxgl_PlImport : public TForm {
public:
    explicit TF_Spxxgl_PlImport(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    void btnOpenClick();
    // Reads the file into the operator's scratch rows; false after a message.
    bool ReadFile(const QString& path);
    void btnNextClick();
    void btnImportClick();

    QPushButton* btnOpen;
    QPushButton* btnNext;
    QPushButton* btnImport;
    TDataGrid* grid;
    QComboBox* comCk;

private:
    QStackedWidget* pages;
    TBillImportCounts counts;
};

inline TF_Spxxgl_PlImport* F_Spxxgl_PlImport = nullptr;
