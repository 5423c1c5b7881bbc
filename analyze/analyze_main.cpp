/*
 * Runs the analyze command on the program's arguments and standard streams and returns its exit
 * status.
 */
#include <iostream>

#include "analyze/AnalyzeCommand.h"
#include "platform/CommandLine.h"

int main(int argc, char** argv)
{
    useBinaryStandardStreams();
    std::ios::sync_with_stdio(false);
    return runAnalyzeCommand(commandArguments(argc, argv), std::cin, standardOutput(), standardError());
}
