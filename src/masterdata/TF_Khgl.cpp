/*
 * Supplies the shared party list with the customer dialogs and adds a command that opens the
 * quotations of the current customer.
 */
#include "TF_Khgl.h"
#include "TF_Khbj.h"
#include "TF_Khgl_Add.h"
#include "TF_Khgl_Modi.h"
#include "TF_Khgl_Search.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"

TF_Khgl::TF_Khgl(QWidget* parent) : TPartyListForm(TPartyKind::Customer, parent)
{
    setObjectName(QStringLiteral("TF_Khgl"));
    setWindowTitle(QStringLiteral("客户信息"));
    SetPartyCommands({{TListAction::Custom, QStringLiteral("报价"), {}, [this] { btn_BjClick(); }, {}, "btn_Bj"}});
}

QWidget& TF_Khgl::AddDialog() { return FormInstance(F_Khgl_Add); }
QWidget& TF_Khgl::ModiDialog() { return FormInstance(F_Khgl_Modi); }
QWidget& TF_Khgl::SearchDialog() { return FormInstance(F_Khgl_Search); }

void TF_Khgl::btn_BjClick()
{
    if (Query().IsEmpty())
        return;
    // The slot has to hold the customer's code until the modal window returns, because the
    // quotation list and its dialog read it while they are open.
    const TSlotGuard slot(Comm::CurrentCustomerSn, Query().FieldByName(QStringLiteral("kh_sn")).AsString());
    TF_Khbj& quotations = FormInstance(F_Khbj);
    // The title is set at each opening, since it carries the current customer's name.
    quotations.setWindowTitle(QStringLiteral("客户报价--") + Query().FieldByName(QStringLiteral("kh_name")).AsString());
    ShowFormModal(quotations);
}
