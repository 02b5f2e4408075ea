/*
 * Displays one stored goods picture in a window of its own. The constructor builds the label and
 * the exit button once; each activation then takes the file name from Comm::PictureFile, so the
 * caller has to set that name first.
 */
#include "TF_Spxxgl_Pic2.h"
#include "kit/HomeImage.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "kit/Buttons.h"
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TF_Spxxgl_Pic2* F_Spxxgl_Pic2 = nullptr;

TF_Spxxgl_Pic2::TF_Spxxgl_Pic2(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Spxxgl_Pic2"));
    setWindowTitle(QStringLiteral("图片查看"));
    resize(640, 520);
    auto* col = new QVBoxLayout(this);
    Image_Pic = new QLabel;
    Image_Pic->setObjectName(QStringLiteral("Image_Pic"));
    Image_Pic->setAlignment(Qt::AlignCenter);
    Image_Pic->setMinimumSize(320, 240);
    col->addWidget(Image_Pic, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnExit = AddButton(row, "btnExit", QStringLiteral("退出(Esc)"));
    col->addLayout(row);
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
}

void TF_Spxxgl_Pic2::FormActivate()
{
    // Cleared first, so the picture of the goods shown before does not stay on screen when the
    // method returns early.
    Image_Pic->clear();
    const QString path = AppPaths::File(QStringLiteral("picture/") + Comm::PictureFile);
    // An empty name needs its own test: the path would then name only the picture folder, not a
    // file.
    if (Comm::PictureFile.isEmpty() || !QFile::exists(path)) {
        ShowMsg(QStringLiteral("图片不存在！"));
        return;
    }
    Image_Pic->setPixmap(HomePictureInBox(path, kGoodsPicture, QSize(600, 440)));
}
