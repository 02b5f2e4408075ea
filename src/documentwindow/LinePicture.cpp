/*
 * Puts a picture button into an existing button row and ties the click and F4 to the modal picture
 * form.
 */
#include "LinePicture.h"
#include "datalayer/Comm.h"
#include "kit/Form.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

void AddPictureButton(TForm& dialog, QHBoxLayout* buttons, const QLabel* goodsCode)
{
    auto* btnPic = new QPushButton(QStringLiteral("查看图片(F4)"));
    btnPic->setObjectName(QStringLiteral("btnPic"));
    buttons->insertWidget(1, btnPic);
    // The label is kept as a pointer and read at each click, so its text may change in between,
    // but it must live as long as the connection.
    QObject::connect(btnPic, &QPushButton::clicked, &dialog, [goodsCode] {
        const TSlotGuard picture(Comm::PictureFile, goodsCode->text() + QStringLiteral(".jpg"));
        ShowFormModal(QStringLiteral("TF_Spxxgl_Pic2"));
    });
    dialog.Keys().AddButton(Qt::Key_F4, btnPic);
}
