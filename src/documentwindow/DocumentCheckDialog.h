#pragma once
#include "documents/DocumentKind.h"
#include "kit/DialogForm.h"
#include <functional>
#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QPlainTextEdit>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class TCurrencyEdit;
class TDocumentWindow;

// The approval dialog of a trade document kind: the pending document under
// the cursor of the pending list, approved with the amount paid, the
// settlement mode and the note as corrected at that moment.
class TDocumentCheckDialog : public TDialogForm {
    Q_OBJECT
public:
    TDocumentCheckDialog(const TDocumentKind& kind, std::function<TDocumentWindow&()> window,
                         QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* gl_djh;
    QLabel* sh_rq;
    QLabel* sh_yfje;
    QLabel* ghs_name;
    QLabel* a_name;
    QLabel* u_name;
    QLabel* ck_name;
    TCurrencyEdit* tsfje;
    QComboBox* comJsfs;
    QPlainTextEdit* tnote;

protected:
    void Confirm() override;

private:
    const TDocumentKind& kind;
    std::function<TDocumentWindow&()> window;
    QList<QWidget*> costWidgets;
};
