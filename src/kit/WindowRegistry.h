#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

// The program's windows: each window class TF_<X> has one instance F_<X>,
// created on first use with no parent (the application owns it through the
// registry) and kept until DestroyForms. Window classes are also registered by
// name, so that the main window can open them by class name and disable a
// command whose window is not built.
//
// Each subsystem library exposes one registration function (RegisterShellForms,
// ...) that main and the tests call: static self-registration would be dropped
// by the linker from a static library.

using TFormFactory = std::function<QWidget*()>;

void RegisterFormClass(const QString& className, TFormFactory factory);
bool FormClassExists(const QString& className);
QStringList FormClasses();
// The instance of a registered class, created on first use; nullptr for an unknown class.
QWidget* FormByClass(const QString& className);

// Takes ownership of a window instance; forget() runs when it is deleted.
void AdoptForm(QWidget* form, std::function<void()> forget);
// Deletes every window instance and clears their variables (program end, test teardown).
void DestroyForms();

// The window behind an instance variable, created on first use.
template <class T> T& FormInstance(T*& instance)
{
    if (!instance) {
        instance = new T();
        AdoptForm(instance, [&instance] { instance = nullptr; });
    }
    return *instance;
}

// Registers a window class by name with its instance variable.
template <class T> void RegisterForm(const QString& className, T*& instance)
{
    RegisterFormClass(className, [className, &instance]() -> QWidget* {
        const bool fresh = !instance;
        T& form = FormInstance(instance);
        if (fresh && form.objectName().isEmpty())
            form.setObjectName(className);
        return &form;
    });
}

// Runs the window's activation routine; the opener calls it before showing the window.
void ActivateForm(QWidget& form);
// Activates the window and shows it modally (ExecModal); returns its result.
int ShowFormModal(QWidget& form);
// The same by class name; -1 when the class is not registered.
int ShowFormModal(const QString& className);
