#pragma once

class QHBoxLayout;
class QLabel;
class TForm;

// The line dialogs' 查看图片(F4) before their confirm and cancel buttons:
// shows the picture of the goods whose code the label holds.
void AddPictureButton(TForm& dialog, QHBoxLayout* buttons, const QLabel* goodsCode);
