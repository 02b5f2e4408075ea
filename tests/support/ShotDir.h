#pragma once
#include <QString>

// Where the tests write their screenshots for a person to look at: the folder
// ctest names in JXC_SCREENSHOT_DIR (build/screenshots), else screenshots/
// beside the test program's bin folder. Ends with '/'.
QString ShotDir(const QString& subfolder = {});
