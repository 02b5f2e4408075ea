#pragma once
#include "kit/Form.h"
#include <QLabel>
#include <QList>
#include <QPlainTextEdit>
#include <QString>

class QLabel;
class QPlainTextEdit;

// Deletes the opening stock of the goods selected in the window behind, but
// not of goods a document has moved in that warehouse: those are reported.
class TF_Qcjz_Dele : public TForm {
public:
    struct TSelected {
        QString goodsSn;
        QString goodsName;
    };

    explicit TF_Qcjz_Dele(QWidget* parent = nullptr);

    void FormActivate() override;
    void btnOKClick();

    QString warehouseSn;
    QList<TSelected> selected; // filled by the opener
    int deleted = 0;
    QLabel* lNum;
    QPlainTextEdit* tnote;
};

inline TF_Qcjz_Dele* F_Qcjz_Dele = nullptr;
