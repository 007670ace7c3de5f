/*
 * Passes the arguments, process environment and standard streams to AppMain::Run, whose result
 * becomes the exit code.
 */
#include "app/AppMain.h"

#include <iostream>

int main(int argc, char** argv) {
    return wobo::AppMain::Run(argc, argv, wobo::AppEnvironment::FromProcess(), std::cout, std::cerr);
}
