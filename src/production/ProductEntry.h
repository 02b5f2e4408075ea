#pragma once
#include "datalayer/Prompt.h"
#include "documentwindow/BilledDocumentBook.h"
#include "kit/WindowRegistry.h"
#include "report/PrintService.h"
#include <QString>
#include <functional>

class QPushButton;
class QWidget;
class TQuery;
struct TBilledKind;

// The entry tab shared by the assembly and plan windows: the operator's
// product lines of the new document under its provisional number.

// Opens the operator's product lines of `table` under the number.
void OpenOwnProducts(TQuery& entry, const QString& table, const QString& number);
// The "打印" button's menu: print or preview the document.
void AddPrintMenu(QPushButton& button, QWidget& owner, const std::function<void(TPrintOutput)>& print);
// Shows the modify and delete buttons while lines exist, print unless printing
// waits for the save; whether lines exist.
bool ShowLineButtons(TQuery& entry, QPushButton& modify, QPushButton& remove, QPushButton& print);
// Opens the line dialog on the current product (EditMode `word`), then the
// reopened lines back on that line.
void ModifyOwnProduct(TQuery& entry, const QString& word, const QString& dialogClass,
                      const std::function<void()>& reopen);
// Asks, then deletes the current product with its materials; false when nothing was deleted.
bool DeleteCurrentProduct(const TBilledKind& kind, TQuery& entry, const QString& number);
// The close question of an unsaved document: save, discard, or stay.
bool CloseUnsavedProducts(const TBilledKind& kind, TQuery& entry, const QString& number,
                          const std::function<bool()>& save);

// The basket picker's move: into the selected pending document, or into the
// window's new document, whose number may follow the move.
template <class Window>
bool MoveBasketFor(const TBilledKind& kind, bool pending, const QString& pendingNumber, Window*& instance)
{
    if (pending) {
        if (!MoveBasketIntoPending(kind, pendingNumber)) {
            ShowMsg(kApprovedMeanwhile);
            return false;
        }
        return true;
    }
    Window& window = FormInstance(instance);
    window.gldjh->setText(MoveBasketIntoDraft(kind, window.DocNo(), window.DocDate()));
    window.openGridViewData(window.DocNo());
    window.setButtons();
    return true;
}
