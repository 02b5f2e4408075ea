#pragma once
#include "querywindow/QueryWindow.h"
#include <QCheckBox>

class QCheckBox;

// 进销存明细表: the posted stock movements of a period, one row per ledger row,
// by warehouse and goods in date order, with the kind in words, the inflow or
// outflow, and the running balance before and after; or the opening-stock
// rows. The approval of a row's document can be withdrawn from here.
class TF_Jxcmx : public TQueryWindow {
public:
    explicit TF_Jxcmx(QWidget* parent = nullptr);

    void FormActivate() override;
    void btn_UnChkClick();
    void btn_JgtbClick();
    void chkBqClick();

    QCheckBox* chkJq;
    QCheckBox* chkQcjz;
    QCheckBox* chkZero;
    QCheckBox* chkCbj;

protected:
    TSqlText SearchSql() override;
    void ApplyColumnRules() override;

private:
    TSqlText OpeningSql();
    TSqlText MovementSql();
};

inline TF_Jxcmx* F_Jxcmx = nullptr;
