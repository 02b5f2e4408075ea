#pragma once

class TApplication;

// The program's whole run, from the single-instance guard to the end of the
// message loop, as main runs it: the splash, the main window, the data module
// opening the default account set, the login. The account set is closed
// before this returns, while the application still stands, so the last
// program on a set leaves it whole in its file; a session that ends the
// program (SIGTERM, SIGHUP, SIGINT) ends it through the same end, after
// 退出系统's log and backup. Returns the exit code.
int RunProgram(TApplication& app);
