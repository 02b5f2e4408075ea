/*
 * Ends the program through a replaceable action, falling back to leaving Qt's event loop with code
 * 0.
 */
#include "ShellExit.h"
#include <QCoreApplication>

namespace {
std::function<void()>& Ender()
{
    static std::function<void()> ender;
    return ender;
}
} // namespace

void EndApplication()
{
    if (Ender())
        Ender()();
    else
        QCoreApplication::exit(0);
}

void SetEndApplication(std::function<void()> end) { Ender() = std::move(end); }
