#pragma once
#include "kit/DialogForm.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class QComboBox;
class QLineEdit;
class QPushButton;
class TPartyPickerPanel;

// 查询 of the salesperson statistics: a customer picked from the customer
// panel (into CurrentCustomerSn), a warehouse and a document type. Each opening
// clears the customer; the document type keeps its last choice.
class TF_Ywyxstj_Cx : public TDialogForm {
public:
    explicit TF_Ywyxstj_Cx(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    QLineEdit* tKh;
    QPushButton* btnSearch;
    QComboBox* comCk;
    QComboBox* comDj;
    TPartyPickerPanel* RzPanel_Kh;

private:
    void ShowCustomers(const QString& text);
};

inline TF_Ywyxstj_Cx* F_Ywyxstj_Cx = nullptr;
