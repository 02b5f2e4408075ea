#pragma once
#include "kit/Form.h"
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <functional>

class QLabel;
class TDataGrid;
class TDateEdit;

// 数据结算: closes the books up to a day after a checked backup, and lists the
// history of the closes.
class TF_Nzjs : public TForm {
public:
    explicit TF_Nzjs(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void btn_OKClick();
    void btn_ExportClick();

    // The clock of the run date and the backup's stamp; tests fix it.
    static void SetClock(std::function<QDateTime()> clock);

    QPushButton* btn_OK;
    TDateEdit* dateCg;
    QLabel* ldate;
    TDataGrid* cxGrid1;

private:
    void ShowWhatGoes();
    void OpenHistory();
    QString Question(const QString& closingDate) const;
};

inline TF_Nzjs* F_Nzjs = nullptr;
