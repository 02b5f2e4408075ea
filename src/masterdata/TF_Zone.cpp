/*
 * Sets up the shared code-and-name panel for the regions in jxc_zone. The constructor passes the
 * select and the texts to the base, then adds the z_jm column and the search over code, name and
 * z_jm.
 */
#include "TF_Zone.h"
#include "datalayer/sql/Prompt.h"
#include "kit/DataGrid.h"
#include <QGroupBox>
#include <QLineEdit>

TF_Zone::TF_Zone(QWidget* parent)
    : TCodeNamePanelForm({TCodeNameKind::Region, QStringLiteral("Q_Zone"), {},
                          QStringLiteral("select * from jxc_zone order by id"), QStringLiteral("编号"),
                          QStringLiteral("所属地区"), QStringLiteral("您确定要删除当前地区吗！"), kCaptionNotice, {}},
                         {QStringLiteral("所属地区"), 16, false, QStringLiteral("地区名称必须填写！")}, parent)
{
    setObjectName(QStringLiteral("TF_Zone"));
    cxPanel->setTitle(QStringLiteral("所属地区设置"));
    // The base has already set its columns, so they are copied, extended and set again. Index 3
    // makes z_jm the fourth column and needs at least three before it.
    QList<TGridColumn> columns = grid->Columns();
    columns.insert(3, {.field = QStringLiteral("z_jm"), .caption = QStringLiteral("简码"), .width = 90});
    grid->SetColumns(columns);
    SetSearch({QStringLiteral("输入地区信息查询："),
               {QStringLiteral("z_sn"), QStringLiteral("z_name"), QStringLiteral("z_jm")}, true, true});
    tkey->setObjectName(QStringLiteral("tKey"));
    SetPanelCommands({TListAction::Exit, QStringLiteral("退出")});
}

void TF_Zone::FormActivate()
{
    // Emptied before the base activation runs, so that it starts without an old search text.
    tkey->clear();
    TCodeNamePanelForm::FormActivate();
}
