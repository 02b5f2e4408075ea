/*
 * Lets the operator choose between the full and the reduced form of a printed document and leaves
 * the file name in a template variable of Comm. ChoosePrintFormat puts the kind into
 * Comm::PrintSelectKind and shows the form; FormActivate and rPrinClick both read that slot
 * through ChoiceOf, so it must be set before the form is activated.
 */
#include "TF_PrinSele.h"
#include "datalayer/sql/Comm.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TF_PrinSele* F_PrinSele = nullptr;

namespace {

// The two pointers lead into Comm: a write through templateName changes the shared setting itself,
// and the right is read when it is needed, not copied.
struct TChoice {
    QString* templateName;
    QString full;
    QString reduced;
    QString fullCaption;
    QString reducedCaption;
    const bool* fullRight; // the full form shows prices only this right may see
};

// The template variable and its two files for the kind in PrintSelectKind; none for another kind.
std::optional<TChoice> ChoiceOf(const QString& kind)
{
    if (kind == u"spxs")
        return TChoice{&Comm::Template_spxs, QStringLiteral("spxs.fr3"), QStringLiteral("spxs4.fr3"), QStringLiteral("销售单"),
                       QStringLiteral("销售单(不含售价)"), &Comm::ShowSalePrice};
    if (kind == u"cgjh")
        return TChoice{&Comm::Template_cgjh, QStringLiteral("cgjh.fr3"), QStringLiteral("cgjh2.fr3"), QStringLiteral("采购进货单"),
                       QStringLiteral("采购进货单(无进价)"), &Comm::ShowCostPrice};
    return std::nullopt;
}

} // namespace

TF_PrinSele::TF_PrinSele(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_PrinSele"));
    setWindowTitle(QStringLiteral("选择打印单据样式"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("请选择需要的单据样式："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    rPrin1 = new QRadioButton(QStringLiteral("销售单"), this);
    rPrin1->setObjectName(QStringLiteral("rPrin1"));
    rPrin2 = new QRadioButton(QStringLiteral("销售单(不含售价)"), this);
    rPrin2->setObjectName(QStringLiteral("rPrin2"));
    layout->addWidget(Label1);
    layout->addWidget(rPrin1);
    layout->addWidget(rPrin2);
    AddConfirmRow(layout, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
    setMinimumWidth(280);
    setFixedSize(sizeHint());

    // The clicked signal comes from the user and not from setChecked, so FormActivate can mark a
    // button without running rPrinClick.
    connect(rPrin1, &QRadioButton::clicked, this, [this] { rPrinClick(true); });
    connect(rPrin2, &QRadioButton::clicked, this, [this] { rPrinClick(false); });
}

// Replaces the sales captions set by the constructor with those of the current kind; an unknown
// kind changes nothing.
void TF_PrinSele::FormActivate()
{
    const auto choice = ChoiceOf(Comm::PrintSelectKind);
    if (!choice)
        return;
    rPrin1->setText(choice->fullCaption);
    rPrin2->setText(choice->reducedCaption);
    rPrin1->setEnabled(*choice->fullRight);
    // An earlier choice survives if the right is held: "spxs4.fr3" stays, an empty name becomes
    // "spxs.fr3". Without the right the reduced form is set whatever stood there.
    if (choice->templateName->isEmpty() || !*choice->fullRight)
        *choice->templateName = *choice->fullRight ? choice->full : choice->reduced;
    // A name that is neither of the two files leaves the buttons as they were.
    if (*choice->templateName == choice->full)
        rPrin1->setChecked(true);
    else if (*choice->templateName == choice->reduced)
        rPrin2->setChecked(true);
}

void TF_PrinSele::rPrinClick(bool full)
{
    if (const auto choice = ChoiceOf(Comm::PrintSelectKind))
        *choice->templateName = full && *choice->fullRight ? choice->full : choice->reduced;
}

void ChoosePrintFormat(const QString& kind)
{
    // Has to be a named local: it keeps the kind in the slot until the modal call returns.
    const TSlotGuard slot(Comm::PrintSelectKind, kind);
    ShowFormModal(FormInstance(F_PrinSele));
}
