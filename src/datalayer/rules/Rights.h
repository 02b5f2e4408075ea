#pragma once
#include <QString>

// Small rules every window applies: the rights test, the operation log, the
// sanitisers for typed text spliced into SQL, the truth of parameter texts.

// Right n (1-based) of a module column (cggl, xsgl, kcgl, tjgl, wlzk, rcgl,
// qtcz) of the logged-in operator's role; a missing role, an empty column or a
// position past the end of the text gives no right.
bool HasRight(const QString& column, int n);
// The same for the role of the operator with the given login name.
bool OperatorHasRight(const QString& column, int n, const QString& operatorName);

// Appends one jxc_log row: now, the logged-in operator, the note. Uses QuerySelect.
void WriteLog(const QString& note);

// ASCII punctuation to full-width or Chinese forms, caret and backquote removed.
// SafeSqlText also converts ( ) + - /; SafeNameText keeps them for names,
// codes and passwords.
QString SafeSqlText(const QString& text);
QString SafeNameText(const QString& text);

// False for "", "0" and "False" (exact case), true otherwise.
bool IsTrueText(const QString& text);
// The lenient reading of a switch: on unless "0" or "False", so an empty
// value (a parameter row that was not read) counts as on.
bool IsNotFalseText(const QString& text);
// The places of document amounts and stock values: the total places
// (Param_cs_jews) when Param_cs_zjews is on, else the price decimals.
int TotalDecimals();

// 1-based position in text of the last of at most n successive occurrences of
// what; 0 when it does not occur.
int PosAfterNth(const QString& what, const QString& text, int n);

// Deletes the logged-in operator's scratch rows (jxc_tempspxf, jxc_scjgdpltmp).
void ClearOperatorTemp();
