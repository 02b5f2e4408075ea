#pragma once
#include "querywindow/QueryWindow.h"
#include <QLabel>
#include <QResizeEvent>

class QLabel;

// 单据查询: the approved stock documents of eleven kinds in one list by date
// range and a keyword in the number or note, the goods lines of the selected
// one below, and its reprint through its usual template.
class TF_Djcx : public TQueryWindow {
public:
    explicit TF_Djcx(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void Search() override; // setInitValue, then setDjDetail
    void setDjDetail();

    TDataGrid* cxGrid2;
    QLabel* xxnr;

protected:
    TSqlText SearchSql() override; // the list of setInitValue
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* RzPanel_Bott;
};

inline TF_Djcx* F_Djcx = nullptr;
