#pragma once
#include "CodeNameListForm.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// A code-and-name list edited in a panel of its own window (supplier types,
// regions): 添加 and 修改 show the panel with the name and its 默认选择 flag,
// whose 确定 saves and whose 退出 hides it; while it shows, 添加 and 修改 are
// disabled. Every activation hides the panel and resets the mode.
class TCodeNamePanelForm : public TCodeNameListForm {
public:
    struct TPanel {
        QString label;
        int maxLength;
        bool guardTyping;
        QString emptyMessage;
    };
    TCodeNamePanelForm(const TDesign& design, const TPanel& panel, QWidget* parent = nullptr);

    void FormActivate() override;
    void btn_AddClick() override;
    void btn_ModiClick() override;
    void btnPanelOKClick();

    QGroupBox* cxPanel;
    QLineEdit* tname;
    QCheckBox* chkDefault;
    QString mode; // "Add", "Modi", or empty

protected:
    // The list's command row, with the window's own last command.
    void SetPanelCommands(const TListCommand& exit);

private:
    void ShowPanel(bool on);
    const TPanel panel;
};
