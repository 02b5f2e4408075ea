#pragma once
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

// The barcode panel of the document windows (RzPanel_Tm): "条码：" and the edit
// tSptm, floating over the window. It rests on a strip of the window's layout
// that shows while the panel does, so that it covers no grid row; the operator
// drags it by either of its two grips and hides it with its close button; the
// grid menu toggles it.
class TBarcodePanel : public QFrame {
    Q_OBJECT
public:
    explicit TBarcodePanel(QWidget* parent);

    QLineEdit* tSptm;
    QToolButton* btnPanelClose;

    // Shows the panel and puts the focus in the edit.
    void ShowAndFocus();
    // "隐藏条码输入面板(&Z)" while shown, "显示条码输入面板(&Z)" while hidden.
    QString ToggleText() const;
    // Adds the toggle item to a menu, its text refreshed each time the menu opens.
    QAction* AddToggleAction(QMenu& menu);
    // The strip the panel rests on, for the window to lay out (made on first call).
    QWidget* RestingPlace();
    void setVisible(bool visible) override;

Q_SIGNALS:
    // Enter in the edit, with the edit's text as typed.
    void BarcodeEntered(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* MakeGrip();
    bool DragGrip(QEvent* event);
    void Rest();

    QPoint dragStart;
    bool dragging = false;
    QPointer<QWidget> restingPlace;
};
