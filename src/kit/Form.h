#pragma once
#include "KeyMap.h"
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <functional>

// The base of the program's windows and dialogs. The activation routine runs
// when the opener activates the window (ActivateForm, WindowRegistry.h), not on
// Qt's activation event, which also fires on returning from the window's own
// dialogs. Every way of closing (Esc, the close box, accept, reject) first asks
// FormCloseQuery, so a document window can ask about unsaved lines; FormClose
// runs once the window has closed (a list closes its shared query there, so a
// refused close leaves the query open).
//
// Enter clicks only a focused button or the one named by SetDefaultButton:
// Qt would otherwise make the first button of a dialog its default, and Enter
// in a barcode or search field would press it as well.
class TForm : public QDialog {
    Q_OBJECT // so that qobject_cast and dialog handlers know the class
public:
    explicit TForm(QWidget* parent = nullptr);

    virtual void FormActivate() {}
    // Whether the window, once activated, is shown at all: an activation that
    // found nothing to work on (and said so) keeps it off the screen.
    virtual bool ShowsAfterActivation() const { return true; }
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}
    TKeyMap& Keys() { return keys; }
    void SetDefaultButton(QPushButton* button);

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TKeyMap keys{this};
    QPointer<QPushButton> defaultButton;
};

// The closing question of a document window that still holds unsaved lines:
// "当前单据还未保存，是否保存？" (Yes/No/Cancel). Yes saves and closes whatever
// the save's outcome, No discards the operator's unsaved lines and closes,
// Cancel keeps the window open. Returns whether the window may close.
bool CloseUnsavedDocument(const std::function<void()>& save, const std::function<void()>& discard,
                          const QString& question = QStringLiteral("当前单据还未保存，是否保存？"));
