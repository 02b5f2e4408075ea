#include "GoodsPictureEditor.h"
#include "GoodsPictures.h"
#include "TF_Spxxgl_Pic.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/masterdata/GoodsCodeChange.h"
#include "datalayer/sql/Prompt.h"
#include "kit/HomeImage.h"
#include "kit/ModalService.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <QToolButton>

namespace {
const QString kCameraPhoto = QStringLiteral("jxc");
}

TGoodsPictureEditor::TGoodsPictureEditor(QWidget& f, TUse u, QLabel& i, QLineEdit& t, QToolButton& b)
    : form(f), use(u), image(i), file(t), button(b)
{
}

QMenu* TGoodsPictureEditor::BuildMenu()
{
    auto* menu = new QMenu(&form);
    menu->addAction(QStringLiteral("拍照(&X)"), &form, [this] { TakePhoto(); });
    menu->addAction(QStringLiteral("浏览(&Y)"), &form, [this] { Browse(); });
    menu->addAction(QStringLiteral("清除(&Z)"), &form, [this] { Clear(); });
    if (use != TUse::SalesAdd) {
        button.setMenu(menu);
        button.setPopupMode(QToolButton::MenuButtonPopup);
        image.setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(&image, &QWidget::customContextMenuRequested, &form,
                         [this, menu](const QPoint& p) { menu->popup(image.mapToGlobal(p)); });
    }
    return menu;
}

void TGoodsPictureEditor::ButtonClicked(const QString& code)
{
    if (use == TUse::Modi) {
        TakePhoto();
        return;
    }
    if (code.isEmpty()) {
        ShowMsg(use == TUse::SalesAdd ? QStringLiteral("请输入商品编号！") : QStringLiteral("请选择商品类别！"));
        return;
    }
    Comm::ReturnText.clear();
    {
        const TSlotGuard slot(Comm::PictureFile, code);
        ShowFormModal(FormInstance(F_Spxxgl_Pic));
    }
    if (use != TUse::SalesAdd)
        Show(Comm::ReturnText);
    Comm::ReturnText.clear();
}

// The goods' picture, a camera photo or a file the clerk chose: read as the
// home's pictures are, never by Qt itself (a pipe left there would hold the window).
void TGoodsPictureEditor::Show(const QString& path)
{
    image.setPixmap(path.isEmpty() ? QPixmap() : HomePictureInBox(path, kGoodsPicture, image.size()));
}

void TGoodsPictureEditor::Forget()
{
    image.clear();
    photoWaiting = false;
    pictureCleared = false;
}

void TGoodsPictureEditor::ShowStored(const QString& goodsSn)
{
    storedSn = goodsSn;
    file.clear();
    photoWaiting = false;
    pictureCleared = false;
    Show(QFile::exists(GoodsPicturePath(goodsSn)) ? GoodsPicturePath(goodsSn) : QString());
}

// The photo waits under a temporary name and becomes the goods' picture when
// the goods is saved, under the code it is saved with: a code typed meanwhile
// cannot part the photo from the goods.
void TGoodsPictureEditor::TakePhoto()
{
    if (!photoWaiting)
        QFile::remove(GoodsPicturePath(kCameraPhoto)); // another window's leftover, not this goods' photo
    Comm::ReturnText.clear();
    {
        const TSlotGuard slot(Comm::PictureFile, kCameraPhoto);
        ShowFormModal(FormInstance(F_Spxxgl_Pic));
    }
    if (!Comm::ReturnText.isEmpty()) {
        Show(Comm::ReturnText);
        file.clear();
        photoWaiting = true;
        pictureCleared = false;
    }
    Comm::ReturnText.clear();
}

void TGoodsPictureEditor::Browse()
{
    const QString path = GetOpenFileName(&form, QStringLiteral("打开"), QString(),
                                         QStringLiteral("(*.bmp;*.jpg;*.png) (*.bmp *.jpg *.png)"));
    if (path.isEmpty())
        return;
    file.setText(path);
    Show(path);
    photoWaiting = false;
    pictureCleared = false;
}

// In the modify window the goods' own picture goes with the save, so the
// picture shown when saving is the one the goods keeps.
void TGoodsPictureEditor::Clear()
{
    const bool modi = use == TUse::Modi;
    const bool stored = modi && !pictureCleared && QFile::exists(GoodsPicturePath(storedSn));
    if (modi && !stored && !photoWaiting && file.text().isEmpty())
        return;
    if ((photoWaiting || stored) && !AskYesNo(QStringLiteral("您确定要删除当前会员的照片吗？")))
        return;
    if (photoWaiting)
        QFile::remove(GoodsPicturePath(kCameraPhoto));
    pictureCleared = modi;
    image.clear();
    file.clear();
    photoWaiting = false;
}

void TGoodsPictureEditor::Store(const QString& code)
{
    QString why;
    if (pictureCleared) {
        QFile::remove(GoodsPicturePath(code));
        pictureCleared = false;
    }
    if (!file.text().isEmpty() && !SaveGoodsPicture(file.text(), code + QStringLiteral(".jpg"), &why))
        ShowMsg(QStringLiteral("商品已保存，但图片没有保存：") + why);
    if (photoWaiting) {
        const QString photo = GoodsPicturePath(kCameraPhoto);
        if (!SaveGoodsPicture(photo, code + QStringLiteral(".jpg"), &why))
            ShowMsg(QStringLiteral("商品已保存，但照片没有保存：") + why);
        QFile::remove(photo);
        photoWaiting = false;
    }
}
