/*
 * Runs the supplier and the customer import with the same code, taking table, captions and list
 * query from the words of the kind. FormActivate resets the first page, and a file that was read
 * enables the next step. btnNextClick lists the sheet rows that carry a name, and btnImportClick
 * writes them with the mapping read again from the field list.
 */
#include "PartyImportWizard.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/imports/PartyImport.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The table and query names are plain ASCII and are read with fromLatin1. The other texts contain
// Chinese and must go through fromUtf8, or they would show as garbage.
struct TPartyWords {
    const char* table;
    const char* templateFile;
    const char* listCaption;
    const char* listedCaption;
    const char* note;
    const char* nameCaption;
    const char* listQuery;
};

const TPartyWords& Words(TPartyKind kind)
{
    static const TPartyWords supplier{"jxc_ghsxx", "供货商模板.xlsx", "选择要导入的 供货商", "选择要导入的 供货商资料（共",
                                      "说明：不能导入重复的供货商名称", "供货商名称", "Q_Ghsxx"};
    static const TPartyWords customer{"jxc_khxx", "客户模板.xlsx", "选择要导入的客户", "选择要导入的 客户资料（共",
                                      "说明：不能导入重复的客户名称", "客户名称", "Q_Khxx"};
    return kind == TPartyKind::Customer ? customer : supplier;
}

} // namespace

// The base is constructed before the member kind is set, so its argument must use the parameter
// partyKind.
TPartyImportWizard::TPartyImportWizard(TPartyKind partyKind, QWidget* parent)
    : TImportWizard(QString::fromLatin1(Words(partyKind).table), parent), kind(partyKind)
{
    const TPartyWords& w = Words(kind);
    resize(760, 560);
    allDisablesImport = true;
    const TPage fields = AddPage(QStringLiteral("请选择要导入的字段"),
                                 QStringLiteral("Excel表格的第一行为标题信息,即导入数据的项目名称"));
    fields.content->addWidget(TemplateLink(QString::fromUtf8(w.templateFile)));
    AddFieldGrid(fields);
    btnNext = AddPageButton(fields, "btnNext", QStringLiteral("下一步"), [this] { btnNextClick(); });
    AddPageButton(fields, "btnCancel1", QStringLiteral("取消"), [this] { reject(); });

    const TPage rows = AddPage(QString::fromUtf8(w.listCaption), QString::fromUtf8(w.note));
    AddRowGrid(rows, QString::fromUtf8(w.nameCaption));
    AddPageButton(rows, "btnBack", QStringLiteral("上一步"), [this] { ShowPage(0); });
    btnImport = AddPageButton(rows, "btnImport", QStringLiteral("导入"), [this] { btnImportClick(); });
    AddPageButton(rows, "btnCancel2", QStringLiteral("取消"), [this] { reject(); });
}

void TPartyImportWizard::FormActivate()
{
    ShowPage(0);
    btnNext->setEnabled(false);
    fieldGroup->setTitle(QStringLiteral("请选择要导入的字段"));
    // Columns of an earlier file are removed and both lists closed, so the wizard starts empty and
    // needs a file before the next step.
    ExecSqlText(QStringLiteral("delete from jxc_importchk"));
    F_DataModule->Q(QStringLiteral("Q_Importchk")).Close();
    F_DataModule->Q(QStringLiteral("Q_ImportData")).Close();
}

void TPartyImportWizard::FieldsRead() { btnNext->setEnabled(true); }

void TPartyImportWizard::btnNextClick()
{
    const std::map<QString, QString> mapping = ImportMapping();
    QStringList names;
    std::vector<int> listed;
    for (int r = 0; r < sheetRows.RowCount(); ++r) {
        const QString name = ImportedPartyName(kind, sheetRows, r, mapping);
        // Rows without a name are left out, but the others keep their sheet row: names in rows 0
        // and 2 give listed {0, 2} and a caption counting 2.
        if (name.isEmpty())
            continue;
        names << name;
        listed.push_back(r);
    }
    ListRows(names, std::move(listed));
    btnImport->setEnabled(chkAll->isChecked());
    // Counts names because listed has been moved from by now.
    rowGroup->setTitle(QString::fromUtf8(Words(kind).listedCaption) + QString::number(names.size()) + QStringLiteral("条记录）"));
    ShowPage(1);
}

void TPartyImportWizard::btnImportClick()
{
    const std::map<QString, QString> mapping = ImportMapping();
    ImportRows([&](int row) { return ImportPartyRow(kind, sheetRows, row, mapping); }, true);
    TQuery& list = F_DataModule->Q(QString::fromLatin1(Words(kind).listQuery));
    // The party list is refreshed only if it is open; a closed one is not opened for this.
    if (list.Active())
        list.Requery();
}
