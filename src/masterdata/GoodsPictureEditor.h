#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QWidget;

// The picture part of the goods form: the image shown, the file chosen and a
// camera photo waiting for the save. What the user picks is kept here and
// written under the goods' code only when the goods is saved.
class TGoodsPictureEditor {
public:
    enum class TUse { Add, Modi, SalesAdd };
    TGoodsPictureEditor(QWidget& form, TUse use, QLabel& image, QLineEdit& file, QToolButton& button);

    QMenu* BuildMenu();
    // The button's own click: the camera (modify) or the picture window of the typed code.
    void ButtonClicked(const QString& code);
    void Show(const QString& path);
    void Forget();                           // a new goods: nothing chosen, nothing shown
    void ShowStored(const QString& goodsSn); // a goods opened for modifying
    void TakePhoto();
    void Browse();
    void Clear();
    void Store(const QString& code);

private:
    QWidget& form;
    TUse use;
    QLabel& image;
    QLineEdit& file;
    QToolButton& button;
    bool photoWaiting = false;   // a camera photo waits under the temporary name until the save
    bool pictureCleared = false; // modify: the save removes the goods' picture
    QString storedSn;            // modify: the goods' code as stored, its picture's name
};
