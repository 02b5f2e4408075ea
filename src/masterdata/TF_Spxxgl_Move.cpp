/*
 * Moves the class selected in the catalogue's tree to a place relative to a class picked in this
 * dialog's own tree. Activation fixes the source and a first target, clicks change the target, and
 * the OK button passes both ids and the chosen position to MoveGoodsClass. The outcome decides
 * which tree is refreshed and whether the dialog closes.
 */
#include "TF_Spxxgl_Move.h"
#include "GoodsClassTree.h"
#include "TF_Spxxgl.h"
#include "datalayer/masterdata/GoodsClassMoves.h"
#include "datalayer/sql/Prompt.h"
#include "kit/Buttons.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_Spxxgl_Move* F_Spxxgl_Move = nullptr;

TF_Spxxgl_Move::TF_Spxxgl_Move(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_Move"));
    setWindowTitle(QStringLiteral("商品类别移动"));
    resize(440, 560);
    auto* col = new QVBoxLayout(this);
    auto* lines = new QGridLayout;
    lgcname = new QLabel;
    lgcname->setObjectName(QStringLiteral("lgcname"));
    lgcname->setStyleSheet(QStringLiteral("color: red"));
    comLb = new QComboBox;
    comLb->setObjectName(QStringLiteral("comLb"));
    comLb->addItems({QStringLiteral("下级类别"), QStringLiteral("同级下一行"), QStringLiteral("同级上一行")});
    leibie = new QLabel;
    leibie->setObjectName(QStringLiteral("leibie"));
    leibie->setStyleSheet(QStringLiteral("color: blue"));
    lines->addWidget(new QLabel(QStringLiteral("将商品类别：")), 0, 0);
    lines->addWidget(lgcname, 0, 1);
    lines->addWidget(new QLabel(QStringLiteral("移动到下面选中类别的：")), 1, 0);
    lines->addWidget(comLb, 1, 1);
    lines->addWidget(new QLabel(QStringLiteral("所选类别：")), 2, 0);
    lines->addWidget(leibie, 2, 1);
    col->addLayout(lines);
    tree = new TGoodsClassTree;
    col->addWidget(tree, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnOK = AddButton(row, "btnOK", QStringLiteral("确定移动"));
    btnCancel = AddButton(row, "btnCancel", QStringLiteral("取消"));
    col->addLayout(row);
    tree->onClassClicked = [this] { TakeTarget(); };
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Keeps the id to move to and the name on screen in step. It has to run after each change of the
// tree's current node, whether by click, reload or a vanished class.
void TF_Spxxgl_Move::TakeTarget()
{
    targetId = tree->CurrentId();
    leibie->setText(tree->CurrentName());
}

void TF_Spxxgl_Move::FormActivate()
{
    tree->Reload();
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
    // Called directly so that the first node counts as the target before the user has clicked
    // anything.
    TakeTarget();
    // The source is read once here, so it stays the class named in the red label while the dialog
    // is open.
    sourceId = F_Spxxgl ? F_Spxxgl->tree->CurrentId() : 0;
    lgcname->setText(F_Spxxgl ? F_Spxxgl->tree->CurrentName() : QString());
}

void TF_Spxxgl_Move::btnOKClick()
{
    // The order must match the entries of comLb: index 1, the next row on the same level, gives
    // After. An index of -1, meaning no entry, is raised to 0 and gives Child.
    const TClassMove modes[] = {TClassMove::Child, TClassMove::After, TClassMove::Before};
    const TClassMoveResult result = MoveGoodsClass(sourceId, targetId, modes[std::max(0, comLb->currentIndex())]);
    switch (result.outcome) {
    case TClassMoveResult::Moved:
        break;
    // A refusal changes nothing on screen, so the user can pick another target or position and try
    // again.
    case TClassMoveResult::Refused:
        ShowMsg(result.refusal);
        return;
    case TClassMoveResult::SourceGone:
        // Nothing is left to move: the catalogue stands on the nearest class that exists.
        if (F_Spxxgl)
            F_Spxxgl->tree->RefuseGoneClass(result.refusal);
        reject();
        return;
    case TClassMoveResult::TargetGone:
        // The dialog stays open because the source can still be moved elsewhere. The target is
        // taken again since the tree may now stand on another node, and the catalogue's tree is
        // reloaded as it may still show the lost class.
        tree->RefuseGoneClass(result.refusal);
        TakeTarget();
        if (F_Spxxgl)
            F_Spxxgl->tree->Reload();
        return;
    }
    ShowMsg(QStringLiteral("类别移动成功！"));
    if (F_Spxxgl)
        F_Spxxgl->ShowFirstClass();
    accept();
}
