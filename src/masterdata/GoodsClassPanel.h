#pragma once
#include <QFrame>
#include <functional>

class TGoodsClassTree;

// The class panel of the goods windows ("RzPanel_Class"): the class tree with
// its commands (创建类别, 重命名, 删除类别 under "操作" and the right button),
// "确认" or a double click to take the selected class, "退出" to hide it.
// The commands are the tree's own, as in the catalogue.
class TGoodsClassPanel : public QFrame {
public:
    explicit TGoodsClassPanel(QWidget* parent);
    // Shown over the window, the tree focused.
    void Open();

    TGoodsClassTree* tree;
    // "确认" or a double click on a class.
    std::function<void()> onChosen;
};
