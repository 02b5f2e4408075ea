/*
 * Reads memory and load figures from Linux's /proc; a reader gives 0 when its file cannot be
 * opened.
 */
#include "BenchMemory.h"
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <malloc.h>

namespace {

double StatusMb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The kernel writes kB, so a line of "VmRSS: 20480 kB" gives 20.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

} // namespace

double ResidentMb()
{
    // Hands freed heap pages back, so they are not counted as resident.
    malloc_trim(0);
    return StatusMb("VmRSS:");
}

double PeakResidentMb() { return StatusMb("VmHWM:"); }

void ResetPeakResident()
{
    // Writing 5 here sets VmHWM back to the current resident size.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double LoadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().split(' ').value(0).toDouble();
}
