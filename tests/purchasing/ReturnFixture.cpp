/*
 * Extends the receipt fixture with what tests of purchase returns need: a print template name, the
 * activated return window, and document lines inserted by SQL.
 */
#include "ReturnFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/DocumentWindow.h"
#include "kit/WindowRegistry.h"
#include "purchasing/TF_Cgth.h"

void TReturnTest::SetUp()
{
    TReceiptTest::SetUp();
    Comm::Template_cgth = QStringLiteral("cgth.fr3");
}

TF_Cgth& TReturnTest::ReturnWindow()
{
    TF_Cgth& w = FormInstance(F_Cgth);
    Comm::MenuOpenFlag = QStringLiteral("0");
    ActivateForm(w);
    return w;
}

void TReturnTest::AddLine(TDocumentWindow& w, const QString& goodsSn, double qty, double price,
                          const QString& operatorName)
{
    const TDocumentKind& k = w.Kind();
    // The table and column names come from the window's document kind. The amount is computed
    // here: 3 at 10 stores 30.
    ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2,%3,%4,g_sn,a_name,%5) values (?,?,?,?,?,?,'')")
                    .arg(k.lines, k.price, k.qty, k.amount, k.lineNote),
                {w.DocNo(), price, qty, qty * price, goodsSn, operatorName});
    // Shows the document again, as the insert bypassed the window.
    w.ShowNumber(w.DocNo());
}
