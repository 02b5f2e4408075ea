#pragma once
#include <QString>

// How the data layer talks to the operator without knowing any widget: the UI
// kit installs message boxes, tests install a script.
enum class TAnswer { Yes, No, Cancel };

inline const QString kCaptionNotice = QStringLiteral("系统提示");
inline const QString kCaptionQuestion = QStringLiteral("信息提醒");
// The refusal of a write into a pending document approved meanwhile.
inline const QString kApprovedMeanwhile = QStringLiteral("该单据已经审核，“已审核”状态的单据不允许再修改！");

class IPrompt {
public:
    virtual ~IPrompt() = default;
    virtual void Notice(const QString& caption, const QString& text) = 0;
    virtual TAnswer Question(const QString& caption, const QString& text, bool withCancel) = 0;
};

void SetPrompt(IPrompt* prompt);
IPrompt& CurrentPrompt();

// An OK box captioned "系统提示" (or the caption given).
void ShowMsg(const QString& text, const QString& caption = kCaptionNotice);
// ShowMsg the first time in a run that `file` is to be named for what it
// holds: a file another clerk left stays there, and one word of it is enough.
void ShowMsgOncePerFile(const QString& file, const QString& text);
// A Yes/No question captioned "信息提醒"; true for Yes.
bool AskYesNo(const QString& text, const QString& caption = kCaptionQuestion);
TAnswer AskYesNoCancel(const QString& text, const QString& caption = kCaptionQuestion);
