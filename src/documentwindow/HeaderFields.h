#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class TDateEdit;

// The header fields the production windows and their header change dialog
// share: the number label (red, bold), the date, the department and handler
// combos and the note (100 characters at most, typed text guarded).
void CreateHeaderFields(QLabel*& gldjh, TDateEdit*& dateCg, QComboBox*& comDept, QComboBox*& comUser, QLineEdit*& tnote);
