#pragma once
#include "datalayer/masterdata/CodeNameLists.h"
#include "kit/DialogForm.h"
#include <QLineEdit>

class QLineEdit;
class TCodeNameListForm;

// The add (and department rename) dialog of a code-and-name list: one name
// edit, "保存(F5)" and "退出(Esc)". It saves into the list that opened it.
class TCodeNameDialog : public TDialogForm {
public:
    struct TDesign {
        QString caption;
        QString label;
        int maxLength;
        QString emptyMessage;
        bool clearOnActivate; // else the name keeps its last text
    };
    TCodeNameDialog(const TDesign& design, QWidget* parent = nullptr);

    void FormActivate() override;

    QLineEdit* tname;

protected:
    bool Validate() override;
    // The list the dialog saves into (the instance that opened it).
    virtual TCodeNameListForm& List() = 0;

    const TDesign design;
};
