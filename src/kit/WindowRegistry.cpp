#include "WindowRegistry.h"
#include "Form.h"
#include "ModalService.h"
#include "OpenLoops.h"
#include <QObject>
#include <QPointer>
#include <map>
#include <vector>

namespace {

std::map<QString, TFormFactory>& Classes()
{
    static std::map<QString, TFormFactory> classes;
    return classes;
}

std::vector<QPointer<QWidget>>& Owned()
{
    static std::vector<QPointer<QWidget>> owned;
    return owned;
}

} // namespace

void RegisterFormClass(const QString& className, TFormFactory factory) { Classes()[className] = std::move(factory); }

bool FormClassExists(const QString& className) { return Classes().count(className) > 0; }

QStringList FormClasses()
{
    QStringList names;
    for (const auto& [name, factory] : Classes())
        names << name;
    return names;
}

QWidget* FormByClass(const QString& className)
{
    const auto it = Classes().find(className);
    return it == Classes().end() ? nullptr : it->second();
}

void AdoptForm(QWidget* form, std::function<void()> forget)
{
    // A window deleted elsewhere must not leave a dangling instance variable.
    QObject::connect(form, &QObject::destroyed, [forget = std::move(forget)] { forget(); });
    Owned().push_back(form);
}

void DestroyForms()
{
    std::vector<QPointer<QWidget>> owned;
    owned.swap(Owned());
    // Latest first: a dialog created by a window goes before that window.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        delete it->data();
}

void ActivateForm(QWidget& form)
{
    if (auto* f = qobject_cast<TForm*>(&form))
        f->FormActivate();
}

int ShowFormModal(QWidget& form)
{
    // Once the program ends nobody would use the window, and its activation (a
    // login opening the first set of its list) would only move what the end works on.
    if (TheEndHasBegun())
        return QDialog::Rejected;
    ActivateForm(form);
    if (auto* f = qobject_cast<TForm*>(&form); f && !f->ShowsAfterActivation())
        return QDialog::Rejected;
    if (auto* dialog = qobject_cast<QDialog*>(&form))
        return ExecModal(*dialog);
    form.show();
    return QDialog::Accepted;
}

int ShowFormModal(const QString& className)
{
    QWidget* form = FormByClass(className);
    return form ? ShowFormModal(*form) : -1;
}
