#pragma once
#include "RaceChild.h"
#include <QString>
#include <string>

// What a program child's notepad on screen tells: "noteline", the line above
// the note (empty while hidden), or "notetail", the note's last line.
std::string NoteTold(TRaceChild& program, const QString& command = QStringLiteral("noteline"));
inline std::string NoteLine(TRaceChild& program) { return NoteTold(program); }
