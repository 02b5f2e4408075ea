/*
 * Builds the button row for the small list windows, in the order add, delete, pick, exit, with
 * modify placed after add when withModi is true.
 */
#pragma once
#include "kit/ListForm.h"
#include <QList>

// The command rows the small lists share.
inline QList<TListCommand> PickListCommands(bool withModi)
{
    QList<TListCommand> commands{{TListAction::Add, QStringLiteral("增加")}};
    if (withModi)
        commands.append({TListAction::Modi, QStringLiteral("修改")});
    commands.append({TListAction::Dele, QStringLiteral("删除")});
    commands.append({TListAction::Pick, QStringLiteral("确定")});
    commands.append({TListAction::Exit, QStringLiteral("退出")});
    return commands;
}
