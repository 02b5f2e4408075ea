#pragma once
#include "KeyMap.h"
#include <QDialog>

// The base of the program's windows and dialogs. The activation routine runs
// when the opener activates the window (ActivateForm, WindowRegistry.h), not on
// Qt's activation event, which also fires on returning from the window's own
// dialogs. Every way of closing (Esc, the close box, accept, reject) first asks
// FormCloseQuery, so a document window can ask about unsaved lines.
class TForm : public QDialog {
    Q_OBJECT // so that qobject_cast and dialog handlers know the class
public:
    explicit TForm(QWidget* parent = nullptr);

    virtual void FormActivate() {}
    virtual bool FormCloseQuery() { return true; }
    TKeyMap& Keys() { return keys; }

    void done(int result) override;

private:
    TKeyMap keys{this};
};
