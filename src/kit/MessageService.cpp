#include "MessageService.h"
#include "ModalService.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <iostream>

namespace {

// A message names what clerks typed (a goods' name, a set's): it is shown as
// typed, never as a page, whose pictures Qt would read itself by their names.
void SetPlainText(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
}

} // namespace

void TMessageBoxPrompt::Notice(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Information, caption, QString(), QMessageBox::NoButton, QApplication::activeWindow());
    SetPlainText(box, text);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    ExecModal(box);
}

TAnswer TMessageBoxPrompt::Question(const QString& caption, const QString& text, bool withCancel)
{
    QMessageBox box(QMessageBox::Question, caption, QString(), QMessageBox::NoButton, QApplication::activeWindow());
    SetPlainText(box, text);
    QPushButton* yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
    QPushButton* cancel = withCancel ? box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole) : nullptr;
    box.setDefaultButton(yes);
    box.setEscapeButton(withCancel ? static_cast<QAbstractButton*>(cancel) : no);
    ExecModal(box);
    // A box left without a click (its loop ended, nobody to answer) takes Esc's answer.
    const QAbstractButton* answer = box.clickedButton() ? box.clickedButton() : box.escapeButton();
    if (answer == yes)
        return TAnswer::Yes;
    if (cancel && answer == cancel)
        return TAnswer::Cancel;
    return TAnswer::No;
}

void WriteErrorOutput(const QString& text)
{
    std::cerr << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toLocal8Bit().constData()
              << std::endl;
}

void InstallMessageBoxes()
{
    static TMessageBoxPrompt prompt;
    SetPrompt(&prompt);
}
