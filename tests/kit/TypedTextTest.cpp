#include "LeftInPlace.h"
#include "TestHome.h"
#include "kit/MessageService.h"
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

using TypedTextTest = TTestHome;

// What clerks typed is shown as typed: a goods named "<img src=...>" is no
// page whose picture Qt would read itself by its name, in a label or a
// message box naming it; a pipe named there held the program for good.
TEST_F(TypedTextTest, ANameHoldingAPictureTagIsShownAsTypedAndNeverRead)
{
    const QString pipe = HomeDir() + "/p";
    ThingsLeftInPlace().front().make(pipe);
    const QString typed = "商品‘<img src=\"" + pipe + "\">’库存不足";
    const auto asTyped = [&] {
        QWidget window;
        auto* label = new QLabel(typed);
        (new QVBoxLayout(&window))->addWidget(label);
        window.show();
        window.grab();
        QString boxText;
        modal->Once("QMessageBox", [&](QDialog& box) {
            box.grab();
            boxText = box.findChild<QLabel*>("qt_msgbox_label")->text();
            return 0;
        });
        TMessageBoxPrompt().Notice("系统提示", typed);
        return label->textFormat() == Qt::PlainText && boxText == typed;
    };
    EXPECT_EQ(RunWatched(asTyped), 0);
}

} // namespace
