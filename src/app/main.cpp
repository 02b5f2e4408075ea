/*
 * Builds the application object, which outlives the run, and returns RunProgram's result as exit
 * code.
 */
#include "Program.h"
#include "kit/Application.h"

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    return RunProgram(app);
}
