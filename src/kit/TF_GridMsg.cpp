/*
 * Shows a fixed-size hint on rearranging list columns and leaves the user's answer in
 * Comm::GridLayoutConfirmed. Activation empties that slot and OK sets it to "1", so leaving by the
 * other button keeps it empty and an earlier confirmation is not taken for a new one.
 */
#include "TF_GridMsg.h"
#include "Skins.h"
#include "Buttons.h"
#include "datalayer/sql/Comm.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_GridMsg* F_GridMsg = nullptr;

TF_GridMsg::TF_GridMsg(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_GridMsg"));
    setWindowTitle(QStringLiteral("列表信息界面布局调整操作提示"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("操作提示："), this));
    layout->addWidget(new QLabel(QStringLiteral("您可以用鼠标调整当前列表中的列的宽度，"), this));
    layout->addWidget(new QLabel(QStringLiteral("可以使用鼠标移动列的位置。"), this));
    // One sentence is split over three labels so that only the middle words are bold and marked;
    // zero spacing joins them again.
    auto* last = new QHBoxLayout;
    last->setSpacing(0);
    last->addWidget(new QLabel(QStringLiteral("调整结束后使用"), this));
    auto* mouse = new QLabel(QStringLiteral("鼠标右键"), this);
    mouse->setStyleSheet(QStringLiteral("font-weight: bold;"));
    MarkAsWarning(*mouse);
    last->addWidget(mouse);
    last->addWidget(new QLabel(QStringLiteral("保存调整的结果。"), this));
    last->addStretch();
    layout->addLayout(last);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = AddButton(buttons, "btnOK", QStringLiteral("确定(F5)"));
    btnCancel = AddButton(buttons, "btnCancel", QStringLiteral("退出(Esc)"));
    layout->addLayout(buttons);
    setFixedSize(sizeHint());

    connect(btnOK, &QPushButton::clicked, this, &TF_GridMsg::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Keys().AddButton(Qt::Key_F5, btnOK);
}

void TF_GridMsg::FormActivate() { Comm::GridLayoutConfirmed.clear(); }

void TF_GridMsg::btnOKClick()
{
    // Set before accept(), so the slot is ready when the modal call returns.
    Comm::GridLayoutConfirmed = QStringLiteral("1");
    accept();
}
