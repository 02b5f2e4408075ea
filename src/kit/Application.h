#pragma once
#include <QApplication>
#include <QEvent>
#include <QObject>

// The application object: every exception that reaches the event loop goes to
// the data module's exception handler instead of ending the program.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows any exception as the program's handler does.
void ReportException(std::exception_ptr error);

// Loads Qt's own Chinese translations (Debian's qt6-translations-l10n), so the
// file, print, page-setup and colour dialogs speak Chinese like the program.
// False when the translation file is not installed.
bool LoadQtTranslations();
