#pragma once
#include "datalayer/imports/SheetImport.h"
#include "kit/Form.h"
#include <functional>
#include <vector>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class TDataGrid;

// The open dialog of the imports: .xlsx or .xls, no file name; empty when cancelled.
QString AskImportFile(QWidget* parent);

// The base of the spreadsheet import wizards: pages of which one shows at a
// time, the field page (the columns of the file, each mapped to a target
// field of the table's field map), the list page (the rows offered, ticked,
// with their marks) and the import with its progress, cancel and summary.
// The file is read once, when it is opened: the list and the import work on
// the rows read then.
class TImportWizard : public TForm {
public:
    // tableName: the field map's i_tablename ("jxc_goods", "jxc_ghsxx", "jxc_khxx").
    TImportWizard(const QString& tableName, QWidget* parent = nullptr);

    void FormClose() override;

    // "打开文件": asks for the file, then reads it.
    void btnOpenClick();
    // Reads the file's first sheet and lists its columns on the field page;
    // false, after a message, when the file cannot be read.
    bool ReadFile(const QString& path);
    const TSheetRows& Sheet() const { return sheetRows; }
    // The page shown, from 0.
    int PageIndex() const;

    TDataGrid* fieldGrid = nullptr;
    TDataGrid* rowGrid = nullptr;
    QGroupBox* fieldGroup = nullptr;
    QGroupBox* rowGroup = nullptr;
    QCheckBox* chkAll = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnImport = nullptr;

protected:
    // A page: its group box (captioned) holding a column, and a row of buttons
    // under it. Pages show in the order they are added.
    struct TPage {
        QGroupBox* group;
        QVBoxLayout* content;
        QHBoxLayout* buttons;
    };
    TPage AddPage(const QString& caption, const QString& note = {});
    void ShowPage(int index);
    QPushButton* AddPageButton(const TPage& page, const char* name, const QString& caption, std::function<void()> click);
    // The link "软件提供的Excel模板" opening the template file of 模板文件/.
    QLabel* TemplateLink(const QString& templateFile);

    // The field grid on a page (with "打开文件" among its buttons).
    void AddFieldGrid(const TPage& page);
    // The row grid, its text column captioned textCaption, and "全选".
    void AddRowGrid(const TPage& page, const QString& textCaption);
    // The caption of the field group after a file was read.
    virtual QString FieldCaption(int columns) const;
    // After the file was read (enable "下一步").
    virtual void FieldsRead() {}
    // "全选" ticks or unticks every listed row at once.
    void ChkAllClick();

    // Lists the rows offered: texts[k] for sheet row sheetRowsListed[k].
    void ListRows(const QStringList& texts, std::vector<int> sheetRowsListed);
    // Imports the listed rows with a progress that can be cancelled and shows
    // the summary; nothing when the list is empty.
    TImportCounts ImportRows(const std::function<TRowOutcome(int sheetRow)>& writeRow, bool summaryWithCancelled);
    // Closes and reopens the field and row lists.
    void ReopenFields();
    void ReopenRows();
    int ListedCount() const { return int(listed.size()); }

    QString tableName;
    QString filePath;
    QString sheetName;
    TSheetRows sheetRows;
    bool allDisablesImport = false; // unticking "全选" disables "导入"

private:
    void FieldEdited(const QString& field);
    void ApplyFieldLookup();

    QStackedWidget* pages;
    std::vector<int> listed;
};
