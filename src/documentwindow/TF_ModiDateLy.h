#pragma once
#include "kit/DialogForm.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

class TDateEdit;
struct TIssueHeaderKind;

// 修改开单日期 of a pending department or production document (LY, LT, SC,
// ST, JG): date, warehouse, department, handler and note. The opener sets
// DocKind ("bmly", "scrk" or "cpjg"); the document is the current row of its
// pending list. After the change the window of the number's prefix refreshes.
class TF_ModiDateLy : public TDialogForm {
    Q_OBJECT
public:
    explicit TF_ModiDateLy(QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* gldjh;
    TDateEdit* dateCg;
    QComboBox* comCk2;
    QComboBox* comDept;
    QComboBox* comUser;
    QLineEdit* tnote;

    QString OriginalDocNo, OriginalDocDate, DocPrefix;
    QString DateConfirmState = QStringLiteral("0");

protected:
    bool Validate() override;
    void Confirm() override;

private:
    void DateChanged();
    void DateCloseUp();
    void DateExited();
    QString Key(const QComboBox* combo) const;

    const TIssueHeaderKind* kind = nullptr;
};

extern TF_ModiDateLy* F_ModiDateLy;
