/*
 * Lets the operator pick a skin, applies each choice at once and stores it in jxc_skin only on
 * confirmation. setAdminSkin applies the stored skin without using the list. Both paths read it
 * through OperatorSkin, which also creates the operator's row when no name is found.
 */
#include "TF_Skin.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/Skins.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TF_Skin::TF_Skin(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Skin"));
    setWindowTitle(QStringLiteral("更换皮肤"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(24, 20, 24, 16);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("请选择皮肤：")));
    comSkin = new QComboBox;
    comSkin->setObjectName(QStringLiteral("comSkin"));
    comSkin->setMaxVisibleItems(20);
    comSkin->setMinimumWidth(200);
    row->addWidget(comSkin, 1);
    col->addLayout(row);
    btnOK = new QPushButton(QStringLiteral("确定更换"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    col->addWidget(btnOK, 0, Qt::AlignRight);
    connect(comSkin, &QComboBox::currentTextChanged, this, [](const QString& name) { ChangeSkin(name); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    Keys().Add(Qt::Key_Escape, [this] { reject(); });
}

QString TF_Skin::OperatorSkin()
{
    QString name = GetSqlValue(QStringLiteral("select skin_name from jxc_skin where a_name=?"), {Comm::OperatorName});
    if (name.isEmpty()) {
        name = kDefaultSkin;
        // The update in btnOKClick changes an existing row and adds none, so the row has to be
        // made here.
        ExecSqlText(QStringLiteral("insert into jxc_skin (skin_name,a_name) values (?,?)"), {name, Comm::OperatorName});
    }
    return name;
}

void TF_Skin::setAdminSkin() { ChangeSkin(OperatorSkin()); }

void TF_Skin::FormActivate()
{
    const QString name = OperatorSkin();
    // Clearing, filling and selecting would each emit currentTextChanged and so switch skins while
    // the list is being built.
    const QSignalBlocker quiet(comSkin);
    comSkin->clear();
    comSkin->addItems(InstalledSkins());
    // findText gives -1 for a stored skin that is not installed. Nothing is then selected, and
    // btnOKClick closes without writing.
    comSkin->setCurrentIndex(comSkin->findText(name));
}

void TF_Skin::btnOKClick()
{
    if (comSkin->currentIndex() < 0) {
        reject();
        return;
    }
    ExecSqlText(QStringLiteral("update jxc_skin set skin_name=? where a_name=?"), {comSkin->currentText(), Comm::OperatorName});
    accept();
}
